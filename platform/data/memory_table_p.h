#pragma once

#include "platform/data/memory_table.h"

#include <array>
#include <map>
#include <optional>
#include <unordered_map>

namespace quvex {

struct MemoryTable::Private
{
    using FieldValues = std::vector<std::pair<int, QVariant>>;

    /// What it takes to undo the changes of one row: an open edit, or an entry of the change log.
    struct Undo
    {
        bool inserted = false;
        std::map<int, QVariant> oldValues = {};
    };
    struct LogEntry : Undo
    {
        int sequence = 0;
    };

    /// What views have not heard yet because a batch update is running.
    struct HeldBack
    {
        bool reset = false;
        bool values = false;
        bool current = false;
    };

    explicit Private(MemoryTable &table) : q(table) {}

    template <class Handler, class... Arguments>
    void fire(const Handler &handler, const Arguments &...arguments) const
    {
        if (handler && silentDepth == 0)
            handler(arguments...);
    }

    // memory_table.cpp
    void beginReset();
    void dropRows();
    void announceValues(RowId id);
    void announceCurrent();
    void moveCursor(RowId id);

    // memory_table_order.cpp
    std::vector<SortKey> sortKeys() const;
    bool accepts(RowId id) const;
    void reindex(int from = 0);
    void rebuildView();
    void show(RowId id, int index);
    void hide(RowId id);
    void place(RowId id, const Undo &edit);

    // memory_table_editing.cpp
    RowId startInsert(int index);
    DataRow appendPosted(const std::function<void(const DataRow &)> &fill);
    void write(const DataRow &row, const FieldValues &values);
    void store(RowId id, int field, const QVariant &value);
    void calculate(RowId id);
    void post(RowId id);
    void rollBack(RowId id);
    void discard(RowId id);
    void endEdit(RowId id);
    void logChange(RowId id, const Undo &edit);
    void logRemoval(RowId id);
    void afterRemoval(bool scrolled);
    QVariantList rowValues(RowId id) const;

    /// Which field of this table each field of another fills when a row is copied, by position; -1 for none. It is kept
    /// for the next row, while the fields of both have the same names. The lists are kept too: while they share their
    /// data with the tables', the names need no comparing.
    struct CopyPlan
    {
        Fields from;
        Fields to;
        std::vector<int> targets;
    };
    const CopyPlan &copyPlan(const Fields &from);

    MemoryTable &q;
    bool open = false;
    int generation = 0;
    Fields fields;
    Fields calculatedFields;
    CopyPlan lastCopy;
    std::vector<DataColumn> columns;

    std::vector<bool> alive;    ///< By RowId. A removed row keeps its cells, for the change log.
    std::vector<RowId> natural; ///< Every row in the order of loading and insertion, the removed ones too.
    std::vector<RowId> view;
    std::vector<int> indexes; ///< By RowId: the place in `view`, or -1.
    QString sort;
    RowPredicate filter;

    RowId current = -1;
    RowId currentBeforeInsert = -1;
    RowId edited = -1;           ///< The current row, between edit() or append() and post() or cancel().
    std::map<RowId, Undo> edits; ///< That row, and the rows in the middle of a DataRow::set().
    bool calculating = false;
    /// A row appended while events are off, and not yet written: its cells need neither events nor an undo.
    bool isFreshSilentInsert(RowId id) const
    {
        const auto edit = edits.find(id);
        return silentDepth > 0 && !calculating && edit != edits.end() && edit->second.inserted
               && edit->second.oldValues.empty();
    }

    bool cachedUpdates = false;
    std::map<RowId, LogEntry> log;
    int logSequence = 0;

    int batchDepth = 0;
    int silentDepth = 0;
    HeldBack heldBack;

    /// The fields by FieldKey::foldedHash() of their names, made when first asked for after the fields changed.
    const std::unordered_multimap<size_t, int> &fieldsByName();
    std::optional<std::unordered_multimap<size_t, int>> fieldIndex;
    /// The last list given to fieldIndexes(), kept with its data so that the same list is known by its address.
    QStringList namedFields;
    std::vector<int> namedIndexes;
    /// Names found lately, by where their characters lie: most are literals of the code, or another table's names.
    struct RecentField
    {
        const void *characters = nullptr;
        qsizetype size = 0;
        int index = -1;
    };
    std::array<RecentField, 64> recentFields{};
    RecentField &recentField(QAnyStringView name)
    {
        return recentFields[(reinterpret_cast<quintptr>(name.data()) >> 3) % recentFields.size()];
    }
    void fieldsChanged()
    {
        fieldIndex.reset();
        namedFields.clear();
        recentFields.fill({});
    }
};

} // namespace quvex
