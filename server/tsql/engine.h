#pragma once

// The whole interface of the T-SQL engine. The dialect is described in docs/tsql.md.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace quvex::tsql {

/// Everything the engine refuses, and every THROW of a script.
class SqlError : public std::runtime_error
{
public:
    /// The number of errors that the engine raises itself; THROW uses 50000 and above.
    static constexpr int EngineError = 1;
    /// Of a number that is too large for its type.
    static constexpr int Overflow = 8115;

    explicit SqlError(const std::string &text, int line = 0, int number = EngineError);

    /// The text for the user: a THROW's own text as it stands, else the text followed by routine and line.
    QString message() const;
    int number() const { return m_number; }
    int line() const { return m_line; }
    const std::string &routine() const { return m_routine; }

    /// Records where the error happened. The innermost place is kept.
    void locate(int line, std::string_view routine = {});

private:
    int m_line;
    int m_number;
    std::string m_routine;
};

enum class DataType { Bit, Int, BigInt, Decimal, Float, DateTime, Text, Binary };

struct Column
{
    QString name; ///< As declared or aliased; empty for an unnamed expression.
    DataType type = DataType::Int;
    int length = 0;    ///< Characters of a text or bytes of a binary; 0 when unlimited or unknown.
    int precision = 0; ///< Digits of a decimal.
    int scale = 0;     ///< Digits of a decimal after the point.
    bool dateOnly = false;
    bool nullable = true;
    bool identity = false;
    bool computed = false;
    QString sourceTable; ///< Empty unless the column is read straight from a table.
    QString sourceColumn;
};

/// One value of a result row. Its column's type says which member holds it.
struct Cell
{
    bool isNull = true;
    qint64 integer = 0;     ///< Bit, Int, BigInt; DateTime as wall-clock milliseconds since 1970-01-01 00:00.
    double real = 0;        ///< Float; Decimal, rounded to its scale.
    std::string_view bytes; ///< Text as UTF-8; Binary. Valid only during ResultSink::row().
};

/// The local date-time of a DateTime cell's `integer`.
QDateTime toDateTime(qint64 wallClockMilliseconds);
/// Invalid for NULL, else bool, int, qint64, double, QDateTime, QString or QByteArray.
QVariant toVariant(const Cell &cell, const Column &column);
/// "NULL", bits as 0 or 1, decimals with their scale, date-times as yyyy-MM-dd HH:mm:ss, binaries as 0x….
QString toDisplayText(const Cell &cell, const Column &column);

/// Receives result sets while they are read. An exception thrown here ends the batch and passes through.
class ResultSink
{
public:
    virtual ~ResultSink() = default;
    virtual void beginResult(const std::vector<Column> &columns) = 0;
    virtual void row(std::span<const Cell> cells) = 0;
    virtual void endResult() {}
};

struct ResultSet
{
    std::vector<Column> columns;
    QList<QVariantList> rows;
};

/// Keeps the result sets as loose values; for small results.
class ResultCollector final : public ResultSink
{
public:
    void beginResult(const std::vector<Column> &columns) override;
    void row(std::span<const Cell> cells) override;

    std::vector<ResultSet> results;
};

/// Rows that a batch reads as a table, given as a parameter that stands where a table would:
/// `INSERT INTO T (A, B) SELECT A, B FROM :rows`. A column has a type that holds all its values (the wider of two
/// numbers or dates; a text among numbers is read as a number), and a column of NULLs is text.
struct HostRows
{
    QStringList columns;
    std::vector<QVariantList> rows; ///< Each has a value for every column.

    /// Many rows come typed instead: the type of each column (not Decimal), and the cells row after row. The bytes
    /// of texts (UTF-8) and binaries lie in `bytes`. A column of NULLs is text here too.
    std::vector<DataType> types = {};
    std::vector<Cell> cells = {};
    QByteArray bytes = {};

    bool isTyped() const { return !types.empty(); }
    std::size_t rowCount() const { return isTyped() ? cells.size() / types.size() : rows.size(); }
};

/// The value of a ":name" in a batch, or the argument of a procedure. Names ignore case and a leading ":" or "@".
struct SqlParameter
{
    QString name;
    QVariant value;        ///< Invalid or null for NULL. Replaced when the batch or procedure assigns it.
    bool assigned = false; ///< Set by the engine when it replaced `value`.
    std::shared_ptr<const HostRows> rows =
        {}; ///< In place of a value, for a parameter of a batch that is read as a table.
};
using SqlParameters = std::vector<SqlParameter>;

