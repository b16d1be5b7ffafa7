/*
 * Answers the remote data calls: queries, statements, stored procedures, change logs and catalogue
 * names. Calls that run SQL or a procedure decode the "Params" stream, work on a session from
 * request.database(), and encode the parameters again afterwards, so that assigned values travel
 * back. Statements pass through BoundParameters and runBatch(), which bind the values of one array
 * place at a time. Procedures pass through callProcedure(), which settles names and defaults once
 * the declaration is known. Change logs are handed to postDelta() inside a transaction.
 * dataFunctions() ties the handlers to the names they are called by.
 */
#include "platform/core/memory_budget.h"
#include "platform/core/numbers.h"
#include "platform/data/dataset_stream.h"
#include "platform/data/parameters.h"
#include "platform/data/value.h"
#include "server/host/delta_poster.h"
#include "server/host/remote_function.h"
#include "server/host/result_streams.h"

#include <QRegularExpression>
#include <QStringEncoder>

namespace quvex::server {

using namespace Qt::StringLiterals;
using Mode = tsql::Session::Mode;

namespace {

// Marks a procedure's result among the parameters. nameByPosition() gives it to an unnamed result,
// and callProcedure() looks for it to store the return value.
constexpr char ReturnValue[] = "@RETURN_VALUE";

/// A decimal arrives as its text; the engine computes with the number.
void readDecimal(QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        // Text that does not parse stays as it is, and so does a value that is not text, such as a
        // null.
        if (const std::optional<double> number = parseNumber(value.toString()))
            value = *number;
    }
}

Parameters parametersIn(const rpc::Record &call)
{
    Parameters parameters;
    ReadParamsFromStream(parameters, call["Params"].toBytes());
    for (Parameter &parameter : parameters) {
        if (parameter.dataType != FieldType::Decimal)
            continue;
        // The single value and the array are both converted, because BoundParameters::at() binds
        // one or the other depending on the array's size.
        readDecimal(parameter.value);
        for (QVariant &value : parameter.arrayValues)
            readDecimal(value);
    }
    return parameters;
}

template <class Options>
Options optionsIn(const rpc::Value &stream)
{
    Options options;
    TPersistentStorage::read(options, stream.toBytes());
    return options;
}

// Statements

/// The engine's type of what a field holds, as it reads its value().
tsql::DataType dataTypeOf(FieldType type)
{
    // rowSetOf() picks the member of a cell to fill by this type. Whatever is not Float, Text or
    // Binary is read there through column.integer(), so a new type here may need its own branch
    // there.
    switch (type) {
    case FieldType::Boolean:
        return tsql::DataType::Bit;
    case FieldType::Integer:
        return tsql::DataType::Int;
    case FieldType::LargeInt:
        return tsql::DataType::BigInt;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Decimal:
        return tsql::DataType::Float;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return tsql::DataType::DateTime;
    case FieldType::Blob:
        return tsql::DataType::Binary;
    default:
        return tsql::DataType::Text;
    }
}

/// The rows of a parameter that the batch reads as a table, typed as their fields are: no value is made of each cell.
std::shared_ptr<const tsql::HostRows> rowSetOf(const Parameter &parameter)
{
    MemoryTable table;
    readDataset(table, parameter.value.toByteArray());
    auto rows = std::make_shared<tsql::HostRows>();
    std::vector<const DataColumn *> columns;
    for (int field = 0; field < table.fieldCount(); ++field) {
        rows->columns << table.field(field).name;
        rows->types.push_back(dataTypeOf(table.field(field).type));
        columns.push_back(&table.column(field));
    }
    if (columns.empty())
        return rows;

    // The bytes are all written before a cell points into them. The engine makes a value of each cell again.
    const std::vector<RowId> &ids = table.rowIds();
    // Charged before the reserve below takes the memory: 1000 rows of 5 columns count as 10000
    // cells.
    MemoryBudget::spend(2 * qsizetype(ids.size() * columns.size() * sizeof(tsql::Cell)));
    // Pairs of a cell's index and the offset where its bytes start. Offsets stay right when the
    // buffer moves as it grows, which pointers would not.
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    // Stateless, so that nothing is carried over from the text of one cell into the next.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    rows->cells.reserve(ids.size() * columns.size());
    for (const RowId id : ids) {
        // Cells lie row by row in one vector. With 3 columns, the cell in row 2, column 1 (both
        // from zero) has index 2 * 3 + 1 = 7.
        for (size_t field = 0; field < columns.size(); ++field) {
            const DataColumn &column = *columns[field];
            tsql::Cell &cell = rows->cells.emplace_back(tsql::Cell{.isNull = column.isNull(id)});
            const tsql::DataType type = rows->types[field];
            // A null cell gets no span, which is how it differs from an empty text: that one has a
            // span of length zero.
            if (cell.isNull)
                continue;
            if (type == tsql::DataType::Float) {
                cell.real = column.number(id);
            } else if (type == tsql::DataType::Text) {
                const QStringView text = column.textView(id);
                const qsizetype start = rows->bytes.size();
                // requiredSpace() is an upper bound. The buffer grows by that much, and is then
                // cut back to where the encoder stopped, so that the next cell's bytes follow
                // directly.
                rows->bytes.resize(start + utf8.requiredSpace(text.size()));
                const char *end = utf8.appendToBuffer(rows->bytes.data() + start, text);
                rows->bytes.truncate(end - rows->bytes.constData());
                spans.emplace_back(rows->cells.size() - 1, start);
            } else if (type == tsql::DataType::Binary) {
                spans.emplace_back(rows->cells.size() - 1, rows->bytes.size());
                rows->bytes += column.value(id).toByteArray();
            } else {
                // A bit becomes 0 or 1 whatever integer the field holds, so -1 is stored as 1.
                cell.integer = type == tsql::DataType::Bit ? column.integer(id) != 0 : column.integer(id);
            }
        }
    }
    // The size of texts and binaries is known only now that they are gathered, so they are charged
    // separately from the cells.
    MemoryBudget::spend(2 * rows->bytes.size());
    for (size_t span = 0; span < spans.size(); ++span) {
        const auto [cell, start] = spans[span];
        // A span ends where the next one starts, and the last at the end of the buffer. Starts of
        // 0, 3 and 3 in 5 bytes give lengths of 3, 0 and 2. This holds because the spans were
        // added in the order of their bytes.
        const qsizetype end = span + 1 < spans.size() ? spans[span + 1].second : rows->bytes.size();
        // The cell only points into rows->bytes, so that buffer must not change from here on. The
        // rows go out as const.
        rows->cells[size_t(cell)].bytes = std::string_view(rows->bytes.constData() + start, size_t(end - start));
    }
    return rows;
}

/// The parameters' values as the engine takes them, once for every place of their arrays. Their rows are read before
/// anything runs, so that a call that finds no room for them has done nothing.
class BoundParameters
{
public:
    // Keeps a reference, so the list must outlive this object and keep its length: m_rows has one
    // entry for each parameter, in the same order. A null entry means an ordinary value.
    explicit BoundParameters(Parameters &parameters) : m_parameters(parameters)
    {
        for (const Parameter &parameter : parameters)
            m_rows.push_back(parameter.dataType == FieldType::DataSet ? rowSetOf(parameter) : nullptr);
    }

