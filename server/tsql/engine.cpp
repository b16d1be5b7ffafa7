// Database and Session, the interface of engine.h: starting a batch or a procedure, its host parameters and rows, and
// its outcome.

#include "server/tsql/engine.h"

#include "server/tsql/interpreter.h"
#include "server/tsql/parser.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace quvex::tsql {

namespace {

using Access = Transactions::Access;

/// Without its ":" or "@", in upper case.
std::string parameterKey(std::string_view name)
{
    // The two tests add up to 0 or 1, so at most one sign is removed. ":id" and "@ID" both give
    // "ID", which is how a host's parameter finds the variable of a batch or procedure.
    return upperCase(name.substr(name.starts_with(':') || name.starts_with('@')));
}

/// Begins a request of the host: its time starts to run, and it sees the current definitions. A request that is one
/// transaction reads them in it, so that they are of the same moment as its data and the file is locked once.
void start(Connection &connection, ResultSink *sink = nullptr, bool asOneTransaction = false)
{
    // The frame is set while a batch runs, so a host callback that uses the same session again
    // ends here, before it can overwrite the running batch's state.
    if (connection.state.frame)
        fail("A session cannot be used while it is running a batch");
    const auto now = std::chrono::steady_clock::now();
    // A deadline set for a whole call takes precedence over the limit of a single request. If it
    // has already passed, the request fails before it touches the database.
    const Deadline deadline = connection.callDeadline.value_or(now + connection.shared.timeLimit.load());
    if (now > deadline)
        failTimeLimit();
    connection.sqlite.setDeadline(deadline);
    connection.transactions.checkAlive();
    // An early transaction left from the previous request must end before a new one begins, and
    // the new one must begin before the catalog is refreshed, or definitions and data could be of
    // different moments.
    connection.transactions.endEarly();
    if (asOneTransaction)
        connection.transactions.beginEarly();
    connection.catalog.refresh();
    // Clears what the last request left, such as its row counts, so the sink has to be set after
    // this.
    connection.state = {};
    connection.state.sink = sink;
    // The next request may be another client's.
    if (!connection.transactions.isOpen())
        connection.lastIdentity = {};
}

// Runs a prepared frame and settles its transaction. An atomic request, or one inside an open
// transaction, gets a scope around the whole program; with AutoCommit and no open transaction
// there is none here, and each statement settles its own work.
Outcome runToEnd(Frame &frame, Session::Mode mode)
{
    Connection &connection = frame.connection;
    std::optional<Transactions::Scope> scope;
    if (mode == Session::Mode::Atomic || connection.transactions.isOpen()) {
        const Access access = connection.mayWrite(frame.program) ? Access::Write : Access::Read;
        // Asked before the scope is opened, because opening it for writing gives up the early read
        // and the answer would be lost.
        const bool givesUpRead = access == Access::Write && connection.transactions.isEarlyRead();
        scope.emplace(connection.transactions, access);
        // Writing takes a transaction of its own, and definitions may have changed since the request began.
        if (givesUpRead)
            connection.catalog.refresh();
    }
    // Declared after the scope, so it runs before the scope's destructor: on every way out,
    // transactions that the script began are abandoned first.
    const auto leaveNothingOpen = qScopeGuard([&] { connection.transactions.abandonScript(); });
    connection.run(frame);
    // Thrown before the commit below, so that an enclosing scope is not committed either.
    if (connection.transactions.scriptCount() > 0)
        fail("A BEGIN TRANSACTION was left without COMMIT, and has been rolled back");
    if (scope)
        scope->commit();
    return {connection.state.rowsAffected, int(frame.result.integer())};
}

// The value is given back in the type that the program declares for the slot, which may differ
// from the type the host passed in.
void writeBack(SqlParameter &parameter, const Frame &frame, int slot)
{
    parameter.value = toVariant(frame.values[slot], frame.program.types[slot]);
    parameter.assigned = true;
}

/// The columns of a row set, each of a type that holds all its values: the wider of two numbers or dates, and the
/// other kind where a text meets one, so that a number given as text is read as one. A column of NULLs is text.
SqlValue valueOf(const Cell &cell, DataType type)
{
    if (cell.isNull)
        return {};
    // Floats and date-times pass the same range checks as in fromVariant(), so both ways of
    // passing rows accept the same values.
    switch (type) {
    case DataType::Float:
        return SqlValue::ofReal(checkedReal(cell.real));
    case DataType::DateTime:
        return SqlValue::ofInteger(checkedMoment(double(cell.integer)));
    case DataType::Text:
        return SqlValue::ofText(std::string(cell.bytes));
    case DataType::Binary:
        return SqlValue::ofBinary(std::string(cell.bytes));
    case DataType::Decimal:
        fail("A typed row set has no decimal columns");
    default:
        return SqlValue::ofInteger(cell.integer);
    }
}

// The cells lie row after row in one flat list, so that the cell of row r and column c is at r *
// width + c. With 3 columns, 7 cells are refused because the last row would be incomplete.
ast::TablePtr typedTableOf(const std::string &name, const HostRows &rows)
{
    const std::size_t width = rows.types.size();
    if (qsizetype(width) != rows.columns.size() || rows.cells.size() % width != 0)
        fail("The cells of the parameter " + name + " do not fill rows of its " + std::to_string(rows.columns.size())
             + " columns");
    auto table = std::make_shared<ast::Table>(ast::Table{.name = name});
    for (std::size_t column = 0; column < width; ++column) {
        // The scan stops at the column's first value. A column of nothing but NULLs becomes text,
        // as in tableOf().
        bool hasValue = false;
        for (std::size_t cell = column; cell < rows.cells.size() && !hasValue; cell += width)
            hasValue = !rows.cells[cell].isNull;
        table->columns.push_back({.name = rows.columns[qsizetype(column)].toStdString(),
                                  .type = hasValue ? typeOf(rows.types[column]) : Type::text()});
    }
    return table;
}

ast::TablePtr tableOf(const QString &name, const HostRows &rows)
{
    if (rows.isTyped())
        return typedTableOf(name.toStdString(), rows);
    auto table = std::make_shared<ast::Table>(ast::Table{.name = name.toStdString()});
    // The widths are checked for every row first, because the loop below reads row[column] without
    // a test of its own.
    for (const QVariantList &row : rows.rows) {
        if (row.size() != rows.columns.size())
            fail("A row of the parameter " + table->name + " has " + std::to_string(row.size()) + " values for "
                 + std::to_string(rows.columns.size()) + " columns");
    }
    // Finds a column's type from its values, whatever their order: a text and then 5 give INT, and
    // so do 5 and then a text. A NULL after a text sets the type back to Kind::Null, which does no
    // harm: a later value sets it again, and without one the column ends as text.
    for (qsizetype column = 0; column < rows.columns.size(); ++column) {
        Type type;
        for (const QVariantList &row : rows.rows) {
            const Type given = typeOf(row[column]);
            if (given.kind != type.kind)
                type = type.isText()                               ? given
                       : given.isText() && type.kind != Kind::Null ? type
                                                                   : commonType(type, given);
        }
        table->columns.push_back(
            {.name = rows.columns[column].toStdString(), .type = type.kind == Kind::Null ? Type::text() : type});
    }
    return table;
}

void fillTable(HeldTable &table, const ast::Table &declared, const HostRows &rows)
{
    // Checks the number of values before any row is built.
    checkHeldValues(rows.rowCount(), declared.columns.size());
    // A typed column's values are of its declared type, or NULL.
    for (std::size_t first = 0; rows.isTyped() && first < rows.cells.size(); first += rows.types.size()) {
        Row row;
        row.reserve(rows.types.size());
        for (std::size_t column = 0; column < rows.types.size(); ++column)
            row.push_back(valueOf(rows.cells[first + column], rows.types[column]));
        table.append(std::move(row));
    }
    for (const QVariantList &values : rows.rows) {
        Row row;
        row.reserve(declared.columns.size());
        // A value is converted only where its kind differs from the column's, so '12' in an INT
        // column becomes 12, while 'abc' there makes the request fail before the batch runs.
        for (qsizetype column = 0; column < values.size(); ++column) {
            const Type &type = declared.columns[column].type;
            const Type given = typeOf(values[column]);
            SqlValue value = fromVariant(values[column]);
            row.push_back(given.kind == type.kind || value.isNull() ? std::move(value) : convert(value, given, type));
        }
        table.append(std::move(row));
    }
}

Outcome executeBatch(Connection &connection, const QString &batch, SqlParameters &parameters, Session::Mode mode)
{
    std::unordered_map<std::string, SqlParameter *> byName;
    // The flags are reset before anything can fail, so that none is left over from an earlier run.
    // Of two parameters with the same key the first counts, as emplace() does not replace an
    // entry.
    for (SqlParameter &parameter : parameters) {
        parameter.assigned = false;
        byName.emplace(parameterKey(parameter.name.toStdString()), &parameter);
    }
    std::vector<std::pair<int, SqlParameter *>> used;
    // The callback does two jobs: it tells the type by which a compiled program is chosen, and it
    // notes which slot belongs to which parameter. Parameters that the batch does not mention
    // never get into `used` and are ignored. The noted pointers lead into `parameters`, which must
    // not grow before the values are written back.
    const auto program = connection.batch(batch, {}, [&](const ast::Variable &variable, int slot) {
        const auto found = byName.find(parameterKey(variable.name));
        if (found == byName.end())
            fail("No value was given for the parameter " + variable.name);
        used.emplace_back(slot, found->second);
        const SqlParameter &given = *found->second;
        return given.rows ? HostParameter{Type::text(), tableOf(given.name, *given.rows)}
                          : HostParameter{typeOf(given.value)};
    });

    Frame frame(*program);
    // One flag for each slot, all false at first, so that afterwards the assigned variables can be
    // told from those that merely kept their input.
    frame.assigned.resize(frame.values.size());
    for (const auto &[slot, parameter] : used) {
        if (parameter->rows)
            fillTable(*frame.table(slot), *program->tables[slot], *parameter->rows);
        else
            frame.values[slot] = fromVariant(parameter->value);
    }
    const Outcome outcome = runToEnd(frame, mode);
    // Reached only after success: when the batch throws, the host's values stay as they were.
    // Parameters that the batch did not assign also keep their value and original type.
    for (const auto &[slot, parameter] : used) {
        if (frame.assigned[slot])
            writeBack(*parameter, frame, slot);
    }
    return outcome;
}

// Translates a SELECT * without running it, which works for views as well as tables. The name is
// put in brackets so that one with blanks or a keyword still parses.
std::vector<Column> describeAll(Connection &connection, const std::string &name)
{
    Program program(connection, parseBatch("SELECT * FROM " + enclosed(name, '[', ']')));
    std::vector<Column> columns;
    for (const QueryColumn &field :
         Translator(program).query(*std::get<ast::Read>(program.unit->body[0].node).query).columns)
        columns.push_back(field.describe());
    return columns;
}

// Compiles an object without running it, so that its faults show as exceptions. The name must be
// in the catalog, because the result of find() is used without a test.
void compileWholly(Connection &connection, const std::string &name)
{
    const Catalog::Object object = *connection.catalog.find(name);
    if (object.table) {
        describeAll(connection, name);
        return;
    }
    Program program(connection, object.routine);
    // Set before compileBlock(), so that the whole body is compiled now and not piece by piece as
    // it is run.
    program.compilesEagerly = true;
    compileBlock(program, program.unit->body);
    if (program.unit->query) {
        Translator translator(program);
        translator.bind(translator.query(*program.unit->query).sql);
    }
}

/// "dbo.[Name]" as "Name".
std::string bareName(const QString &name)
{
    // The brackets go first, so that "[dbo].[Name]" also loses its prefix. Another schema's prefix
    // stays: "sales.Orders" is returned unchanged.
    QString bare = name.trimmed().remove('[').remove(']');
    return bare.mid(bare.startsWith("dbo.", Qt::CaseInsensitive) ? 4 : 0).toStdString();
}

QStringList toList(const ast::Names &names)
{
    QStringList list;
    std::ranges::transform(names, std::back_inserter(list), QString::fromStdString);
    return list;
}

std::vector<ProcedureParameter> declaredParameters(const ast::Unit &unit)
{
    // A unit's variables begin with its parameters; the local ones come after them and are left
    // out.
    std::vector<ProcedureParameter> parameters;
    for (const ast::Variable &each : std::span(unit.variables).first(unit.parameterCount))
        parameters.push_back({describeColumn(each.name, each.type), each.output, each.defaultValue != nullptr});
    return parameters;
}

} // namespace

