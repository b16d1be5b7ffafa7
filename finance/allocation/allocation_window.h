#pragma once

#include "finance/allocation/allocation_store.h"
#include "platform/ui/grid/data_grid.h"

namespace quvex::finance {

/// Books one amount over a partner's open ledger rows. Receipts, invoices and supplier payments are this window.
class AllocationWindow : public Form
{
public:
    struct Kind
    {
        const OpenLedger &ledger;
        const EntryRules &rules;
        QString verb;    ///< "收款"
        QString due;     ///< "应收"
        QString balance; ///< The caption of all that is open.
        QString badPartner;
        QStringList reasons;
        QString question = {}; ///< Asked before every booking.
    };

    enum class MonthTabs { Offered, None };

    /// Shows the window as a dialog for one partner. True when something was booked.
    bool showFor(qint64 partnerId, MonthTabs tabs);

protected:
    AllocationWindow(QWidget *owner, const QString &name, const QString &caption, const Kind &kind);

    /// `fields` are up to four editors of its own; `columns` go between the tick and the share.
    void arrange(const Row &fields, const GridColumns &columns);
    /// The procedure's arguments other than partner, rows, reason and remark.
    virtual NamedValues arguments(const Entry &entry) const = 0;
    /// Empties what belongs to one booking only.
    virtual void clearEntry();

    QString typeName() const { return cbbrcType->trimmed(); }

private:
    void choose(const Partner &partner, MonthTabs tabs);
    void LoadOpenRows();
    OpenItems items() const;
    Entry entry() const;

    void typeChanged();
    void tickAll();
    void proposeTickedTotal();
    void spreadTypedAmount();

    void confirmEntry();
    bool isAccepted(const Entry &entry) const;
    void refuseOn(const std::optional<Objection> &objection) const;

    const Kind m_kind;
    Partner m_partner;
    bool m_hasBooked = false;

    DataSet FDMemList{"FDMemList"};
    DataGrid *const tbList;
    QTabBar *const tabMonths;
    Lookup *const cbbPartner;
    Edit *const edtPartnerName;
    Combo *const cbbrcType;
    Edit *const edtrcAmt;
    Edit *const edtAmt;
    Edit *const edtAmt2;
    Edit *const edtDiffAmt;
    Combo *const cbbDiffDesc;
    Edit *const edtRemark;
    Check *const chkAll;
};

} // namespace quvex::finance
