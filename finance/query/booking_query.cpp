/*
 * Runs the shared part of the booking queries: two lists over one filter, and the cancelling of a
 * booking. A derived constructor calls addLists() before start(), which lays out the tabs and runs
 * the first query.
 */
#include "finance/query/booking_query.h"

#include "shell/session/session.h"

namespace quvex::finance {

BookingQuery::BookingQuery(QWidget *owner, const QString &name, const QString &caption, const Kind &kind)
    : QueryWindow(owner, name, caption), m_kind(kind)
{
}

void BookingQuery::addLists(const GridColumns &heads, const GridColumns &lines)
{
    // filter() is virtual and called when a query runs, so a derived condition reaches both lists.
    addList("tbHead", heads, [this] { return Sql(m_kind.heads, {{"filter", filter()}}); }).titled("汇总查询");
    addList("tbLine", lines, [this] { return Sql(m_kind.lines, {{"filter", filter()}}); }).titled("明细查询");
}

void BookingQuery::start(QWidget *button, QObject *cancel, QWidget *furtherFilter)
{
    arrange({m_period, cbbPartner, furtherFilter, queryButton()}, {button, exportButton(), closeButton()});
    // The first tab is added first and so has index 0. On the second tab a row is one line, while
    // cancelling takes back the whole booking.
    on(pages(), &QTabWidget::currentChanged, [cancel](int page) { enableAll({cancel}, page == 0); });
    runQuery();
}

Conditions BookingQuery::filter() const
{
    // Bookings whose Active is not 1 stay out of both lists.
    return Conditions("H.Active = 1")
        .days("H." + m_kind.dateField, m_period.first(), m_period.last())
        .equals("H." + m_kind.partners.field("Number"), cbbPartner->trimmed());
}

Button *BookingQuery::cancelBookingButton()
{
    return button("btnCancel", "取 消(&C)*", [this] { cancelFocused(); })->disabledWhenRefused();
}

void BookingQuery::cancelFocused()
{
    const DataRow head = focusedRow();
    // The question comes before the call, and a refusal by the user changes nothing.
    if (!head || !confirm(m_kind.cancelQuestion))
        return;
    const ProcedureResult result =
        callProcedure(m_kind.cancelProcedure, byMe({{"OrgId", session().orgId}, {"Id", head.id()}}));
    // A refusal has to end the method here, or the success message would follow it. The lists are
    // read again only after a cancellation that went through.
    if (result.refused())
        refuseWithError(result.message(), nullptr, "提示");
    showInfo(m_kind.cancelled);
    refresh();
}

} // namespace quvex::finance
