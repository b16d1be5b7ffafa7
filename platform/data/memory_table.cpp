// The structure, reading, the cursor and the notices to views.

#include "platform/data/memory_table.h"

#include "platform/core/errors.h"
#include "platform/data/memory_table_p.h"
#include "platform/data/value.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quvex {
namespace {

/// An unnamed result column is called "Column".
Field withUniqueName(Field field, const Fields &others)
{
    const QString base = field.name.isEmpty() ? "Column" : field.name;
    QString name = base;
    // The search ignores case, so "id" after "Id" becomes "id_1", and a third one "id_2".
    for (int suffix = 1; FieldKey(name).indexIn(others) >= 0; ++suffix)
        name = QString("%1_%2").arg(base).arg(suffix);
    // source() must be read before the name is replaced, as it falls back on the name.
    if (name != field.name)
        field.sourceName = field.source();
    field.name = name;
    return field;
}

DataColumn columnOfNulls(const Field &field, size_t rows)
{
    DataColumn column(field.type, field.size);
    while (size_t(column.size()) < rows)
        column.appendNull();
    return column;
}

// Converts the wanted value once and returns a test for single rows. The test refers to the
// column, so it must not outlive it.
std::function<bool(RowId)> equalsTest(const DataColumn &column, const QVariant &value)
{
    QVariant wanted;
    try {
        wanted = convertedTo(column.type(), value);
    } catch (const Error &) {
        return [](RowId) { return false; }; // No number equals "abc".
    }
    // Text is compared without regard to case; a wanted NULL goes on to the plain comparison
    // below.
    if (column.type() == FieldType::Text && wanted.isValid()) {
        return [&column, text = wanted.toString()](RowId id) {
            return column.textView(id).compare(text, Qt::CaseInsensitive) == 0;
        };
    }
    return [&column, wanted](RowId id) { return column.value(id) == wanted; };
}

} // namespace

MemoryTable::MemoryTable(QObject *parent) : QObject(parent), d(std::make_unique<Private>(*this)) {}

MemoryTable::MemoryTable(const Fields &fields, QObject *parent) : MemoryTable(parent)
{
    create(fields);
}

MemoryTable::~MemoryTable() = default;

void MemoryTable::create(const Fields &fields)
{
    std::vector<DataColumn> columns;
    for (const Field &field : fields)
        columns.emplace_back(field.type, field.size);
    load(fields, std::move(columns));
}

// Takes columns that match `fields` by position and are all of one length, since the first one
// gives the number of rows. Rows get the ids 0, 1, 2 and so on.
void MemoryTable::load(const Fields &fields, std::vector<DataColumn> columns)
{
    Fields named;
    // Each name is compared with those already taken, so the first of several equal names stays as
    // it is.
    for (const Field &field : fields)
        named << withUniqueName(field, named);
    const size_t rows = columns.empty() ? 0 : size_t(columns.front().size());
    {
        // Views hear of one reset when this scope ends, and stateChanged() follows when the table
        // is complete.
        const BatchUpdate batch(*this);
        // Must come before the new fields are set, because it rebuilds the old columns from the
        // old fields.
        d->dropRows();
        d->open = true;
        d->fields = named;
        d->fieldsChanged();
        d->columns = std::move(columns);
        d->alive.assign(rows, true);
        d->indexes.assign(rows, -1);
        d->natural.resize(rows);
        std::iota(d->natural.begin(), d->natural.end(), 0);
        // Calculated fields are declared once and added again at each load, unless the data brings
        // a field of that name. addField() takes the number of rows from `alive`, which must be
        // filled by now.
        for (const Field &field : std::as_const(d->calculatedFields)) {
            if (!hasField(field.name))
                addField(field);
        }
        for (RowId id = 0; events.onCalcFields && id < RowId(rows); ++id)
            d->calculate(id);
        // Comes last, so that the view is built over the calculated values too.
        d->rebuildView();
    }
    emit stateChanged();
    d->fire(events.afterScroll);
}

// Takes the visible rows in their visible order. They are numbered anew, so an id of `source`
// means nothing here.
void MemoryTable::copyFrom(const MemoryTable &source)
{
    std::vector<DataColumn> columns;
    for (const DataColumn &column : source.d->columns)
        columns.push_back(column.select(source.rowIds()));
    load(source.fields(), std::move(columns));
}

