#pragma once

#include "production/completion/completion_rules.h"
#include "production/completion/contract_filter.h"
#include "shell/base/query_window.h"

namespace quvex::production {

/// Lists the lines that are open at a stage. The user ticks some, says how many pieces there are and what they weigh,
/// alone or together, and submits them. Until then all that is typed lives in the list only.
class CompletionWindow : public QueryWindow
{
protected:
    CompletionWindow(QWidget *owner, const QString &name, const QString &caption, Stage stage);

    /// Lays the window out with a stage's further controls, and fills it. The last thing that a constructor does.
    void start(const Row &moreFilters = {}, const Row &moreOptions = {});
    DataGrid *grid() const { return m_lines.grid; }

    /// Conditions on the head H and the line L.
    virtual Conditions filter() const { return m_contracts.chosen(); }
    /// The lines have been booked, and the list still shows them. A failure here undoes nothing.
    virtual void afterBooking(const std::vector<DataRow> & /*lines*/) {}

private:
    GridColumns columns();
    void customerChanged();
    void reloadAll();

    void piecesEdited(const DataRow &line);
    void weightEdited(const DataRow &line);
    void changeWeightType(const DataRow &line);

    void weighTogether();
    void acceptReading();
    void cancelMerge();
    void submit();

    const Stage m_stage;
    ContractFilter m_contracts{*this, requery(), [this] { customerChanged(); }};
    QueryList &m_lines;
    MemoryTable &FDMemList = m_lines.data;

    Check *chkVerify = check("chkVerify", "不校验重量*")->disabledWhenRefused();

    Edit *edtWeight = numberEdit("edtWeight", "合磅重量", keys::signedDecimal)->unit("Kg");
    QWidget *pnlMerge =
        panel("pnlMerge", Column{FieldGrid{edtWeight},
                                 Row{Stretch{}, okButton("Button1", "确 定(&D)", [this] { acceptReading(); })}});

    Combo *cbbWtType =
        combo("cbbWtType", "计重方式", {WeightType::Theoretical, WeightType::Actual, WeightType::Gross})->pickOnly();
    Check *chkAll = check("chkAll", "整单有效");
    QWidget *pnlWtType = nullptr;
};

} // namespace quvex::production