struct ProcedureParameter
{
    Column column; ///< Its name has the leading "@".
    bool isOutput = false;
    bool hasDefault = false;
};

struct Outcome
{
    qint64 rowsAffected = 0; ///< Inserted, updated and deleted rows, without those of triggers and table variables.
    int returnValue = 0;     ///< Of a procedure.
};

/// A piece of a script between GO lines.
struct ScriptBatch
{
    QString text;
    int firstLine = 1;
};

/// Splits at lines that hold only GO (outside texts and comments) and drops empty pieces.
QList<ScriptBatch> splitScript(const QString &script);

/// The ":name" parameters of a batch, without the colon, each once, in order of appearance.
QStringList parameterNames(const QString &batch);

/// A scalar function written in C++. It may be called from several threads at once.
struct NativeFunction
{
    QString name;                     ///< Called with or without "dbo.".
    std::vector<DataType> parameters; ///< Arguments are converted to these; NULL arrives as an invalid value.
    DataType result = DataType::Text;
    std::function<QVariant(const QVariantList &)> call;
};

class SharedState;
class Connection;

/// One account set: its file and its queue of writers. Thread-safe; must outlive its sessions.
///
/// Procedures, functions, views and triggers ("routines") are kept in the file like tables. CREATE replaces a routine,
/// and names inside one are resolved when it runs, so they can be loaded again at each start, in any order.
class Database
{
public:
    /// Opens the file, creating it when it is missing.
    explicit Database(const QString &filePath);
    ~Database();

    /// How long one batch or procedure call may run, its wait for other writers included. 60 s at first.
    void setTimeLimit(std::chrono::milliseconds limit);
    /// Replaces the clock of GETDATE(). Call it before sessions are at work.
    void setClock(std::function<QDateTime()> clock);
    void registerFunction(NativeFunction function);

    /// Writes a consistent copy to a new file while others go on reading and writing.
    void backupTo(const QString &filePath) const;
    /// Copies the file byte for byte, once what its log holds is written into it. Refuses while others use it.
    void copyTo(const QString &filePath) const;

private:
    friend class Session;
    std::unique_ptr<SharedState> m_shared;
};

/// A connection with its caches of compiled statements. Keep one per worker: only one thread may use it at a time.
/// Every function throws SqlError, and none leaves a transaction open.
class Session
{
public:
    enum class Mode {
        AutoCommit, ///< Each statement stands alone, unless the batch says BEGIN TRANSACTION.
        Atomic      ///< The whole batch is one transaction. One that only reads does not wait for writers.
    };

    explicit Session(Database &database);
    ~Session();

    /// With `asOneCall`, everything that the session runs from now on shares the time limit of one batch, however many
    /// batches and procedures that is: a host's call that runs a batch for each place of a parameter array has no more
    /// time than one. Without, each has its own again.
    void limitTimeFromNow(bool asOneCall);

    /// Runs one batch. Result sets go to `sink` or nowhere. Lines in errors count from `firstLine`.
    Outcome execute(const QString &batch, SqlParameters &parameters, ResultSink *sink = nullptr,
                    Mode mode = Mode::AutoCommit, int firstLine = 1);
    /// Runs each batch of a script with GO lines.
    void executeScript(const QString &script, ResultSink *sink = nullptr);
    /// The first result set of a batch.
    ResultSet query(const QString &batch, SqlParameters parameters = {});

    /// Runs `work`, and all it does through this session, as one transaction; an exception undoes it and passes on.
    void transaction(const std::function<void()> &work);

    /// Calls a procedure as one transaction. Arguments are matched by name and converted to the declared types; those
    /// left out take their default. OUTPUT parameters are written back, and appended when they were left out.
    /// `prepare`, if given, first learns the declared parameters and fills `arguments`, in the same request.
    Outcome call(const QString &procedure, SqlParameters &arguments, ResultSink *sink = nullptr,
                 const std::function<void(const std::vector<ProcedureParameter> &declared)> &prepare = {});
    std::vector<ProcedureParameter> procedureParameters(const QString &procedure);

    /// Compiles every statement of every routine without running it; one text per routine that is at fault.
    QStringList checkRoutines();

    QStringList tableNames();
    /// Of a table or a view.
    std::vector<Column> columns(const QString &table);
    QStringList keyColumns(const QString &table);

    /// A number kept in the file for the host, 0 at first: the version of its tables.
    int schemaVersion();
    void setSchemaVersion(int version);

private:
    std::unique_ptr<Connection> m_connection;
};

} // namespace quvex::tsql