// Keeps this table's own fields and takes over only the rows of `source`; a field that `source`
// lacks becomes NULL throughout.
void MemoryTable::refill(const MemoryTable &source)
{
    // Each field takes the one of `source` with its name, the last of them as DataRow::copyFrom() has it.
    std::vector<int> from(d->fields.size(), -1);
    for (int field = 0; field < source.fieldCount(); ++field) {
        if (const int target = fieldIndex(source.fields()[field].name); target >= 0)
            from[size_t(target)] = field;
    }
    const std::vector<RowId> &ids = source.rowIds();
    std::vector<DataColumn> columns;
    for (size_t target = 0; target < from.size(); ++target) {
        DataColumn &column = columns.emplace_back(columnOfNulls(d->fields[qsizetype(target)], 0));
        column.reserve(int(ids.size()));
        const DataColumn *cells = from[target] < 0 ? nullptr : &source.column(from[target]);
        for (const RowId id : ids) {
            // The NULL goes in first and is then overwritten, so every column grows by one for
            // each row, whether or not it has a counterpart.
            column.appendNull();
            // Where the cell can be taken as it is, this spares a detour through QVariant and its
            // conversion.
            if (cells && column.copiesUnchanged(*cells, id))
                column.copy(column.size() - 1, *cells, id);
            else if (cells)
                column.set(column.size() - 1, cells->value(id));
        }
    }
    load(d->fields, std::move(columns));
}

// The field and its column are added together, as both are found by the same position. Inside
// load() the batch is merely nested, and its reset is announced with the outer one.
void MemoryTable::addField(const Field &field)
{
    const BatchUpdate batch(*this);
    d->beginReset();
    d->fields << withUniqueName(field, d->fields);
    d->fieldsChanged();
    // Counts `alive`, not the visible rows, since columns are indexed by RowId and hidden rows
    // have cells too.
    d->columns.push_back(columnOfNulls(field, d->alive.size()));
}

// The field is remembered even while the table is closed; load() then adds it.
void MemoryTable::addCalculatedField(Field field)
{
    field.calculated = true;
    d->calculatedFields << field;
    if (isOpen() && !hasField(field.name))
        addField(field);
}

void MemoryTable::close()
{
    if (!isOpen())
        return;
    {
        const BatchUpdate batch(*this);
        // Needs the fields to remake the columns, so it runs before they are cleared.
        d->dropRows();
        d->fields.clear();
        d->fieldsChanged();
        d->columns.clear();
        d->open = false;
    }
    emit stateChanged();
}

void MemoryTable::clear()
{
    {
        const BatchUpdate batch(*this);
        d->dropRows();
    }
    emit stateChanged();
}

// Empties the rows, edits and change log but keeps the fields. Must run inside a batch update, as
// beginReset() requires.
void MemoryTable::Private::dropRows()
{
    beginReset();
    // Row ids start at 0 again after a load. The generation in each DataRow tells an old handle on
    // row 0 from one on the new row 0.
    ++generation;
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i] = columnOfNulls(fields[qsizetype(i)], 0);
    alive.clear();
    natural.clear();
    view.clear();
    indexes.clear();
    edits.clear();
    log.clear();
    // -1 stands for no row.
    current = edited = currentBeforeInsert = -1;
}

MemoryTable::State MemoryTable::state() const
{
    if (d->edited < 0)
        return d->open ? State::Browsing : State::Closed;
    return d->edits.at(d->edited).inserted ? State::Inserting : State::Editing;
}

int MemoryTable::generation() const
{
    return d->generation;
}

const Fields &MemoryTable::fields() const
{
    return d->fields;
}

// Built when first asked for. Names that are not pure ASCII have no hash and are left out, so
// fieldIndex() must fall back on a search. A multimap, because different names may share a hash.
const std::unordered_multimap<size_t, int> &MemoryTable::Private::fieldsByName()
{
    if (!fieldIndex) {
        fieldIndex.emplace();
        for (int i = 0; i < fields.size(); ++i) {
            if (const std::optional<size_t> hash = FieldKey::foldedHash(fields[i].name))
                fieldIndex->emplace(*hash, i);
        }
    }
    return *fieldIndex;
}

