/*
 * Decides by whole calendar days whether a defect bill may be entered or re-opened, and lays out
 * one line of the notice.
 */
#include "delivery/defects/defect_rules.h"

namespace quvex::delivery {

bool isTimelyInspection(QDate inspected, QDate today)
{
    // Both directions count: on the 10th, dates from the 8th to the 12th pass.
    return qAbs(inspected.daysTo(today)) < 3;
}

bool canReopenDefect(QDate created, QDate today)
{
    // For a bill made on 1 March, 31 March still passes and 1 April does not.
    return created.daysTo(today) <= 30;
}

QString noticeLine(const DataRow &line)
{
    return line.text("CustNumber") + "  " + line.text("CustAliasName") + "  " + line.text("SteelCode").leftJustified(12)
           + line.text("Size").leftJustified(20) + line.text("NGQty") + "件";
}

} // namespace quvex::delivery
