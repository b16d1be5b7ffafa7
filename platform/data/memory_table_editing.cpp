// Writing, posting and removing rows, and the change log.

#include "platform/core/errors.h"
#include "platform/data/memory_table_p.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace quvex {

// Gives each row a RowId that indexes the columns, `alive` and `indexes`, and drives it through
// one cycle: an Undo in `edits` opens the edit, store() notes old values there, and
// Private::post() or rollBack() ends it. post() passes the Undo on to the change log and to
// place(), which puts the row where filter and order want it. `edited` names the row of an
// explicit edit() or insert, while a plain write to a resting row opens and posts an edit of its
// own. Removed rows keep their values and id, so changes() can still report them and
// cancelChanges() can bring them back.
DataRow MemoryTable::append(const NamedValues &values)
{
    return d->appendPosted([&](const DataRow &row) { row.set(values); });
}

DataRow MemoryTable::appendCopy(const DataRow &source)
{
    return d->appendPosted([&](const DataRow &row) { row.copyFrom(source); });
}

DataRow MemoryTable::append()
{
    return insert(rowCount());
}

DataRow MemoryTable::insert(int index)
{
    const DataRow row = rowById(d->startInsert(index));
    d->fire(events.afterScroll);
    return row;
}

// Maps each source field to its index here, or -1 when this table lacks it, and keeps the map for
// the next row. Copying {Id, Weight, Note} into {Weight, Id} gives 1, 0, -1.
const MemoryTable::Private::CopyPlan &MemoryTable::Private::copyPlan(const Fields &from)
{
    const auto same = [](const Fields &kept, const Fields &fields) {
        return (kept.constData() == fields.constData() && kept.size() == fields.size())
               || std::ranges::equal(kept, fields, {}, &Field::name, &Field::name);
    };
    if (!same(lastCopy.from, from) || !same(lastCopy.to, fields)) {
        lastCopy = {.from = from, .to = fields};
        for (const Field &field : from)
            lastCopy.targets.push_back(q.fieldIndex(field.name));
    } else {
        // Sharing the data again, the next row is known by the addresses alone.
        lastCopy.from = from;
        lastCopy.to = fields;
    }
    return lastCopy;
}

// The cursor is already on the new row while `fill` runs. If filling or posting throws, the row is
// taken out again, so the caller gets a finished row or the exception.
DataRow MemoryTable::Private::appendPosted(const std::function<void(const DataRow &)> &fill)
{
    const DataRow row = q.rowById(startInsert(q.rowCount()));
    try {
        fill(row);
        post(row.rowId());
    } catch (...) {
        rollBack(row.rowId());
        throw;
    }
    fire(q.events.afterScroll);
    return row;
}

RowId MemoryTable::Private::startInsert(int index)
{
    if (!open)
        throw Error("数据集未打开，不能新增记录");
    q.post();
    // Clamped only after post(), which may have hidden a row and made the table shorter.
    index = std::clamp(index, 0, q.rowCount());
    const auto id = RowId(alive.size());
    for (DataColumn &column : columns)
        column.appendNull();
    alive.push_back(true);
    indexes.push_back(-1);
    // The row goes before its visible neighbour in the unsorted order too, so a later rebuild
    // keeps it there.
    natural.insert(index < q.rowCount() ? std::ranges::find(natural, view[size_t(index)]) : natural.end(), id);
    edits[id] = {.inserted = true};
    edited = id;
    currentBeforeInsert = current;
    show(id, index);
    if (current != id)
        moveCursor(id);
    emit q.stateChanged();
    // A handler that refuses the new row by throwing leaves no half-made row behind.
    try {
        fire(q.events.onNewRow, q.rowById(id));
    } catch (...) {
        rollBack(id);
        throw;
    }
    return id;
}

void MemoryTable::edit()
{
    if (isEditing())
        return;
    if (isEmpty()) {
        append();
        return;
    }
    // Fired before anything is recorded, so a handler that throws leaves the row unedited.
    d->fire(events.beforeEdit, current());
    d->edits.try_emplace(d->current);
    d->edited = d->current;
    emit stateChanged();
}

void MemoryTable::post()
{
    if (!isEditing())
        return;
    // Posting may hide the row through the filter and so move the cursor, which is why the row is
    // compared and not the index.
    const RowId before = d->current;
    d->post(d->edited);
    if (d->current != before)
        d->fire(events.afterScroll);
}

void MemoryTable::cancel()
{
    if (!isEditing())
        return;
    const RowId before = d->current;
    d->rollBack(d->edited);
    if (d->current != before)
        d->fire(events.afterScroll);
}