    Parameters &parameters() { return m_parameters; }

    // Gives the values in the order of the parameters, which runBatch() relies on to match them by
    // index. A row set is shared by all runs rather than built again for each, and place matters
    // only to a parameter whose array has more than one value.
    tsql::SqlParameters at(int place) const
    {
        tsql::SqlParameters bound;
        for (size_t index = 0; index < m_parameters.size(); ++index) {
            const Parameter &parameter = m_parameters[index];
            if (m_rows[index])
                bound.push_back({.name = parameter.name, .rows = m_rows[index]});
            else
                bound.push_back(
                    {parameter.name, parameter.arraySize() > 1 ? parameter.arrayValues.value(place) : parameter.value});
        }
        return bound;
    }

private:
    Parameters &m_parameters;
    std::vector<std::shared_ptr<const tsql::HostRows>> m_rows;
};

/// Runs a batch with the values of one place of the parameters' arrays, and takes over what it assigns.
qint64 runBatch(tsql::Session &session, const QString &sql, BoundParameters &given, Mode mode, tsql::ResultSink *sink,
                int place = 0)
{
    // These are the caller's own parameters, not a copy, so what one run assigns is still there
    // when the caller encodes its reply.
    Parameters &parameters = given.parameters();
    tsql::SqlParameters bound = given.at(place);
    const qint64 rowsAffected = session.execute(sql, bound, sink, mode).rowsAffected;

    for (size_t index = 0; index < parameters.size(); ++index) {
        Parameter &parameter = parameters[index];
        // Parameters that the batch did not assign keep the value and type that the client sent.
        // An assigned one is written to its place in the array, or to the single value if it has
        // no array: with an empty array, place 0 fails the test 0 < 0.
        if (!bound[index].assigned)
            continue;
        (place < parameter.arrayValues.size() ? parameter.arrayValues[place] : parameter.value) = bound[index].value;
        // The type follows the assigned value, which may differ from the one the client declared.
        parameter.dataType = quvex::fieldTypeOf(bound[index].value);
    }
    return rowsAffected;
}

/// The parameters as they go back. Rows that the client sent for a table are not sent back.
QByteArray returnedParameters(Parameters &parameters)
{
    for (Parameter &parameter : parameters) {
        if (parameter.dataType == FieldType::DataSet)
            parameter.value = QByteArray();
    }
    return WriteParamsToStream(parameters);
}

ResultStreams::Window windowOf(const rpc::Record &query)
{
    // A positive page size wins over the fetch options. Pages count from zero: size 50 and index 2
    // skip 100 rows and take 50. A negative index is read as the first page. The product is
    // computed in 64 bits.
    if (const qint64 size = query["PageSize"].toInt(); size > 0)
        return {.skip = size * qMax(0, query["PageIndex"].toInt()), .take = size};
    const auto fetch = optionsIn<TFetchOptions>(query["FetchOptions"]);
    ResultStreams::Window window{.skip = qMax(0, fetch.RecsSkip)};
    // A negative maximum leaves the window's own default for take. Zero is a real limit and is
    // passed on.
    if (fetch.RecsMax >= 0)
        window.take = fetch.RecsMax;
    return window;
}

/// The result columns that hold the key of the first table that the result reads from.
QString keyFieldsOf(tsql::Session &session, const std::vector<tsql::Column> &columns)
{
    // Columns without a source table, such as expressions, cannot tell which table is meant and
    // are passed over.
    const auto first =
        std::ranges::find_if(columns, [](const tsql::Column &column) { return !column.sourceTable.isEmpty(); });
    if (first == columns.end())
        return {};
    QStringList names;
    for (const QString &key : session.keyColumns(first->sourceTable)) {
        const auto holder = std::ranges::find_if(columns, [&](const tsql::Column &column) {
            return column.sourceTable == first->sourceTable
                   && column.sourceColumn.compare(key, Qt::CaseInsensitive) == 0;
        });
        // Part of a key does not identify a row. If the key is A and B and the result has only A,
        // no key is reported at all.
        if (holder == columns.end())
            return {};
        // The name in the result counts, not the one in the table: for "SELECT Id AS Code" the key
        // field is Code.
        names << holder->name;
    }
    return names.join(';');
}

rpc::Record open(tsql::Session &session, const rpc::Record &query, const Host::ReplyParts &parts = {})
{
    // The order matters: bound refers to parameters, and both the rows of table parameters and the
    // window are read before the batch starts.
    Parameters parameters = parametersIn(query);
    BoundParameters bound(parameters);
    ResultStreams results(windowOf(query), parts);
    runBatch(session, query["SQL"].toText(), bound, Mode::Atomic, &results);

    // Built after the batch has run, since only then are the streams complete and the output
    // parameters assigned.
    rpc::Record reply{{"DataSet", numbered(results.streams())},
                      {"Params", returnedParameters(parameters)},
                      {"RowCount", results.firstRowCount()}};
    // The key costs a look at the table's key columns, so it is sent only on request.
    if (query["FetchKeyFields"].toBool())
        reply.set("KeyFields", keyFieldsOf(session, results.firstColumns()));
    return reply;
}

rpc::Value openTable(const Request &request)
{
    return open(*request.database(), request.parameters, request.parts);
}

rpc::Value openDataSets(const Request &request)
{
    const AccountSet::Lease session = request.database();
    rpc::Array replies;
    // The queries are stored under "0", "1" and so on. The loop stops at Count or at the first
    // number that holds no record, so a Count of 3 with only "0" and "2" present gives one reply.
    // All of them use the same session, one after the other.
    for (int index = 0; index < request["Count"].toInt() && request[QString::number(index)].isRecord(); ++index)
        replies.push_back(open(*session, request[QString::number(index)].record()));
    return replies;
}

rpc::Value execSql(const Request &request)
{
    const AccountSet::Lease session = request.database();
    const Mode mode = request["WithTransaction"].toBool() ? Mode::Atomic : Mode::AutoCommit;
    Parameters parameters = parametersIn(request.parameters);
    BoundParameters bound(parameters);
    // The length of the parameters' arrays decides how often the batch runs, with the values of
    // one place bound each time.
    const int runs = parameters.arraySize();

    qint64 rowsAffected = 0;
    const auto runAll = [&] {
        for (int place = 0; place < runs; ++place)
            rowsAffected += runBatch(*session, request.text("SQL"), bound, mode, nullptr, place);
    };
    // In atomic mode one transaction encloses all the runs, so that a failure at the third place
    // does not leave the first two behind. A single run needs no such bracket, because its mode
    // already makes it atomic.
    if (runs > 1 && mode == Mode::Atomic)
        session->transaction(runAll);
    else
        runAll();
    // The count is the sum over all runs: three places that each change 2 rows report 6.
    return rpc::Record{{"Params", returnedParameters(parameters)}, {"RowsAffected", int(rowsAffected)}};
}

rpc::Value prepareSql(const Request &request)
{
    // Nothing is executed here. Parameters that the client already sent keep their values and
    // types, and names found only in the text are added behind them.
    Parameters parameters = parametersIn(request.parameters);
    for (const QString &name : tsql::parameterNames(request.text("SQL"))) {
        // As added names are found too, one that occurs twice in the text is added once.
        if (!parameters.find(name))
            parameters.push_back({name});
    }
    return rpc::Record{{"Params", WriteParamsToStream(parameters)}};
}

// Procedures

/// Gives parameters that were passed by position the names of their places.
void nameByPosition(Parameters &parameters, const std::vector<tsql::ProcedureParameter> &declared)
{
    // Counts named parameters as well, but not the result, wherever it stands. Of a result, an
    // unnamed one, "@b" and another unnamed one, the unnamed two take the first and the third
    // declared name.
    size_t place = 0;
    for (Parameter &parameter : parameters) {
        const bool isResult = parameter.paramType == ptResult;
        // Tested before declared[place] is read, which would otherwise run past the end. A
        // parameter that has a name is not checked here.
        if (parameter.name.isEmpty() && !isResult && place >= declared.size())
            throw Error("为存储过程指定了过多的参数");
        if (parameter.name.isEmpty())
            parameter.name = isResult ? ReturnValue : declared[place].column.name;
        place += !isResult;
    }
}

rpc::Value prepareStoredProc(const Request &request)
{
    const auto declared = request.database()->procedureParameters(request.text("StoredProcName"));
    Parameters given = parametersIn(request.parameters);
    // Must come before the look-ups below, which go by name.
    nameByPosition(given, declared);

    // The result comes first, at position 1, so the first declared parameter gets position 2.
    Parameters described{{.name = ReturnValue, .dataType = FieldType::Integer, .paramType = ptResult, .position = 1}};
    for (const auto &[column, isOutput, hasDefault] : declared) {
        // A value that the client gave is kept under its declared name. Given parameters that the
        // procedure does not declare are dropped, because only declared ones are described.
        const Parameter *assigned = given.find(column.name);
        described.push_back({.name = column.name,
                             .value = assigned ? assigned->value : QVariant(),
                             .dataType = fieldTypeOf(column),
                             .paramType = isOutput ? ptInputOutput : ptInput,
                             .size = column.length,
                             .precision = column.precision,
                             .scale = column.scale,
                             .position = int(described.size()) + 1});
    }
    return rpc::Record{{"Params", WriteParamsToStream(described)}};
}

tsql::SqlParameters argumentsOf(const Parameters &parameters, const std::vector<tsql::ProcedureParameter> &declared)
{
    tsql::SqlParameters arguments;
    for (const Parameter &parameter : parameters) {
        // A prepared parameter that the client never assigned arrives as NULL.
        const bool takesDefault = isNullValue(parameter.value) && std::ranges::any_of(declared, [&](const auto &one) {
                                      return one.hasDefault && parameters.find(one.column.name) == &parameter;
                                  });
        // The result is no argument either. callProcedure() fills it from the outcome.
        if (parameter.paramType != ptResult && !takesDefault)
            arguments.push_back({parameter.name, parameter.value});
    }
    return arguments;
}

rpc::Record callProcedure(const Request &request, tsql::ResultSink *sink)
{
    const AccountSet::Lease session = request.database();
    const QString name = request.text("StoredProcName");
    Parameters parameters = parametersIn(request.parameters);
    tsql::SqlParameters arguments;
    // The arguments go in empty and the callback fills them, because positions and defaults can be
    // settled only against the declaration that call() hands over.
    const tsql::Outcome outcome = session->call(name, arguments, sink, [&](const auto &declared) {
        nameByPosition(parameters, declared);
        arguments = argumentsOf(parameters, declared);
    });
    for (const tsql::SqlParameter &argument : arguments) {
        // Copies the arguments back by name, with whatever the call put into them. One without a
        // match was not sent by the client but added during the call, so it is returned as an
        // output.
        if (Parameter *parameter = parameters.find(argument.name))
            parameter->value = argument.value;
        else
            parameters.push_back({.name = argument.name, .value = argument.value, .paramType = ptOutput});
    }
    // The return value is reported only if the client sent a parameter for it. None is added here.
    if (Parameter *result = parameters.find(QString(ReturnValue)))
        result->value = outcome.returnValue;
    return {{"Params", WriteParamsToStream(parameters)}, {"RowsAffected", int(outcome.rowsAffected)}};
}

rpc::Value execStoredProc(const Request &request)
{
    return callProcedure(request, nullptr);
}

rpc::Value openStoredProc(const Request &request)
{
    ResultStreams results(ResultStreams::Window{}, request.parts);
    rpc::Record reply = callProcedure(request, &results);
    // Read only after the call has returned, when the sink has received all the result sets.
    reply.set("DataSet", numbered(results.streams()));
    return reply;
}

// Change logs

QByteArray post(tsql::Session &session, const rpc::Record &posting)
{
    const Delta delta = readDelta(posting["Delta"].toBytes());
    // A log without changes ends here, before postDelta() would insist on a table name.
    return delta.changes.empty() ? QByteArray()
                                 : postDelta(session, delta, optionsIn<TUpdateOptions>(posting["UpdateOptions"]));
}

rpc::Value applyUpdates(const Request &request)
{
    const AccountSet::Lease session = request.database();
    QByteArray inserted;
    // postDelta() has to run inside a transaction. Its rows leave the lambda through the captured
    // variable.
    session->transaction([&] { inserted = post(*session, request.parameters); });
    // The stream is empty unless the log ended with insertions that could be read back. The reply
    // is then an empty value instead of a record.
    return inserted.isEmpty() ? rpc::Value() : rpc::Record{{"DataSet", inserted}};
}

rpc::Value multiTableUpdates(const Request &request)
{
    const AccountSet::Lease session = request.database();
    // All the logs and the closing script share one transaction, so they take effect together. The
    // script runs last and sees the rows just posted. The streams that post() returns are dropped,
    // so this call reports no new identities.
    session->transaction([&] {
        for (const rpc::Member &posting : request["Deltas"].record())
            post(*session, posting.value.record());
        session->executeScript(request.text("SQL"));
    });
    return {};
}

// The catalogue

/// The names that match the call's "Pattern", in which % and _ are wildcards as for LIKE.
rpc::Value matching(const Request &request, const QStringList &names)
{
    QString pattern;
    // Translates one character at a time and escapes everything but the two wildcards: "T_b%"
    // becomes "T.b.*", while a dot in the pattern matches only a dot.
    for (const QChar character : request.text("Pattern"))
        pattern += character == '%' ? ".*" : character == '_' ? "." : QRegularExpression::escape(QString(character));
    // An empty pattern would match only empty names once anchored, so it is taken to mean all
    // names.
    if (pattern.isEmpty())
        return numbered(names);
    // Anchored, so the pattern must cover the whole name: "Order" does not find "Orders", but
    // "order%" finds both.
    return numbered(names.filter(
        QRegularExpression(QRegularExpression::anchoredPattern(pattern), QRegularExpression::CaseInsensitiveOption)));
}

rpc::Value getTableNames(const Request &request)
{
    return matching(request, request.database()->tableNames());
}

rpc::Value getFieldNames(const Request &request)
{
    QStringList names;
    for (const tsql::Column &column : request.database()->columns(request.text("TableName")))
        names << column.name;
    return matching(request, names);
}

rpc::Value getKeyFieldNames(const Request &request)
{
    return matching(request, request.database()->keyColumns(request.text("TableName")));
}

} // namespace

std::span<const RemoteFunction> dataFunctions()
{
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static const RemoteFunction functions[] = {
        {"OpenTable"_L1, openTable},
        {"OpenDataSets"_L1, openDataSets},
        {"ExecSQL"_L1, execSql},
        {"PrepareSQL"_L1, prepareSql},
        {"PrepareStoredProc"_L1, prepareStoredProc},
        {"ExecStoredProc"_L1, execStoredProc},
        {"OpenStoredProc"_L1, openStoredProc},
        {"ApplyUpdates"_L1, applyUpdates},
        {"MultiTableUpdates"_L1, multiTableUpdates},
        {"GetTableNames"_L1, getTableNames},
        {"GetFieldNames"_L1, getFieldNames},
        {"GetKeyFieldNames"_L1, getKeyFieldNames},
    };
    return functions;
}

} // namespace quvex::server
