// Which rows are visible, and in which order.

#include "platform/data/memory_table_p.h"

#include <algorithm>

namespace quvex {
namespace {

// Derives `view`, the visible rows in order, from `natural`, the order of loading and insertion.
// rebuildView() does so for the whole table, while show(), hide() and place() adjust it for one
// row. `indexes` is the inverse of `view`, with -1 for a hidden row, so each change to `view` is
// followed by reindex(). Changes are announced as row signals or, within a batch, as one reset.
struct SortTerm
{
    QString field;
    bool descending;
};

// "SteelCode; Weight:D" gives SteelCode ascending and Weight descending. Empty terms are skipped,
// and a "d" in either case anywhere after the colon means descending.
std::vector<SortTerm> parseSort(const QString &fieldNames)
{
    std::vector<SortTerm> terms;
    for (const QString &term : fieldNames.split(';')) {
        if (!term.trimmed().isEmpty())
            terms.push_back(
                {term.section(':', 0, 0).trimmed(), term.section(':', 1).contains('D', Qt::CaseInsensitive)});
    }
    return terms;
}

} // namespace

void MemoryTable::sortRowIds(std::vector<RowId> &ids, const std::vector<SortKey> &keys) const
{
    // One stable pass for each key, the least significant first.
    std::vector<std::pair<qint64, RowId>> keyed(ids.size());
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        const std::vector<qint64> values = column(key->field).sortKeys(ids);
        // Complementing reverses the order (0, 1 become -1, -2) and, unlike negation, cannot
        // overflow. Equal keys stay equal, so ties keep their order in descending sorts too.
        for (size_t i = 0; i < ids.size(); ++i)
            keyed[i] = {key->descending ? ~values[i] : values[i], ids[i]};
        std::ranges::stable_sort(keyed, {}, &std::pair<qint64, RowId>::first);
        std::ranges::transform(keyed, ids.begin(), &std::pair<qint64, RowId>::second);
    }
}

void MemoryTable::setSort(const QString &fieldNames)
{
    // Names are checked before anything changes; a closed table has no fields to check against and
    // takes the order as it is.
    if (isOpen()) {
        for (const SortTerm &term : parseSort(fieldNames))
            requireField(term.field);
    }
    post();
    d->sort = fieldNames;
    d->rebuildView();
}

QString MemoryTable::sort() const
{
    return d->sort;
}

// The function is kept and called again for posted rows and rebuilds, so whatever it captures must
// live as long as the filter.
void MemoryTable::setFilter(RowPredicate accepts)
{
    post();
    const RowId before = d->current;
    d->filter = std::move(accepts);
    d->rebuildView();
    if (d->current != before)
        d->fire(events.afterScroll);
}

void MemoryTable::moveRow(int from, int to)
{
    // Both rows are looked up before post(), which may shift the indexes.
    const DataRow moved = row(from);
    const DataRow target = row(to);
    post();
    if (!moved || !target || moved == target)
        return;
    std::erase(d->natural, moved.rowId());
    // Moving 0 to 2 in A B C D erases A and inserts it after C: B C A D. Moving up inserts before
    // the target.
    d->natural.insert(std::ranges::find(d->natural, target.rowId()) + (from < to ? 1 : 0), moved.rowId());
    d->rebuildView();
}

/// A field that the present rows lack is passed over: the order may have been meant for another query.
std::vector<SortKey> MemoryTable::Private::sortKeys() const
{
    // Every row that is posted asks again, mostly for the same order.
    thread_local QString parsed;
    thread_local std::vector<SortTerm> terms;
    if (sort != parsed) {
        terms = parseSort(sort);
        parsed = sort;
    }
    std::vector<SortKey> keys;
    // Indexes are looked up anew each time, because the parsed terms are shared by all tables of
    // the thread.
    for (const SortTerm &term : terms) {
        if (q.hasField(term.field))
            keys.push_back({q.fieldIndex(term.field), term.descending});
    }
    return keys;
}

