#pragma once

#include "delivery/making/dv_contacts_select.h"
#include "shell/helpers/sql.h"

namespace quvex::delivery {

/// Reads the lines of hand bill `:id`.
inline constexpr char HandBillLines[] = R"(
    SELECT L.*, L.SortNo AS LineNo, S.SteelNo
    FROM DV_Delivery_Hand_Line L LEFT JOIN BS_Steel_List S ON S.Id = L.SteelId
    WHERE L.HeadId = :id
    ORDER BY L.SortNo, L.Id)";

/// Makes the note of an approved bill, whose row has the customer's MoneyDigit. Nobody could ask for the note later,
/// so a bill that is refused becomes a draft again.
ProcedureResult makeHandNote(const DataRow &bill, const DeliveryContact &to);

} // namespace quvex::delivery