// The path is made absolute at once, because later connections open the file by it and the working
// directory may have changed by then.
Database::Database(const QString &filePath)
    : m_shared(std::make_unique<SharedState>(QFileInfo(filePath).absoluteFilePath().toStdString()))
{
}

Database::~Database() = default;

void Database::setTimeLimit(std::chrono::milliseconds limit)
{
    // Read when a request starts, so that a request already running keeps its old deadline.
    m_shared->timeLimit = limit;
}

void Database::setClock(std::function<QDateTime()> clock)
{
    m_shared->clock = std::move(clock);
}

void Database::registerFunction(NativeFunction function)
{
    m_shared->addFunction(std::move(function));
}

void Database::backupTo(const QString &filePath) const
{
    // VACUUM INTO writes a consistent copy through a connection of its own, so sessions need not
    // stop. SQLite refuses a target that already exists, unless it is an empty file.
    Sqlite(m_shared->filePath)
        .run("VACUUM INTO ?", {SqlValue::ofText(QFileInfo(filePath).absoluteFilePath().toStdString())});
}

void Database::copyTo(const QString &filePath) const
{
    // Moves the write-ahead log into the file and empties it, since a plain copy of the file would
    // miss commits that are still in the log. The first column of the result is 1 if another
    // connection prevented this.
    const std::vector<Row> result = Sqlite(m_shared->filePath).run("PRAGMA wal_checkpoint(TRUNCATE)");
    if (result.at(0)[0].integer() != 0)
        fail("The file " + m_shared->filePath + " is in use");
    // QFile::copy() does not overwrite, so an older copy has to be removed first.
    QFile::remove(filePath);
    if (!QFile::copy(QString::fromStdString(m_shared->filePath), filePath))
        fail("Cannot copy " + m_shared->filePath + " to " + filePath.toStdString());
}