// Windows and rules read fields by name at every cell, so a name is found by its hash; the search is the same as
// FieldKey::indexIn(): the field spelled so, else the first that differs only in case.
int MemoryTable::fieldIndex(FieldKey field) const
{
    // A null name means that the key is a position.
    if (field.name().isNull())
        return field.indexIn(fields());
    // Names are unique ignoring case, so a field spelled as the key is the one.
    Private::RecentField &recent = d->recentField(field.name());
    // Comparing address and length is quick when the same literal is asked for again and again.
    // The memory may hold another text by now, so match() still confirms the spelling.
    if (recent.index >= 0 && recent.characters == field.name().data() && recent.size == field.name().size()
        && field.match(d->fields[recent.index].name) == 0)
        return recent.index;
    if (const std::optional<size_t> hash = field.foldedHash()) {
        int found = -1;
        for (auto [at, end] = d->fieldsByName().equal_range(*hash); at != end; ++at) {
            const int match = field.match(d->fields[at->second].name);
            if (match == 0) {
                recent = {field.name().data(), field.name().size(), at->second};
                return at->second;
            }
            // Entries of equal hash come in no promised order, so the lowest position is kept to
            // get the first field.
            if (match > 0 && (found < 0 || at->second < found))
                found = at->second;
        }
        if (found >= 0)
            return found;
    }
    // Finds names outside ASCII and gives -1 for those that do not exist.
    return field.indexIn(fields());
}

// Remembers the positions for the last list of names. The reference holds until a call with other
// names.
const std::vector<int> &MemoryTable::fieldIndexes(const QStringList &names) const
{
    // Assigning a QStringList shares its data, so the same list passed again is known by its
    // address, without comparing its strings.
    const bool isKept = names.constData() == d->namedFields.constData() && names.size() == d->namedFields.size();
    if (!isKept && names != d->namedFields) {
        std::vector<int> indexes;
        // May raise Error; the remembered list and its positions are replaced only after the loop,
        // and so stay in step.
        for (const QString &name : names)
            indexes.push_back(requireField(name));
        d->namedIndexes = std::move(indexes);
        d->namedFields = names;
    }
    return d->namedIndexes;
}

int MemoryTable::requireField(FieldKey field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw Error((objectName().isEmpty() ? "" : objectName() + ": ") + "未找到字段 " + field.toString());
    return index;
}

const Field &MemoryTable::field(FieldKey field) const
{
    return fields()[requireField(field)];
}

void MemoryTable::setFieldLabel(FieldKey field, const QString &label, int tag)
{
    Field &target = d->fields[requireField(field)];
    target.label = label;
    target.tag = tag;
}

const std::vector<RowId> &MemoryTable::rowIds() const
{
    return d->view;
}

const DataColumn &MemoryTable::column(FieldKey field) const
{
    return d->columns[size_t(requireField(field))];
}

DataRow MemoryTable::row(int index) const
{
    return index >= 0 && index < rowCount() ? rowById(d->view[size_t(index)]) : DataRow();
}

DataRow MemoryTable::rowById(RowId id) const
{
    // A handle is not the table: like a pointer, it may be used to write even where it came from a constant one.
    DataRow row(const_cast<MemoryTable *>(this), id, d->generation);
    // Null when no shared_ptr owns the table; the handle then does not keep it alive.
    row.m_sharedTable = weak_from_this().lock();
    // Turns an id that has no row into the handle of "no row".
    return row ? row : DataRow();
}

int MemoryTable::indexOf(RowId id) const
{
    // As size_t, -1 becomes the largest number, so one comparison rejects negative ids as well.
    return size_t(id) < d->indexes.size() ? d->indexes[size_t(id)] : -1;
}

DataRow MemoryTable::find(FieldKey field, const QVariant &value) const
{
    // Tested before column(), which would raise Error for a field that a closed table lacks.
    if (isEmpty())
        return {};
    const auto found = std::ranges::find_if(d->view, equalsTest(column(field), value));
    return found == d->view.end() ? DataRow() : rowById(*found);
}

DataRow MemoryTable::find(const NamedValues &values) const
{
    if (isEmpty())
        return {};
    std::vector<std::function<bool(RowId)>> tests;
    for (const auto &[name, value] : values)
        tests.push_back(equalsTest(column(name), value));
    // Gives the first visible row that passes all the tests. With no values given, that is simply
    // the first row.
    const auto found = std::ranges::find_if(
        d->view, [&](RowId id) { return std::ranges::all_of(tests, [id](const auto &test) { return test(id); }); });
    return found == d->view.end() ? DataRow() : rowById(*found);
}

std::vector<DataRow> MemoryTable::rows(const RowPredicate &test) const
{
    std::vector<DataRow> result;
    for (const DataRow row : *this) {
        if (!test || test(row))
            result.push_back(row);
    }
    return result;
}

