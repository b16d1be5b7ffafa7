#pragma once

#include "shell/helpers/sql.h"

/// How far the lines of booked contracts have come. Conditions are on the head H and the line L.
namespace quvex::production {

/// The organisation's booked lines, finished or not.
Sql bookedLinesSql(const Conditions &filter);

inline constexpr auto LineIsDelivered = "已产生送货数据，不可修改 ...";
bool hasDelivery(const DataRow &line);
/// Corrects the customer's order number and texts of a line of which nothing is delivered.
void storeCorrections(const DataRow &line, const QString &customerPo, const NamedValues &lineTexts);

/// Which delivery dates are wanted.
struct DueDates
{
    bool overdue = false;
    bool today = false;
    bool later = false;
};
Sql isDue(DueDates wanted);

Conditions contractsInProgress();
Sql workInProgressSql(const Conditions &filter);
/// Open pieces and weight by route, delivery date and customer.
Rows readRouteSummary(const Sql &due);

void cancelContractLine(const DataRow &line);
void storePlan(const DataRow &line, bool wholeContract, QDate date, const QString &remark);

/// The processed lines that were booked in the month of `day`.
Sql outputValueSql(QDate day);

} // namespace quvex::production