Session::Session(Database &database) : m_connection(std::make_unique<Connection>(*database.m_shared)) {}

Session::~Session() = default;

// With `asOneCall`, all requests that follow share one deadline until this is called again: at a
// limit of 60 seconds, three requests of 25 seconds each would be stopped during the third.
// Without it, each request has its own limit again.
void Session::limitTimeFromNow(bool asOneCall)
{
    m_connection->callDeadline.reset();
    if (asOneCall)
        m_connection->callDeadline = std::chrono::steady_clock::now() + m_connection->shared.timeLimit.load();
}

Outcome Session::execute(const QString &batch, SqlParameters &parameters, ResultSink *sink, Mode mode, int firstLine)
{
    start(*m_connection, sink, mode == Mode::Atomic);
    // Ends the early transaction if it is still open, also when the batch fails to compile or
    // throws.
    const auto endUnused = qScopeGuard([this] { m_connection->transactions.endEarly(); });
    try {
        return executeBatch(*m_connection, batch, parameters, mode);
    } catch (const SqlError &error) {
        if (!error.routine().empty() || error.line() == 0)
            throw;
        throw SqlError(error.what(), error.line() + firstLine - 1, error.number());
    }
}

// The first failing batch ends the script, and what earlier batches committed stays unless a
// surrounding transaction is rolled back. No parameters are passed, so a batch that needs one is
// refused.
void Session::executeScript(const QString &script, ResultSink *sink)
{
    SqlParameters none;
    for (const ScriptBatch &batch : splitScript(script))
        execute(batch.text, none, sink, Mode::AutoCommit, batch.firstLine);
}

