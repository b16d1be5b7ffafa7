// The rows as a DataGrid shows them: order, filters, selection and totals.

#include "platform/core/numbers.h"
#include "platform/ui/grid/data_grid_p.h"

namespace quvex {

// Settling first lets a caller that has just changed the sorting or a filter read the new order at
// once, without waiting for the queued settle().
int DataGrid::shownRowCount() const
{
    d->settle();
    return int(d->rows.order().size());
}

// The index counts rows in order(), not lines, so headings and collapsed parents play no part.
// Outside that range the answer is an empty DataRow, which lets cursorMoved() ask for row 0 of an
// empty grid.
DataRow DataGrid::shownRow(int index) const
{
    return index >= 0 && index < shownRowCount() ? d->rowOf(d->rows.order()[size_t(index)]) : DataRow();
}

std::vector<DataRow> DataGrid::shownRows() const
{
    d->settle();
    std::vector<DataRow> rows;
    for (RowId id : d->rows.order())
        rows.push_back(d->rowOf(id));
    return rows;
}

std::vector<DataRow> DataGrid::allRowsInOrder() const
{
    d->settle();
    // A copy of the model is rearranged, so the grid keeps its filters, order and expansion.
    // Sorting and groups come along with the copy and still apply.
    GridRows unfiltered = d->rows;
    unfiltered.filters.clear();
    unfiltered.findText.clear();
    unfiltered.arrange(d->table, d->columns);
    std::vector<DataRow> rows;
    for (RowId id : unfiltered.order())
        rows.push_back(d->rowOf(id));
    return rows;
}

void DataGrid::copyShownRowsTo(MemoryTable &target) const
{
    if (!d->table || !d->table->isOpen())
        return target.close();
    d->settle();
    // Built column by column, each in shown order, so that row n of the target is shown row n in
    // every field. All fields of the table are copied, whether or not the grid has a column for
    // them.
    std::vector<DataColumn> columns;
    for (int field = 0; field < d->table->fieldCount(); ++field) {
        const DataColumn &source = d->table->column(field);
        DataColumn &copy = columns.emplace_back(source.type());
        for (RowId id : d->rows.order())
            copy.append(source.value(id));
    }
    target.load(d->table->fields(), std::move(columns));
}

QString DataGrid::cellText(const DataRow &row, const QString &column) const
{
    d->settle();
    return d->requireColumn(column)->cellText(row);
}

CellLook DataGrid::Private::lookOf(const DataRow &row, const ColumnSetup &column, const CellLook &rowLook) const
{
    const CellLook own = column.style ? askQuietly(column.style, row) : CellLook();
    // A column with a background of its own decides the whole look, text colour and bold included.
    // Otherwise the row's background stays, the column's text colour wins if it has one, and bold
    // holds if either asks for it.
    return own.background.isValid()
               ? own
               : CellLook{rowLook.background, own.text.isValid() ? own.text : rowLook.text, own.bold || rowLook.bold};
}

void DataGrid::sortBy(const QString &columns)
{
    d->rows.sorting.clear();
    // "Date;Amount:D" sorts by Date ascending, then by Amount descending; chopped(2) takes off the
    // ":D" before the lookup. An unknown column throws.
    for (const QString &entry : columns.split(';', Qt::SkipEmptyParts)) {
        const bool descending = entry.endsWith(":D");
        d->rows.sorting.append({d->requireColumn(descending ? entry.chopped(2) : entry)->name, descending});
    }
    d->viewChanged();
}

// Gives the form that sortBy() reads, so the result can be stored and handed back to it.
QString DataGrid::sorting() const
{
    QStringList entries;
    for (const GridRows::SortColumn &sorted : std::as_const(d->rows.sorting))
        entries.append(sorted.name + (sorted.descending ? ":D" : ""));
    return entries.join(';');
}

void DataGrid::groupBy(const QStringList &columns)
{
    d->rows.groups.clear();
    for (const QString &name : columns)
        d->rows.groups.append(d->requireColumn(name)->name);
    d->viewChanged();
}

void DataGrid::expandAll()
{
    d->settle();
    d->rows.setAllExpanded(true);
    d->invalidate(Private::Widths);
}

void DataGrid::collapseAll()
{
    d->settle();
    d->rows.setAllExpanded(false);
    d->invalidate(Private::Geometry);
    // In a tree the focused row may now be hidden, so the focus climbs to its topmost ancestor,
    // which still has a line. In a grouped grid the root is a heading, whose row is merely the
    // first of its group, so the focus stays. A row without a node gives -1 and skips both steps.
    int root = d->nodeOf(d->current());
    while (root >= 0 && d->rows.node(root).parent >= 0)
        root = d->rows.node(root).parent;
    if (root >= 0 && d->rows.isTree())
        focusCell(d->rowOf(d->rows.node(root).row), {});
}

void DataGrid::setColumnFilter(const QString &column, const QStringList &texts)
{
    // Replaces this column's filter and leaves those of other columns alone. The texts are folded
    // because filters hold case-folded texts.
    QSet<QString> &wanted = d->rows.filters[d->requireColumn(column)->name];
    wanted.clear();
    for (const QString &text : texts)
        wanted.insert(text.toCaseFolded());
    d->viewChanged();
}

QStringList DataGrid::filterChoices(const QString &column) const
{
    d->settle();
    const ColumnPtr filtered = d->requireColumn(column);
    // The column's own filter is left out, the others and the find text still count. With one
    // value chosen, the remaining values are therefore still offered.
    std::vector<RowId> ids = d->rows.passing(filtered->name);
    // Sorts by the field's values, not by the displayed text. An unbound column has no field and
    // keeps the order of passing().
    if (filtered->isBound())
        d->table->sortRowIds(ids, {{filtered->fieldIndex}});
    QStringList texts;
    QSet<QString> listed;
    for (RowId id : ids) {
        const QString text = filtered->cellText(d->rowOf(id));
        // Texts that differ only in case are one choice, listed in the spelling met first.
        if (const QString folded = text.toCaseFolded(); !listed.contains(folded)) {
            listed.insert(folded);
            texts.append(text);
        }
    }
    return texts;
}

void DataGrid::setFindText(const QString &text)
{
    if (d->findBox->text() != text)
        d->findBox->setText(text);
    // Setting the same text again stops here, so the rows are not rearranged for nothing.
    if (std::exchange(d->rows.findText, text) != text)
        d->viewChanged();
}

void DataGrid::clearFilters()
{
    d->rows.filters.clear();
    d->rows.findText.clear();
    d->findBox->clear();
    d->viewChanged();
}

std::vector<DataRow> DataGrid::selectedRows() const
{
    std::vector<DataRow> rows = selectedRowsInTickOrder();
    // Nodes are listed parents first, so sorting by node index gives the order on screen with
    // everything expanded.
    std::ranges::sort(rows, {}, [this](const DataRow &row) { return d->nodeOf(row); });
    return rows;
}

std::vector<DataRow> DataGrid::selectedRowsInTickOrder() const
{
    d->settle();
    std::vector<DataRow> rows;
    for (RowId id : d->selected)
        rows.push_back(d->rowOf(id));
    // Where many rows cannot be selected, `selected` stays unused and the focused row stands for
    // the selection.
    if (const DataRow focused = focusedRow(); focused && !d->hasManySelected())
        rows.push_back(focused);
    return rows;
}

bool DataGrid::isSelected(const DataRow &row) const
{
    if (!row || !d->hasManySelected())
        return row && row == d->current();
    // Row ids hold for one load of the table only. After a reload that settle() has not seen yet,
    // the ticks belong to the old rows, so none counts.
    return d->table->generation() == d->generation && d->selectedSet.contains(row.rowId());
}

void DataGrid::setSelected(const DataRow &row, bool selected)
{
    if (!row || !d->hasManySelected())
        return;
    // Lets settle() drop the ticks of an earlier load before an id of the new one joins them.
    if (d->table->generation() != d->generation)
        d->settle();
    if (isSelected(row) == selected)
        return;
    if (selected) {
        // The list keeps the order of ticking and the set answers contains() quickly; both must
        // change together.
        d->selected.push_back(row.rowId());
        d->selectedSet.insert(row.rowId());
    } else {
        std::erase(d->selected, row.rowId());
        d->selectedSet.remove(row.rowId());
    }
    refresh();
    emit selectionChanged();
}

void DataGrid::selectAll()
{
    d->settle();
    // Rows ticked before keep their places at the front. With 1, 2, 3, 4 shown and 3, 1 ticked,
    // the result is 3, 1, 2, 4.
    std::vector<RowId> all = d->selected;
    std::ranges::copy_if(d->rows.order(), std::back_inserter(all),
                         [this](RowId id) { return !d->selectedSet.contains(id); });
    d->select(std::move(all));
}

void DataGrid::clearSelection()
{
    d->select({});
}

void DataGrid::Private::select(std::vector<RowId> ids)
{
    // settle() comes through here whenever it rearranges the rows; an unchanged list must not emit
    // selectionChanged(). The same ids in another order do count as a change.
    if (ids == selected || !hasManySelected())
        return;
    selected = std::move(ids);
    selectedSet = {selected.begin(), selected.end()};
    q->refresh();
    emit q->selectionChanged();
}

void DataGrid::sumOnly(RowTest test)
{
    d->summed = std::move(test);
    refresh();
}

void DataGrid::sumOnlyTicked(const QString &flagField)
{
    sumOnly([flagField](const DataRow &row) { return row.flag(flagField); });
}

void DataGrid::sumOnlySelected()
{
    // The selection is asked while a total is being added up, not fixed at this call.
    sumOnly([this](const DataRow &row) { return isSelected(row); });
}

double DataGrid::footerValue(const QString &column) const
{
    d->settle();
    return d->footerValue(*d->requireColumn(column));
}

QString DataGrid::footerText(const QString &column) const
{
    d->settle();
    return d->footerText(*d->requireColumn(column));
}

double DataGrid::Private::footerValue(const ColumnSetup &column)
{
    // A total is worked out once per column and kept by the column's address until settle() clears
    // them all, on any change of columns, rows or values.
    if (!totals.contains(&column))
        totals.insert(&column, total(column, rows.order()));
    return totals.value(&column);
}

double DataGrid::Private::total(const ColumnSetup &column, std::span<const RowId> ids) const
{
    const bool sums = column.footer == ColumnSetup::Footer::Sum && column.isBound();
    if (ids.empty() || !(sums || column.footer == ColumnSetup::Footer::Count))
        return 0;
    const DataColumn *values = sums ? &table->column(column.fieldIndex) : nullptr;
    long double sum = 0;
    for (RowId id : ids) {
        // A row must pass both the grid's test and the column's own. This holds for counts as well
        // as sums.
        if ((summed && !askQuietly(summed, rowOf(id))) || (column.sumIf && !askQuietly(column.sumIf, rowOf(id))))
            continue;
        // A count adds 1 per row. In a text column, text that is no number adds 0.
        if (!values)
            sum += 1;
        else
            sum += column.type == FieldType::Text ? parseNumber(values->textView(id)).value_or(0) : values->number(id);
    }
    // Amounts that cancel out leave binary dust, far below any decimal that is stored.
    constexpr int finestDecimals = 8;
    // Adding 0.1 and 0.2 and taking off 0.3 leaves a few parts in 10^17; rounded to 8 decimals,
    // that is 0.
    return roundHalfAway(double(sum), finestDecimals);
}

} // namespace quvex
