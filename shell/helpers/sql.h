#pragma once

#include "middleware/comp/rf_dataset.h"
#include "platform/data/value.h"
#include "shell/helpers/sql_text.h"

/// What a store talks to the database with, on the data module's connection. Every call waits for the server, every
/// write is one transaction, and a failure is thrown unless the function's name says otherwise. See docs/data.md.
namespace quvex {

/// The result of a query: `for (const DataRow &line : query(...))`. A row keeps the result alive.
class Rows
{
public:
    explicit Rows(std::shared_ptr<MemoryTable> table) : m_table(std::move(table)) {}

    MemoryTable::Iterator begin() const { return m_table->begin(); }
    MemoryTable::Iterator end() const { return m_table->end(); }
    int size() const { return m_table->rowCount(); }
    bool isEmpty() const { return m_table->isEmpty(); }
    /// No row when `index` is out of range.
    DataRow operator[](int index) const { return m_table->row(index); }

    /// For sums, searches, reports and grids.
    MemoryTable &table() const { return *m_table; }
    MemoryTable *operator->() const { return m_table.get(); }

private:
    std::shared_ptr<MemoryTable> m_table;
};

// Reading

Rows query(const Sql &sql, const NamedValues &values = {});
/// The first row. Without one it is false and reads as NULL: `if (const DataRow head = queryRow(...))`.
DataRow queryRow(const Sql &sql, const NamedValues &values = {});
/// Several queries in one call to the server, their results in the same order.
std::vector<Rows> queryAll(const std::vector<Sql> &queries);
/// The first field of the first row: NULL, "" or 0 when there is no row.
QVariant queryValue(const Sql &sql, const NamedValues &values = {});
QString QueryScalar(const Sql &sql, const NamedValues &values = {});
qint64 queryInteger(const Sql &sql, const NamedValues &values = {});
double queryNumber(const Sql &sql, const NamedValues &values = {});
/// The first field of every row.
QStringList queryTexts(const Sql &sql, const NamedValues &values = {});
bool QueryHasRows(const Sql &sql, const NamedValues &values = {});
/// An open dataset; none, and no message, when the query fails.
std::unique_ptr<TRFDataSet> OpenQuery(const Sql &sql, const NamedValues &values = {});

// Writing

/// Returns the number of rows changed.
int execute(const Sql &sql, const NamedValues &values = {});
/// Runs an INSERT and returns the new row's identity.
qint64 executeInsert(const Sql &sql, const NamedValues &values = {});
/// `insertRow("BS_Bank_List", created({{"BankName", name}}))` returns the new row's identity.
qint64 insertRow(const QString &table, const NamedValues &values);
/// False when no row has that Id.
bool updateRow(const QString &table, qint64 id, const NamedValues &values);
bool deleteRow(const QString &table, qint64 id);
/// Shows a failure, with the statement, in the window "错误信息" and returns false.
bool ExecSqlOrShowError(const Sql &sql, const NamedValues &values = {});

/// Several statements that succeed or fail together.
///
///     SqlBatch batch;
///     const Sql headId = batch.insertRow("PO_Head", created(head));
///     batch.insertRows("PO_Line", lines, {{"HeadId", headId}});
///     return batch.runReturning(headId);
class SqlBatch
{
public:
    SqlBatch &add(const Sql &sql, const NamedValues &values = {});
    /// Returns the new row's identity as a value for the statements that follow.
    Sql insertRow(const QString &table, const NamedValues &values);
    /// Each row also gets `common`. No rows, no statement.
    SqlBatch &insertRows(const QString &table, const std::vector<NamedValues> &rows, const NamedValues &common = {});
    SqlBatch &updateRow(const QString &table, qint64 id, const NamedValues &values);
    SqlBatch &deleteRow(const QString &table, qint64 id);

    /// Unless the condition holds at this point, the whole batch is undone and fails with `refusal`. This closes the
    /// gap between a window's check and its write, in which another user may have been quicker.
    SqlBatch &require(const Sql &condition, const QString &refusal);
    /// The same unless the statement before changed a row.
    SqlBatch &requireChange(const QString &refusal);

    bool isEmpty() const { return m_statements.isEmpty(); }
    /// The whole batch, as for ExecSqlOrShowError().
    operator Sql() const;
    /// Returns the number of rows changed. An empty batch makes no call.
    int run() const;
    /// Returns what `integer` (an identity from insertRow(), or any expression) is at the end.
    qint64 runReturning(const Sql &integer) const;

    struct Outcome
    {
        qint64 value;
        std::vector<Rows> reads; ///< In the order of the reads.
    };
    /// As runReturning(), and then `reads` of what the batch wrote, in the same call and transaction: a read that
    /// fails undoes the batch as well, so that nothing is stored that the user does not see stored.
    Outcome runReturning(const Sql &integer, const std::vector<Sql> &reads) const;

private:
    QList<Sql> m_statements;
};

// Stored procedures

/// The output parameters of a call, by name with or without "@".
class ProcedureResult
{
public:
    explicit ProcedureResult(Parameters parameters) : m_parameters(std::move(parameters)) {}

    QVariant value(const QString &name) const { return m_parameters.byName(name).value; }
    QString text(const QString &name) const { return asText(value(name)); }
    qint64 id(const QString &name) const { return asInteger(value(name)); }
    int integer(const QString &name) const { return int(id(name)); }
    double number(const QString &name) const { return asNumber(value(name)); }
    bool flag(const QString &name) const { return asFlag(value(name)); }

    /// A procedure refuses by setting @RInt to something other than 0, and says why in @RValue.
    int code() const { return integer("RInt"); }
    QString message() const { return text("RValue"); }
    bool refused() const { return code() != 0; }
    /// Shows a refusal as a warning. True when there was one.
    bool showRefusal(const QString &caption = "提示") const;
    /// Shows a refusal as a warning and ends the running command: `callProcedure(...).orRefuse().text("BillNo")`.
    ProcedureResult orRefuse(const QString &caption = "提示") const;

private:
    Parameters m_parameters;
};

/// Arguments are named with or without "@". Inputs left out take their default; outputs start as 0 or "".
ProcedureResult callProcedure(const QString &name, const NamedValues &arguments = {});
/// `arguments` and the session's @EmpId and @EmpName.
NamedValues byMe(const NamedValues &arguments = {});
/// Writes rows into a hand-over table under a new GUID (column Guid), and returns it for a procedure's @Guid.
QString handOver(const QString &table, const std::vector<NamedValues> &rows, const NamedValues &common = {});
QString GetNextBillNo(const QString &billType, const QString &billName, const QString &prefix, bool addDay,
                      bool connector);

// The datasets of windows

/// Binds `dataSet` to the data module's connection and gives it the statement with its parameters; it is then closed.
void setStatement(TRFDataSet &dataSet, const Sql &sql, const NamedValues &values = {});

/// A dataset on the data module's connection, for a grid or a report: `DataSet dsList{"dsList"};`.
class DataSet : public TRFDataSet
{
public:
    explicit DataSet(const QString &name = {}, QObject *owner = nullptr);

    void open(const Sql &sql, const NamedValues &values = {});
    /// Runs the query again and returns to the row with the same key, or else to the same place.
    void reload(const QString &keyField = "Id");
    /// Takes the current row anew from the first row of `sql`, or removes it when there is none.
    void refreshRow(const Sql &sql, const NamedValues &values = {});
    /// Appends the first row of `sql` as the current row. An empty list runs its own query again instead.
    void refreshNewRow(const Sql &sql, const NamedValues &values = {});

private:
    void setRowStatement(const Sql &sql);
};

} // namespace quvex