// The parameters are taken by value, so the caller does not see what the batch assigns. Of several
// result sets the first is returned, and an empty one if there is none.
ResultSet Session::query(const QString &batch, SqlParameters parameters)
{
    ResultCollector collector;
    execute(batch, parameters, &collector);
    return collector.results.empty() ? ResultSet() : std::move(collector.results.front());
}

// Requests that `work` makes on this session find the transaction open and join it. An exception
// from `work` skips the commit and so undoes them all.
void Session::transaction(const std::function<void()> &work)
{
    start(*m_connection);
    Transactions::Scope scope(m_connection->transactions, Access::Write);
    work();
    scope.commit();
}

Outcome Session::call(const QString &procedure, SqlParameters &arguments, ResultSink *sink,
                      const std::function<void(const std::vector<ProcedureParameter> &declared)> &prepare)
{
    start(*m_connection, sink, true);
    const auto endUnused = qScopeGuard([this] { m_connection->transactions.endEarly(); });
    const auto program = m_connection->routine(bareName(procedure), ast::ObjectKind::Procedure);
    const ast::Unit &unit = *program->unit;
    // Runs before the arguments are read, so that the host can still fill or change them once it
    // knows what is declared.
    if (prepare)
        prepare(declaredParameters(unit));
    Frame frame(*program);
    std::vector<bool> given(unit.parameterCount);
    std::vector<std::size_t> argumentOf(unit.parameterCount);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        SqlParameter &argument = arguments[i];
        const int slot = parameterSlot(unit, parameterKey(argument.name.toStdString()));
        const ast::Variable &parameter = unit.variables[slot];
        // Unlike a plain assignment, this refuses a text that is too long, and the error names the
        // parameter.
        frame.values[slot] =
            convertToStore(fromVariant(argument.value), typeOf(argument.value), parameter.type, parameter.name);
        argument.assigned = false;
        given[slot] = true;
        argumentOf[slot] = i;
    }
    // Parameters that the host left out are settled here, before the procedure starts.
    applyDefaults(frame, given, true);

    const Outcome outcome = runToEnd(frame, Mode::Atomic);
    // Every OUTPUT parameter is written back, even one that the procedure did not assign, and one
    // the host left out is added at the end. Adding can move the list in memory, which is why
    // argumentOf holds positions and not pointers.
    for (int slot = 0; slot < unit.parameterCount; ++slot) {
        if (!unit.variables[slot].output)
            continue;
        if (!given[slot])
            arguments.push_back({QString::fromStdString(unit.variables[slot].name), {}});
        writeBack(given[slot] ? arguments[argumentOf[slot]] : arguments.back(), frame, slot);
    }
    return outcome;
}