std::vector<DataRow> MemoryTable::ticked(FieldKey field) const
{
    return rows([field](const DataRow &row) { return row.flag(field); });
}

double MemoryTable::sum(FieldKey field) const
{
    // A closed table has no fields, and column() would raise Error.
    if (!isOpen())
        return 0;
    // The wider accumulator keeps the sum of many amounts right to the 15 digits that are shown.
    const DataColumn &values = column(field);
    long double total = 0;
    for (RowId id : d->view)
        total += values.type() == FieldType::Text ? asNumber(values.value(id)) : values.number(id);
    return double(total);
}

QVariantList MemoryTable::columnValues(FieldKey field) const
{
    QVariantList values;
    for (const DataRow row : *this)
        values << row.value(field);
    return values;
}

// Walks over a copy of the ids, so the loop's body may sort, filter or remove rows. Copies of the
// iterator share that list.
MemoryTable::Iterator::Iterator(const MemoryTable &table)
    : m_ids(std::make_shared<std::vector<RowId>>(table.rowIds())), m_next(1), m_row(table.row(0))
{
}

MemoryTable::Iterator &MemoryTable::Iterator::operator++()
{
    while (m_next < m_ids->size()) {
        m_row.m_id = (*m_ids)[m_next++];
        // Skips rows removed since the loop began. After a clear or a load all the remaining
        // handles are false, and the loop ends.
        if (m_row)
            return *this;
    }
    m_row = {};
    return *this;
}

int MemoryTable::currentIndex() const
{
    return indexOf(d->current);
}

void MemoryTable::setCurrentIndex(int index)
{
    // std::clamp() needs bounds in order, and an empty table would give it 0 and -1.
    if (!isEmpty())
        setCurrent(row(std::clamp(index, 0, rowCount() - 1)));
}

bool MemoryTable::setCurrent(const DataRow &row)
{
    if (row.table() != this || row.index() < 0)
        return false;
    // Asking for the current row again neither posts its edit nor fires an event.
    if (row.rowId() == d->current)
        return true;
    post();
    // Posting can change which rows are visible, so the target is checked again. If it is gone,
    // the edit stays posted and the cursor does not move to it.
    if (row.index() < 0)
        return false;
    d->moveCursor(row.rowId());
    d->fire(events.afterScroll);
    return true;
}

void MemoryTable::Private::moveCursor(RowId id)
{
    current = id;
    announceCurrent();
}

void MemoryTable::Private::announceCurrent()
{
    // In a batch only a flag is set, so a hundred moves give one signal with the final position.
    if (batchDepth > 0)
        heldBack.current = true;
    else
        emit q.currentChanged(q.currentIndex());
}

void MemoryTable::Private::announceValues(RowId id)
{
    // A row that is filtered out has index -1, and its changes are not announced.
    if (batchDepth > 0)
        heldBack.values = true;
    else if (const int index = q.indexOf(id); index >= 0)
        emit q.rowsChanged(index, index);
}

/// Only inside a batch update, whose end completes the reset.
void MemoryTable::Private::beginReset()
{
    // Views are told once for each batch, before the first change, however many steps ask for a
    // reset.
    if (!std::exchange(heldBack.reset, true))
        emit q.aboutToReset();
}

MemoryTable::BatchUpdate::BatchUpdate(MemoryTable &table) : m_table(table)
{
    ++table.d->batchDepth;
}

MemoryTable::BatchUpdate::~BatchUpdate()
{
    // Only the outermost batch announces anything.
    if (--m_table.d->batchDepth > 0)
        return;
    // The flags are cleared before the signals go out, so that a slot that starts a batch of its
    // own finds none left over.
    const Private::HeldBack held = std::exchange(m_table.d->heldBack, {});
    if (held.reset)
        emit m_table.reset();
    else if (held.values && !m_table.isEmpty())
        emit m_table.rowsChanged(0, m_table.rowCount() - 1);
    // Sent after the reset, so that views have the new rows when they learn the position, which a
    // reset may have changed.
    if (held.reset || held.current)
        emit m_table.currentChanged(m_table.currentIndex());
}

MemoryTable::SilentUpdate::SilentUpdate(MemoryTable &table) : m_batch(table), m_table(table)
{
    ++table.d->silentDepth;
}

MemoryTable::SilentUpdate::~SilentUpdate()
{
    // m_batch is destroyed after this body, so its signals go out once the silence is lifted.
    --m_table.d->silentDepth;
}

} // namespace quvex
