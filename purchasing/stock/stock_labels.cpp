/*
 * Asks in a small panel whether to print the focused piece or the whole list, copies the chosen
 * rows into a table in memory with the label's fields, and hands that table to the print job.
 */
#include "purchasing/stock/stock_labels.h"

#include "platform/data/memory_table.h"
#include "shell/helpers/sql_text.h"

namespace quvex::purchasing {

namespace {

// The values are positions in the radio group, so they must keep the order of its captions.
enum Scope { FocusedPiece, WholeList };

Fields labelFields()
{
    using enum FieldType;
    return {{"SteelCode", Text, 30}, {"Size", Text, 30},     {"Qty", Integer},          {"Weight", Float},
            {"ThWeight", Float},     {"Store", Text, 20},    {"Stock", Text, 20},       {"IVNumber", Text, 20},
            {"InDate", Date},        {"Stove", Text, 30},    {"Production", Text, 20},  {"Polishing", Text, 20},
            {"Flaw", Text, 30},      {"Hardness", Text, 30}, {"SteelRemark", Text, 200}};
}

NamedValues labelOf(const DataRow &piece)
{
    // piecesOnHand returns neither ThWeight nor InDate, so these two are filled from Weight and
    // CreateTime, which both lists have.
    return piece.values({"SteelCode", "Size", "Qty", "Weight", "Store", "Stock", "IVNumber", "Production", "Polishing",
                         "SteelRemark", "Stove", "Hardness", "Flaw"})
           + NamedValues{{"ThWeight", piece.value("Weight")}, {"InDate", piece.value("CreateTime")}};
}

} // namespace

StockLabels::StockLabels(Form &form)
    : m_scope(form.radioGroup("rgPrint", "打印选项", {"当前选择项", "清单内容"})),
      m_panel(form.panel("pnlPrint", Column{FieldGrid{m_scope},
                                            Row{Stretch{}, form.okButton("btnPrint", "打印"), form.cancelButton()}}))
{
}

void StockLabels::proposeFocusedPiece()
{
    // The radio group otherwise keeps its last answer, so a caller that wants the single piece
    // proposed must call this before each print.
    m_scope->setItemIndex(FocusedPiece);
}

void StockLabels::print(const DataGrid &pieces)
{
    // A focused row is needed even for the whole list, so an empty list prints nothing.
    if (!ShowPanelAsDialog(m_panel, "打印标签") || !pieces.focusedRow())
        return;

    MemoryTable FDMemLabel(labelFields());
    for (const DataRow &piece :
         m_scope->itemIndex() == WholeList ? pieces.allRowsInOrder() : std::vector{pieces.focusedRow()})
        FDMemLabel.append(labelOf(piece));
    m_job.setDataset("frxDBDataset1", FDMemLabel);
    m_job.print({.lineCount = FDMemLabel.rowCount(), .keywords = {}, .pick = TemplateChoice::Pick::First});
}

} // namespace quvex::purchasing
