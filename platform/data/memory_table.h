#pragma once

#include "platform/data/data_row.h"

#include <QObject>

#include <functional>
#include <memory>

namespace quvex {

struct SortKey
{
    int field = 0;
    bool descending = false;
};

/// One entry of the change log. The value lists are in field order.
struct RowChange
{
    enum Kind : quint8 { Inserted, Modified, Deleted };
    Kind kind = Modified;
    QVariantList oldValues; ///< As loaded; empty for an inserted row.
    QVariantList newValues; ///< Empty for a deleted row.
};

/// Typed rows in memory, with a cursor: what every grid, report and remote dataset stands on.
///
///     for (DataRow line : lines)
///         line.set("Amount", line.number("Weight") * line.number("Price"));
///     if (lines.locate("Id", id))
///         title = lines.text("SteelCode");
///
/// Counts, indexes and iteration are those of the visible rows: the ones that pass the filter, in sort order.
class MemoryTable : public QObject, public std::enable_shared_from_this<MemoryTable>
{
    Q_OBJECT

public:
    enum class State { Closed, Browsing, Editing, Inserting };
    using RowPredicate = std::function<bool(const DataRow &)>;

    /// The owner's handlers. They are plain functions, not signals, so that one may refuse by throwing.
    struct Events
    {
        std::function<void(DataRow)> onNewRow;     ///< Gives an appended or inserted row its defaults.
        std::function<void(DataRow)> onCalcFields; ///< After loading and before each post; its writes raise no events.
        std::function<void(DataRow, const QString &field)> onFieldChanged;
        std::function<void(DataRow)> beforeEdit, beforePost, afterPost, beforeDelete;
        std::function<void()> afterDelete;
        std::function<void()> afterScroll; ///< The cursor stands on another row, or the table was loaded.
    };
    Events events;

    explicit MemoryTable(QObject *parent = nullptr);
    /// An open, empty table.
    explicit MemoryTable(const Fields &fields, QObject *parent = nullptr);
    ~MemoryTable() override;

    // Structure

    /// Opens the table with these fields and no rows. A repeated name gets the suffix "_1", "_2", ...
    void create(const Fields &fields);
    /// Opens the table over ready-made columns of equal length, one for each field.
    void load(const Fields &fields, std::vector<DataColumn> columns);
    /// Opens the table as a copy of the fields and visible rows of `source`.
    void copyFrom(const MemoryTable &source);
    /// Keeps the fields, and takes the visible rows of `source` in place of its own, each as appendCopy() would copy it
    /// during a silent update, but a column at a time. Fails, and leaves the table as it was, where a value does not
    /// fit.
    void refill(const MemoryTable &source);
    /// Adds a column of NULLs to the open table.
    void addField(const Field &field);
    /// Declares a client-side column that is added whenever the table is loaded (a tick, or one for onCalcFields).
    void addCalculatedField(Field field);
    /// Drops the fields, the rows and the change log. Sort order and filter stay for the next load.
    void close();
    /// Drops the rows and the change log.
    void clear();
    bool isOpen() const { return state() != State::Closed; }
    State state() const;
    /// Changes whenever the table is closed, emptied or loaded anew.
    int generation() const;

    const Fields &fields() const;
    int fieldCount() const { return int(fields().size()); }
    /// -1 when there is no such field.
    int fieldIndex(FieldKey field) const;
    /// The positions of the named fields; an unknown one throws. Rows read by a list of names, one row after
    /// another, have the names looked up once while the list is the same.
    const std::vector<int> &fieldIndexes(const QStringList &names) const;
    bool hasField(FieldKey field) const { return fieldIndex(field) >= 0; }
    const Field &field(FieldKey field) const;
    void setFieldLabel(FieldKey field, const QString &label, int tag = 0);

    // Rows, without the cursor

    int rowCount() const { return int(rowIds().size()); }
    bool isEmpty() const { return rowIds().empty(); }
    /// No row when `index` is out of range.
    DataRow row(int index) const;
    DataRow rowById(RowId id) const;
    /// -1 when the row is not visible.
    int indexOf(RowId id) const;
    /// The first row with these values, or no row. Values are converted to the field's type; text ignores case.
    DataRow find(FieldKey field, const QVariant &value) const;
    DataRow find(const NamedValues &values) const;
    /// The rows (that satisfy `test`).
    std::vector<DataRow> rows(const RowPredicate &test = {}) const;
    /// The rows whose flag field is set.
    std::vector<DataRow> ticked(FieldKey field) const;
    double sum(FieldKey field) const;
    QVariantList columnValues(FieldKey field) const;

    /// Walks the rows that were visible when the loop began, so the loop may write, add and remove rows.
    class Iterator
    {
    public:
        using value_type = DataRow;
        using difference_type = int;

        Iterator() = default;
        explicit Iterator(const MemoryTable &table);
        DataRow operator*() const { return m_row; }
        Iterator &operator++();
        Iterator operator++(int) { return std::exchange(*this, ++Iterator(*this)); }
        bool operator==(const Iterator &other) const { return m_row == other.m_row; }

    private:
        std::shared_ptr<const std::vector<RowId>> m_ids;
        size_t m_next = 0;
        DataRow m_row;
    };
    Iterator begin() const { return Iterator(*this); }
    Iterator end() const { return {}; }