std::vector<ProcedureParameter> Session::procedureParameters(const QString &procedure)
{
    start(*m_connection);
    return declaredParameters(*m_connection->routine(bareName(procedure), ast::ObjectKind::Procedure)->unit);
}

// Goes on after a fault, so that one call reports the faults of all objects.
QStringList Session::checkRoutines()
{
    using enum ast::ObjectKind;
    start(*m_connection);
    QStringList faults;
    for (const ast::ObjectKind kind :
         {Table, View, ScalarFunction, InlineFunction, TableFunction, Procedure, Trigger}) {
        for (const std::string &name : m_connection->catalog.names(kind)) {
            try {
                compileWholly(*m_connection, name);
            } catch (SqlError &error) {
                error.locate(1, name);
                faults.append(error.message());
            }
        }
    }
    // A single fault can turn up in the same words more than once.
    faults.removeDuplicates();
    return faults;
}

QStringList Session::tableNames()
{
    start(*m_connection);
    return toList(m_connection->catalog.names(ast::ObjectKind::Table));
}

// Accepts the name of a view as well, since the columns come from a translated SELECT.
std::vector<Column> Session::columns(const QString &table)
{
    start(*m_connection);
    return describeAll(*m_connection, bareName(table));
}

QStringList Session::keyColumns(const QString &table)
{
    start(*m_connection);
    const ast::TablePtr definition = m_connection->catalog.table(bareName(table));
    // A table without a primary key gives an empty list.
    return definition->primaryKey() ? toList(definition->primaryKey()->columns) : QStringList();
}

int Session::schemaVersion()
{
    start(*m_connection);
    // SQLite keeps user_version in the file's header for the application's own use; it is 0 until
    // it is set.
    return int(m_connection->sqlite.run("PRAGMA user_version").at(0)[0].integer());
}

void Session::setSchemaVersion(int version)
{
    transaction([&] { PreparedSql(m_connection->sqlite, "PRAGMA user_version = " + std::to_string(version)).run(); });
}

} // namespace quvex::tsql
