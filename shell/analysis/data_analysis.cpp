/*
 * Opens a table as a pivot grid with its field list in a modal window and exports the result to a
 * workbook. ShowDataAnalysis() creates the form, whose constructor turns the Analysis into pivot
 * fields, hands them to the grid with the table and adds the context menu. Both menu entries end
 * in exportAs(), which differs between them in the file ending and the grid method that writes.
 */
#include "shell/analysis/data_analysis.h"

#include "platform/data/memory_table.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/data_tree.h"
#include "platform/ui/pivot/pivot_field_list.h"
#include "platform/ui/pivot/pivot_grid.h"
#include "shell/helpers/exports.h"

namespace quvex {

namespace {
// Fields keep the order given within each area, and one without a caption shows its field name.
PivotFields pivotFieldsOf(const Analysis &analysis)
{
    PivotFields fields;
    // The first pair spells out its type, from which the braced ones take theirs.
    for (const auto &[area, named] : {std::pair(PivotArea::Columns, analysis.columns),
                                      {PivotArea::Rows, analysis.rows},
                                      {PivotArea::Data, analysis.data},
                                      {PivotArea::None, analysis.offered}}) {
        for (const auto &[field, caption] : named)
            fields.append({field, caption.isEmpty() ? field : caption, area});
    }
    return fields;
}

class TFrm_DataAnalysis : public Form
{
public:
    TFrm_DataAnalysis(const MemoryTable &table, const Analysis &analysis)
        : Form(nullptr, "Frm_DataAnalysis", analysis.caption.isEmpty() ? "数据透视分析" : analysis.caption)
    {
        m_pivot->setLeastWidths({analysis.fieldWidth, analysis.columnGrandTotalWidth, analysis.rowGrandTotalWidth});
        m_pivot->analyse(table, pivotFieldsOf(analysis));

        QMenu *menu = m_pivot->contextMenu();
        menu->addAction(
            action("muExportFormatted", "导出XLS表(格式)", [this] { exportAs(".xlsx", &PivotGrid::exportTable); }));
        menu->addSeparator();
        // The "2" keeps the suggested names apart: the caption X yields X.xlsx and X2.xlsx.
        menu->addAction(
            action("muExportExpanded", "导出XLS表(展开)", [this] { exportAs("2.xlsx", &PivotGrid::exportToXlsx); }));

        setContent(SplitRow{Sized{290, add(new PivotFieldList(m_pivot), "fieldList")}, Grow{m_pivot}});
        setDesignedSize(1084, 605);
    }

private:
    void exportAs(const QString &ending, void (PivotGrid::*write)(const QString &) const)
    {
        const QString path = chooseWorkbookToSave(caption() + ending);
        // An empty path means that no file was chosen, so nothing is written or offered.
        if (path.isEmpty())
            return;
        (m_pivot->*write)(path);
        offerToOpenExport(path);
    }

    // Initialized after the Form base and before the constructor's body, which already uses it.
    PivotGrid *m_pivot = add(new PivotGrid("PivotGrid"), "PivotGrid");
};
} // namespace

void ShowDataAnalysis(const MemoryTable &table, const Analysis &analysis)
{
    // The temporary form lives until showModal() returns.
    TFrm_DataAnalysis(table, analysis).showModal();
}

} // namespace quvex
