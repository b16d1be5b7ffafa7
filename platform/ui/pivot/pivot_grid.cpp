/*
 * Keeps a copy of the source table and the list of pivot fields, and shows the table built from
 * both as a tree. Every change of the fields ends in rebuild(), which computes the result anew,
 * replaces the columns and then tells listeners. The export puts the same result into a temporary
 * flat grid, with the tree levels spread over columns.
 */
#include "platform/ui/pivot/pivot_grid.h"

#include "platform/ui/skin.h"

namespace quvex {

namespace {
// Inner rows repeat amounts that their outermost row already contains, so the footer may add up
// only rows without a parent.
bool isOutermost(const DataRow &row)
{
    return row.id(pivot::parentId) == 0;
}
} // namespace

PivotGrid::PivotGrid(const QString &name, QWidget *parent) : DataTree(name, nullptr, {}, parent)
{
    // The result is a member and does not exist yet while the base class is constructed, so it is
    // handed over here.
    setTable(&m_result);
    setSelection(Selection::Cell);
    setStretchColumns(false);
    disable(Filtering | ColumnMoving | ColumnChooser);
    setRowStyle([](const DataRow &row) { return CellLook{.bold = row.flag(pivot::isTotal)}; });
    sumOnly(isOutermost);
    expandAll();
}

PivotGrid::~PivotGrid()
{
    // The members are destroyed before the base class, which must not be left pointing at the
    // result.
    setTable(nullptr);
}

void PivotGrid::analyse(const MemoryTable &table, const PivotFields &fields)
{
    m_source.copyFrom(table);
    m_fields = fields;
    rebuild();
}

void PivotGrid::moveField(const QString &field, PivotArea area, const QString &beforeField)
{
    const auto moved = std::ranges::find(m_fields, field, &PivotField::field);
    // A field dropped on itself stays where it is; once taken out, it could not be found as its
    // own neighbour and would land at the end.
    if (moved == m_fields.end() || field == beforeField)
        return;
    PivotField taken = m_fields.takeAt(moved - m_fields.begin());
    taken.area = area;
    if (area == PivotArea::None)
        taken.excluded.clear();
    // The neighbour is looked up after the removal, since positions have shifted. Moving A before
    // C in A, B, C leaves B, C, finds C at 1 and gives B, A, C. An unknown or empty neighbour
    // means the end.
    m_fields.insert(std::ranges::find(m_fields, beforeField, &PivotField::field) - m_fields.begin(), taken);
    rebuild();
}

void PivotGrid::excludeValues(const QString &field, const QStringList &values)
{
    const auto filtered = std::ranges::find(m_fields, field, &PivotField::field);
    if (filtered == m_fields.end())
        return;
    filtered->excluded.clear();
    // Folded, because buildPivotTable() looks up the folded text of each row.
    for (const QString &value : values)
        filtered->excluded.insert(value.toCaseFolded());
    rebuild();
}

void PivotGrid::rebuild()
{
    // The sum columns are named anew by position, so what was Sum0 may now hold another field's
    // sums; a sort order kept from before would apply to the wrong column.
    sortBy({});
    forgetLayout();
    m_sums = buildPivotTable(m_source, m_fields, m_result);
    // Sorting by the title would put 10 before 9; the ids are in the order of the values themselves.
    GridColumns columns{col(pivot::id, rowCaptions().join(" / "))
                            .text([](const DataRow &row) { return row.text(pivot::title); })
                            .align(Qt::AlignLeft)
                            .leastWidth(m_widths.rowGrandTotal)
                            .footerText("总计")};
    std::ranges::copy(sumColumns(), std::back_inserter(columns));
    setColumns(columns);
    expandAll();
    // Last, so that listeners find fields, table and columns in agreement.
    emit fieldsChanged();
}

QStringList PivotGrid::rowCaptions() const
{
    QStringList captions;
    for (const PivotField &field : m_fields) {
        if (field.area == PivotArea::Rows)
            captions.append(field.caption);
    }
    // Without row fields there is still one title column, for the single line of totals.
    return captions.isEmpty() ? QStringList("") : captions;
}

GridColumns PivotGrid::sumColumns() const
{
    // Without column fields all sums are grand totals, and none of them is set apart by bold type
    // or its own width.
    const bool crossed = std::ranges::any_of(m_sums, [](const PivotColumn &sum) { return !sum.grandTotal; });
    GridColumns columns;
    for (const PivotColumn &sum : m_sums) {
        const bool marked = crossed && sum.grandTotal;
        columns.push_back(col(sum.field, sum.caption)
                              .format(sum.wholeNumbers ? ",0" : ",0.00#")
                              .leastWidth(marked ? m_widths.columnGrandTotal : m_widths.field)
                              .style(CellLook{.bold = marked})
                              .sum());
    }
    return columns;
}

void PivotGrid::exportTable(const QString &path) const
{
    const QStringList captions = rowCaptions();
    GridColumns columns;
    for (int depth = 0; depth < captions.size(); ++depth) {
        // A row deeper than this column shows its ancestor's title, so `row` is a copy that can
        // climb. With three row fields, an outermost row reads title, "小计", blank, and an
        // innermost one reads all three titles.
        const auto title = [this, depth](DataRow row) {
            if (level(row) < depth)
                return level(row) + 1 == depth ? QStringLiteral("小计") : QString();
            while (level(row) > depth)
                row = parentRow(row);
            return row.text(pivot::title);
        };
        // These columns all read the same field, so each gets its depth as a name of its own.
        columns.push_back(col(pivot::title, captions[depth]).named(QString::number(depth)).text(title));
    }
    columns.front().footerText("总计");
    std::ranges::copy(sumColumns(), std::back_inserter(columns));

    DataGrid plain("plain", table(), columns);
    plain.sumOnly(isOutermost);
    plain.setRowStyle([](const DataRow &row) {
        return row.flag(pivot::isTotal) ? CellLook{.background = currentSkin().tint(0.12), .bold = true} : CellLook();
    });
    plain.exportToXlsx(path);
}

} // namespace quvex