// While the row is being edited or calculated, values are only stored. Otherwise the whole set
// forms one edit: two fields set together give one beforeEdit and one post, and an exception
// restores both. `edited` stays untouched, so no stateChanged is emitted.
void MemoryTable::Private::write(const DataRow &row, const FieldValues &values)
{
    const RowId id = row.rowId();
    const auto storeAll = [&] {
        for (const auto &[field, value] : values) {
            if (row) // A handler may have removed it.
                store(id, field, value);
        }
    };
    if (calculating || edits.contains(id))
        return storeAll();

    fire(q.events.beforeEdit, row);
    const RowId before = current;
    edits.try_emplace(id);
    try {
        storeAll();
        post(id);
    } catch (...) {
        rollBack(id);
        throw;
    }
    if (current != before)
        fire(q.events.afterScroll);
}

void MemoryTable::Private::store(RowId id, int field, const QVariant &value)
{
    DataColumn &column = columns[size_t(field)];
    const QVariant before = column.value(id);
    const QVariant after = column.normalized(value);
    // Compared after normalizing, so writing an equal value leaves no undo entry and raises no
    // signal or event.
    if (before == after)
        return;
    // try_emplace keeps the first old value: 5 changed to 7 and then to 9 still rolls back to 5.
    // Values written during calculation are not recorded.
    if (const auto edit = edits.find(id); edit != edits.end() && !calculating)
        edit->second.oldValues.try_emplace(field, before);
    column.set(id, after);
    announceValues(id);
    if (!calculating)
        fire(q.events.onFieldChanged, q.rowById(id), QString(fields[field].name));
}

/// Runs during a silent update too: a re-read row must not keep values calculated from its old ones.
void MemoryTable::Private::calculate(RowId id)
{
    if (!q.events.onCalcFields)
        return;
    // Makes write() store directly, without opening an edit that would post and calculate again;
    // the flag is restored even if the handler throws.
    const QScopedValueRollback guard(calculating, true);
    q.events.onCalcFields(q.rowById(id));
}

void MemoryTable::Private::post(RowId id)
{
    if (!edits.contains(id))
        return;
    const DataRow row = q.rowById(id);
    fire(q.events.beforePost, row);
    // The beforePost handler may itself have posted, cancelled or removed the row.
    if (!edits.contains(id))
        return;
    calculate(id);
    // A copy, because endEdit() erases the entry and place() still needs the old values.
    const Undo edit = edits.at(id);
    logChange(id, edit);
    endEdit(id);
    place(id, edit);
    fire(q.events.afterPost, row);
    if (silentDepth == 0)
        q.changePosted();
}

void MemoryTable::Private::endEdit(RowId id)
{
    edits.erase(id);
    if (edited == id) {
        edited = -1;
        emit q.stateChanged();
    }
}

void MemoryTable::Private::rollBack(RowId id)
{
    if (!edits.contains(id))
        return;
    const Undo edit = edits.at(id);
    if (edit.inserted) {
        // Moved back before the row is hidden, or hide() would choose a neighbour as the current
        // row.
        if (q.indexOf(currentBeforeInsert) >= 0)
            moveCursor(currentBeforeInsert);
        return discard(id);
    }
    // Written straight to the columns, so onFieldChanged does not run for restored values.
    for (const auto &[field, value] : edit.oldValues)
        columns[size_t(field)].set(id, value);
    endEdit(id);
    announceValues(id);
}

void MemoryTable::Private::discard(RowId id)
{
    endEdit(id);
    hide(id);
    alive[size_t(id)] = false;
}

void MemoryTable::remove(const DataRow &row)
{
    if (!row || row.table() != this)
        return;
    const RowId id = row.rowId();
    // A row that was never posted is simply cancelled: no delete events and no log entry.
    if (id == d->edited && state() == State::Inserting)
        return cancel();
    d->fire(events.beforeDelete, row);
    if (!row)
        return;
    const bool wasCurrent = id == d->current;
    // Drops unposted values first, so the log describes the row as it was last posted.
    d->rollBack(id);
    d->logRemoval(id);
    d->discard(id);
    d->afterRemoval(wasCurrent);
}

int MemoryTable::removeIf(const RowPredicate &test)
{
    post();
    const std::vector<DataRow> doomed = rows(test);
    if (doomed.empty())
        return 0;
    // Every handler runs before the first row goes, so one that throws keeps them all.
    for (const DataRow &row : doomed)
        d->fire(events.beforeDelete, row);
    for (const DataRow &row : doomed) {
        d->logRemoval(row.rowId());
        d->alive[size_t(row.rowId())] = false;
    }
    // Read before the rebuild, which replaces a lost current row with the first visible one, not
    // with the neighbour that remove() picks.
    const bool losesCurrent = !rowById(d->current);
    d->rebuildView();
    d->afterRemoval(losesCurrent);
    return int(doomed.size());
}