    // Whole columns, for views: `for (RowId id : table.rowIds()) total += column.number(id);`

    const std::vector<RowId> &rowIds() const;
    const DataColumn &column(FieldKey field) const;
    /// Orders `ids` by `keys`, keeping the order of equal rows. The table itself does not change.
    void sortRowIds(std::vector<RowId> &ids, const std::vector<SortKey> &keys) const;

    // The cursor. Moving it posts a pending edit. It stands on a row whenever there is one.

    DataRow current() const { return row(currentIndex()); }
    int currentIndex() const;
    /// Stops at the first or last row.
    void setCurrentIndex(int index);
    /// False, and no move, when `row` is not visible.
    bool setCurrent(const DataRow &row);
    void first() { setCurrentIndex(0); }
    void last() { setCurrentIndex(rowCount() - 1); }
    /// False, and no move, at the end.
    bool next() { return setCurrent(row(currentIndex() + 1)); }
    bool prior() { return setCurrent(row(currentIndex() - 1)); }
    bool locate(FieldKey field, const QVariant &value) { return setCurrent(find(field, value)); }
    bool locate(const NamedValues &values) { return setCurrent(find(values)); }

    // The fields of the current row, as DataRow reads and writes them.

    QVariant value(FieldKey field) const { return current().value(field); }
    bool isNull(FieldKey field) const { return current().isNull(field); }
    QString text(FieldKey field) const { return current().text(field); }
    int integer(FieldKey field) const { return current().integer(field); }
    qint64 id(FieldKey field = "Id") const { return current().id(field); }
    double number(FieldKey field) const { return current().number(field); }
    bool flag(FieldKey field) const { return current().flag(field); }
    QDate date(FieldKey field) const { return current().date(field); }
    QDateTime dateTime(FieldKey field) const { return current().dateTime(field); }
    QByteArray bytes(FieldKey field) const { return current().bytes(field); }
    void set(FieldKey field, const QVariant &value) { current().set(field, value); }
    void set(const NamedValues &values) { current().set(values); }

    // Editing. Values show at once; post() makes them final and moves the row to its place in the order.

    /// Adds a posted row and makes it current.
    DataRow append(const NamedValues &values);
    /// The same with the values of every field that `source` has too.
    DataRow appendCopy(const DataRow &source);
    /// Starts a new current row at the end, or before the row at `index`; post() or cancel() follows.
    DataRow append();
    DataRow insert(int index);
    void edit();
    /// Does nothing unless a row is being edited or inserted; the same holds for cancel().
    void post();
    void cancel();
    bool isEditing() const { return state() == State::Editing || state() == State::Inserting; }
    /// When the current row goes, the next one becomes current, else the last.
    void remove(const DataRow &row);
    void removeCurrent() { remove(current()); }
    /// Returns how many rows went.
    int removeIf(const RowPredicate &test);
    /// Moves a row of an unsorted table to the place of another.
    void moveRow(int from, int to);

    // Order and filter; both are kept up as rows are posted.

    /// Field names separated by ";", each with ":D" for descending. Empty for the order of loading and insertion.
    void setSort(const QString &fieldNames);
    QString sort() const;
    /// An empty function shows every row.
    void setFilter(RowPredicate accepts);

    // The change log, kept only while cached updates are on. Calculated fields do not count as changes.

    void setCachedUpdates(bool on);
    int changeCount() const;
    std::vector<RowChange> changes() const;
    /// The value as it was loaded or last committed.
    QVariant oldValue(const DataRow &row, FieldKey field) const;
    void commitChanges();
    void cancelChanges();

    /// While it lives, views hear nothing; afterwards they hear of all changes at once. Events still run.
    class [[nodiscard]] BatchUpdate
    {
    public:
        explicit BatchUpdate(MemoryTable &table);
        ~BatchUpdate();
        Q_DISABLE_COPY_MOVE(BatchUpdate)

    private:
        MemoryTable &m_table;
    };
    BatchUpdate batchUpdate() { return BatchUpdate(*this); }

    /// A batch update during which no event runs and nothing enters the change log.
    class [[nodiscard]] SilentUpdate
    {
    public:
        explicit SilentUpdate(MemoryTable &table);
        ~SilentUpdate();
        Q_DISABLE_COPY_MOVE(SilentUpdate)

    private:
        BatchUpdate m_batch;
        MemoryTable &m_table;
    };
    SilentUpdate silentUpdate() { return SilentUpdate(*this); }

signals:
    /// Anything may change between these two: fields, rows, order. DataRow ids survive unless generation() changed.
    void aboutToReset();
    void reset();
    void rowAboutToBeInserted(int index);
    void rowInserted(int index);
    void rowAboutToBeRemoved(int index);
    void rowRemoved(int index);
    /// Values changed in the rows from `first` to `last`.
    void rowsChanged(int first, int last);
    /// The cursor stands on another row or index (-1 for none). Also follows every reset.
    void currentChanged(int index);
    void stateChanged();

protected:
    /// Runs after a post or a removal and its events, except during a silent update.
    virtual void changePosted() {}

private:
    friend class DataRow;
    struct Private;
    int requireField(FieldKey field) const;

    std::unique_ptr<Private> d;
};

} // namespace quvex