bool MemoryTable::Private::accepts(RowId id) const
{
    // `alive` is tested first, so the filter never sees a removed row.
    return alive[size_t(id)] && (!filter || filter(q.rowById(id)));
}

void MemoryTable::Private::reindex(int from)
{
    for (size_t i = size_t(from); i < view.size(); ++i)
        indexes[size_t(view[i])] = int(i);
}

void MemoryTable::Private::rebuildView()
{
    std::vector<RowId> visible;
    // Filtering and sorting finish before the reset begins, so a filter that throws leaves the
    // view as it was.
    std::ranges::copy_if(natural, std::back_inserter(visible), [this](RowId id) { return accepts(id); });
    q.sortRowIds(visible, sortKeys());

    const BatchUpdate batch(q);
    beginReset();
    view = std::move(visible);
    std::ranges::fill(indexes, -1);
    reindex();
    if (q.currentIndex() < 0)
        current = view.empty() ? -1 : view.front();
}

void MemoryTable::Private::show(RowId id, int index)
{
    if (batchDepth > 0)
        beginReset();
    else
        emit q.rowAboutToBeInserted(index);
    view.insert(view.begin() + index, id);
    reindex(index);
    if (current < 0)
        current = id;
    if (batchDepth == 0)
        emit q.rowInserted(index);
    // An insertion at or before the cursor shifts its index, even when the current row stays the
    // same.
    if (q.currentIndex() >= index)
        announceCurrent();
}

void MemoryTable::Private::hide(RowId id)
{
    const int index = q.indexOf(id);
    if (index < 0)
        return;
    if (batchDepth > 0)
        beginReset();
    else
        emit q.rowAboutToBeRemoved(index);
    const bool movesCursor = q.currentIndex() >= index;
    view.erase(view.begin() + index);
    indexes[size_t(id)] = -1;
    reindex(index);
    if (current == id)
        current = view.empty() ? -1 : view[std::min(size_t(index), view.size() - 1)];
    if (batchDepth == 0)
        emit q.rowRemoved(index);
    if (movesCursor)
        announceCurrent();
}

/// Brings a row that was just posted to where filter and order want it.
void MemoryTable::Private::place(RowId id, const Undo &edit)
{
    const int index = q.indexOf(id);
    if (!accepts(id))
        return hide(id);
    // The row was hidden and now passes the filter, so it has no old position to move from.
    if (index < 0)
        return rebuildView();

    const std::vector<SortKey> keys = sortKeys();
    const auto isAffected = [&](const SortKey &key) {
        // Calculated fields always count, since store() records no old value for them during
        // calculation.
        return edit.inserted || edit.oldValues.contains(key.field) || q.field(key.field).calculated;
    };
    if (std::ranges::none_of(keys, isAffected))
        return;
    const auto less = [&](RowId left, RowId right) {
        // `right` is put first, so the stable sort brings `left` to the front only if it is
        // strictly less, as the binary searches require.
        std::vector<RowId> pair{right, left};
        q.sortRowIds(pair, keys);
        return pair.front() == left;
    };
    const auto at = view.begin() + index;
    // A row appended in order, as rows that are read or pasted one by one are, stays where it is.
    if (at + 1 == view.end() && (at == view.begin() || !less(id, *(at - 1))))
        return;
    // The rows on either side are still in order, so each side can be searched. With 10 20 [15]
    // 40, `earlier` points at 20 and the rotation gives 10 15 20 40. Among equal rows the move is
    // the shortest one.
    const auto earlier = std::upper_bound(view.begin(), at, id, less);
    const auto later = std::lower_bound(at + 1, view.end(), id, less);
    if (earlier == at && later == at + 1)
        return;

    const BatchUpdate batch(q);
    beginReset();
    if (earlier != at)
        std::rotate(earlier, at, at + 1);
    else
        std::rotate(at, at + 1, later);
    reindex(int(earlier - view.begin()));
}

} // namespace quvex