void MemoryTable::Private::afterRemoval(bool scrolled)
{
    fire(q.events.afterDelete);
    if (scrolled)
        fire(q.events.afterScroll);
    if (silentDepth == 0)
        q.changePosted();
}

void MemoryTable::setCachedUpdates(bool on)
{
    d->cachedUpdates = on;
}

// Skips an edit that touched calculated fields alone. insert() leaves old values already logged
// alone, so 5 posted as 7 and later as 9 is still logged as 5, at the place in the sequence of its
// first change.
void MemoryTable::Private::logChange(RowId id, const Undo &edit)
{
    const auto isStored = [this](const auto &old) { return !fields[old.first].calculated; };
    if (!cachedUpdates || silentDepth > 0 || (!edit.inserted && std::ranges::none_of(edit.oldValues, isStored)))
        return;
    LogEntry &entry = log.try_emplace(id, LogEntry{{edit.inserted}, ++logSequence}).first->second;
    entry.oldValues.insert(edit.oldValues.begin(), edit.oldValues.end());
}

// A row both inserted and removed since the last commit leaves no trace. Another removal gets a
// new sequence number: after changes to A (1) and B (2), deleting A makes it 3, so B is reported
// first.
void MemoryTable::Private::logRemoval(RowId id)
{
    const auto entry = log.find(id);
    if (!cachedUpdates || silentDepth > 0 || (entry != log.end() && entry->second.inserted))
        log.erase(id);
    else
        log[id].sequence = ++logSequence;
}

int MemoryTable::changeCount() const
{
    return int(d->log.size());
}

QVariantList MemoryTable::Private::rowValues(RowId id) const
{
    QVariantList values;
    for (const DataColumn &column : columns)
        values << column.value(id);
    return values;
}

std::vector<RowChange> MemoryTable::changes() const
{
    // The log is keyed by row, so it is reordered by sequence here.
    std::map<int, RowId> inSequence;
    for (const auto &[id, entry] : d->log)
        inSequence[entry.sequence] = id;

    std::vector<RowChange> changes;
    for (const auto &[sequence, id] : inSequence) {
        const Private::LogEntry &entry = d->log.at(id);
        const QVariantList values = d->rowValues(id);
        // Starts from the present values and puts the logged ones over them, since the log holds
        // just the fields that changed.
        QVariantList oldValues = values;
        for (const auto &[field, value] : entry.oldValues)
            oldValues[field] = value;
        if (entry.inserted)
            changes.push_back({RowChange::Inserted, {}, values});
        else if (d->alive[size_t(id)])
            changes.push_back({RowChange::Modified, oldValues, values});
        else
            changes.push_back({RowChange::Deleted, oldValues, {}});
    }
    return changes;
}

QVariant MemoryTable::oldValue(const DataRow &row, FieldKey field) const
{
    if (!row)
        return {};
    const int index = requireField(field);
    const auto oldIn = [&](const auto &undos) -> const QVariant * {
        const auto undo = undos.find(row.rowId());
        return undo != undos.end() && undo->second.oldValues.contains(index) ? &undo->second.oldValues.at(index)
                                                                             : nullptr;
    };
    // The log is asked first because it reaches further back: loaded as 5, posted as 7 and now
    // being edited to 9, the answer is 5, not 7.
    const QVariant *old = oldIn(d->log) ? oldIn(d->log) : oldIn(d->edits);
    return old ? *old : row.value(index);
}

void MemoryTable::commitChanges()
{
    d->log.clear();
}

void MemoryTable::cancelChanges()
{
    // An open edit is undone first, back to the posted values; the log then leads from those to
    // the loaded ones.
    cancel();
    if (d->log.empty())
        return;
    const RowId before = d->current;
    {
        const BatchUpdate batch(*this);
        d->beginReset();
        // The log is emptied before the loop, and each entry reverses its row: inserted rows die,
        // deleted ones live again.
        for (const auto &[id, entry] : std::exchange(d->log, {})) {
            d->alive[size_t(id)] = !entry.inserted;
            for (const auto &[field, value] : entry.oldValues)
                d->columns[size_t(field)].set(id, value);
            if (!entry.inserted)
                d->calculate(id);
        }
        d->rebuildView();
    }
    if (d->current != before)
        d->fire(events.afterScroll);
}

} // namespace quvex
