#pragma once

#include "finance/common/partner.h"
#include "shell/base/query_window.h"

namespace quvex::finance {

/// Lists receipts, invoices or payments, by head and by line, and cancels them.
class BookingQuery : public QueryWindow
{
protected:
    struct Kind
    {
        const PartnerKind &partners;
        QString dateCaption;
        QString dateField;
        // Both take :filter, on the head "H" and its partner "P".
        const char *heads;
        const char *lines;

        QString cancelProcedure;
        QString cancelQuestion;
        QString cancelled;
    };

    BookingQuery(QWidget *owner, const QString &name, const QString &caption, const Kind &kind);

    void addLists(const GridColumns &heads, const GridColumns &lines);
    /// Lays the window out and fills it. `cancel` is the control that cancels, which only serves the first tab.
    void start(QWidget *button, QObject *cancel, QWidget *furtherFilter = nullptr);
    Button *cancelBookingButton();
    void cancelFocused();

    virtual Conditions filter() const;

private:
    const Kind m_kind;
    DateRange m_period = dateRange(m_kind.dateCaption, 14);
    Lookup *cbbPartner = partnerBox(*this, "cbb" + m_kind.partners.prefix, m_kind.partners);
};

} // namespace quvex::finance
