/*
 * Has the database make a delivery note from a hand bill and, on a refusal, puts the bill back to
 * draft by its number. The result is returned in both cases, so the caller still has to look at it
 * and report a refusal.
 */
#include "delivery/hand/hand_store.h"

#include "admin/bills/bill_store.h"
#include "shell/session/session.h"

namespace quvex::delivery {

ProcedureResult makeHandNote(const DataRow &bill, const DeliveryContact &to)
{
    const QString number = bill.text("BillNo");
    // AmtDigit sets the rounding of the note's amounts and comes from the bill's row, which must
    // therefore be read with MoneyDigit.
    const ProcedureResult result = callProcedure("Sp_Delivery_Make2", byMe({{"OrgId", session().orgId},
                                                                            {"OrgCode", session().orgCode},
                                                                            {"BillId", bill.id()},
                                                                            {"BillNo", number},
                                                                            {"ContactId", to.contactId},
                                                                            {"AddId", to.addressId},
                                                                            {"AmtDigit", bill.integer("MoneyDigit")}}));
    if (result.refused())
        admin::returnToDraft(admin::bills::HandDelivery, number);
    return result;
}

} // namespace quvex::delivery
