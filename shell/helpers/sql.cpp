/*
 * Carries statements and procedure calls to the database over the one connection of the data
 * module. Statements pass through setStatement(), which binds the named values and hands text and
 * parameters over separately; the query functions wrap the opened dataset as Rows, and the
 * single-value ones read its first row. SqlBatch gathers statements and sends them as one text, so
 * that later ones can use variables and row counts of earlier ones. callProcedure() fills a
 * procedure's parameters by name and returns them with its answers. DataSet adds opening and
 * rereading for windows that keep their rows.
 */
#include "shell/helpers/sql.h"

#include "middleware/comp/rf_connection.h"
#include "middleware/comp/rf_stored_proc.h"
#include "platform/core/errors.h"
#include "platform/data/dataset_stream.h"
#include "platform/ui/messages.h"
#include "shell/helpers/texts.h"
#include "shell/session/data_module.h"
#include "shell/session/session.h"

#include <QSet>

namespace quvex {

void setStatement(TRFDataSet &dataSet, const Sql &sql, const NamedValues &values)
{
    Sql::Statement statement = sql.with(values).statement();
    dataSet.Connection = &DM().RFConnection();
    dataSet.SetSQL(statement.text, std::move(statement.parameters));
}

Rows query(const Sql &sql, const NamedValues &values)
{
    // Shared, because the Rows returned keep the dataset alive after this function ends.
    const auto dataSet = std::make_shared<DataSet>();
    dataSet->open(sql, values);
    return Rows(dataSet);
}

// Opens the datasets in one call on the connection instead of one call for each query. The results
// stand in the order of the queries.
std::vector<Rows> queryAll(const std::vector<Sql> &queries)
{
    std::vector<std::shared_ptr<DataSet>> dataSets;
    // Plain pointers for the call; `dataSets` owns the objects until they move into the results.
    QList<TRFDataSet *> opened;
    for (const Sql &sql : queries) {
        dataSets.push_back(std::make_shared<DataSet>());
        setStatement(*dataSets.back(), sql, {});
        opened << dataSets.back().get();
    }
    DM().RFConnection().OpenDataSets(opened);
    std::vector<Rows> results;
    for (std::shared_ptr<DataSet> &dataSet : dataSets) {
        // A statement that returned no rowset leaves its dataset closed, and the caller could not
        // read it as Rows.
        if (!dataSet->Active())
            throw DatabaseError("查询未返回数据");
        results.emplace_back(std::move(dataSet));
    }
    return results;
}

DataRow queryRow(const Sql &sql, const NamedValues &values)
{
    return query(sql, values)[0];
}

QVariant queryValue(const Sql &sql, const NamedValues &values)
{
    return queryRow(sql, values).value(0);
}

QString QueryScalar(const Sql &sql, const NamedValues &values)
{
    return queryRow(sql, values).text(0);
}

qint64 queryInteger(const Sql &sql, const NamedValues &values)
{
    return queryRow(sql, values).id(0);
}

double queryNumber(const Sql &sql, const NamedValues &values)
{
    return queryRow(sql, values).number(0);
}

QStringList queryTexts(const Sql &sql, const NamedValues &values)
{
    QStringList texts;
    for (const DataRow &row : query(sql, values))
        texts << row.text(0);
    return texts;
}

bool QueryHasRows(const Sql &sql, const NamedValues &values)
{
    return !query(sql, values).isEmpty();
}

// The caller owns the dataset and must test for null, which stands for any failure that is a
// std::exception; its message is dropped.
std::unique_ptr<TRFDataSet> OpenQuery(const Sql &sql, const NamedValues &values)
{
    try {
        auto dataSet = std::make_unique<DataSet>();
        dataSet->open(sql, values);
        return dataSet;
    } catch (const std::exception &) {
        return nullptr;
    }
}

int execute(const Sql &sql, const NamedValues &values)
{
    TRFDataSet dataSet;
    setStatement(dataSet, sql, values);
    dataSet.Execute(true);
    return dataSet.RowsAffected();
}

qint64 executeInsert(const Sql &sql, const NamedValues &values)
{
    // The insert and SCOPE_IDENTITY() must travel in one batch, since the function sees the
    // identity of its own scope alone.
    return SqlBatch().add(sql, values).runReturning("SCOPE_IDENTITY()");
}

qint64 insertRow(const QString &table, const NamedValues &values)
{
    return executeInsert(insertSql(table, values));
}

bool updateRow(const QString &table, qint64 id, const NamedValues &values)
{
    return execute(updateSql(table, values, byId(id))) > 0;
}

bool deleteRow(const QString &table, qint64 id)
{
    return execute(deleteSql(table, byId(id))) > 0;
}

bool ExecSqlOrShowError(const Sql &sql, const NamedValues &values)
{
    try {
        execute(sql, values);
        return true;
    } catch (const rpc::TransportError &error) {
        showError(error.message()); // The statement is not at fault.
        return false;
    } catch (const Error &error) {
        // The values stay out of the window: one of them may be a password's hash or a key.
        ShowInformation(QString("对不起,执行以下SQL语句发生错误:\n%1\n错误信息如下:\n%2")
                            .arg(sql.with(values).statement().text, error.message()),
                        "错误信息");
        return false;
    }
}

SqlBatch &SqlBatch::add(const Sql &sql, const NamedValues &values)
{
    // An empty statement is skipped, so a caller may add an optional part without testing it
    // first.
    if (!sql.isEmpty())
        m_statements << sql.with(values);
    return *this;
}

Sql SqlBatch::insertRow(const QString &table, const NamedValues &values)
{
    // The count of statements makes the variable's name unique in the batch: on an empty batch it
    // is @Identity0, and as each call adds two statements, the next is @Identity2.
    const Sql identity = QString("@Identity%1").arg(m_statements.size());
    add(insertSql(table, values));
    // It directly follows its insert, before another one can change SCOPE_IDENTITY(). The returned
    // name is valid in later statements of this same batch, where it can fill a foreign key.
    add("DECLARE :identity BIGINT = SCOPE_IDENTITY()", {{"identity", identity}});
    return identity;
}

SqlBatch &SqlBatch::insertRows(const QString &table, const std::vector<NamedValues> &rows, const NamedValues &common)
{
    return add(insertRowsSql(table, rows, common));
}

SqlBatch &SqlBatch::updateRow(const QString &table, qint64 id, const NamedValues &values)
{
    return add(updateSql(table, values, byId(id)));
}

SqlBatch &SqlBatch::deleteRow(const QString &table, qint64 id)
{
    return add(deleteSql(table, byId(id)));
}

SqlBatch &SqlBatch::require(const Sql &condition, const QString &refusal)
{
    // A plain NOT would let a condition pass that is unknown because of a NULL.
    return add("IF CASE WHEN :condition THEN 1 ELSE 0 END = 0 THROW 50000, :refusal, 1",
               {{"condition", condition}, {"refusal", refusal}});
}

// Must come right after the statement it judges, because @@ROWCOUNT tells of the last statement
// and is reset by the next.
SqlBatch &SqlBatch::requireChange(const QString &refusal)
{
    return require("@@ROWCOUNT > 0", refusal);
}

SqlBatch::operator Sql() const
{
    // The semicolon starts a line, where a comment at the end of a statement cannot swallow it.
    return Sql::join(m_statements, "\n;");
}

int SqlBatch::run() const
{
    // An empty batch makes no call to the server.
    return isEmpty() ? 0 : execute(*this);
}

SqlBatch::Outcome SqlBatch::runReturning(const Sql &integer, const std::vector<Sql> &reads) const
{
    // The additions go into a copy, so the batch itself can be run or extended again.
    SqlBatch whole(*this);
    whole.add("SET :BatchResult = " + integer, {{"BatchResult", qint64(0)}});
    for (const Sql &read : reads)
        whole.add(read);
    const auto dataSet = std::make_shared<DataSet>();
    setStatement(*dataSet, whole, {});
    // The parameter has to be marked before opening; as a plain input it would not bring the value
    // of the SET back.
    dataSet->ParamByName("BatchResult").paramType = ptInputOutput;
    dataSet->Open();

    // A procedure of the batch may answer with rows of its own, so the reads are the last results. A single result
    // stays in the dataset.
    Outcome outcome{dataSet->ParamByName("BatchResult").id(), {}};
    const QList<QByteArray> &results = dataSet->Recordsets();
    const qsizetype count = results.isEmpty() ? dataSet->RecordsetCount() : results.size();
    if (count < qsizetype(reads.size()))
        throw DatabaseError("查询未返回数据");
    if (results.isEmpty() && !reads.empty())
        outcome.reads.emplace_back(dataSet);
    // If a procedure in the batch gave one result and there are two reads, count is 3 and the loop
    // takes the results 1 and 2.
    for (qsizetype index = count - qsizetype(reads.size()); !results.isEmpty() && index < count; ++index) {
        const auto rows = std::make_shared<MemoryTable>();
        readDataset(*rows, results[index]);
        outcome.reads.emplace_back(rows);
    }
    return outcome;
}

// Without reads no rows are needed, so the batch is executed instead of opened, and the integer
// comes back through the parameter.
qint64 SqlBatch::runReturning(const Sql &integer) const
{
    TRFDataSet dataSet;
    setStatement(dataSet, SqlBatch(*this).add("SET :BatchResult = " + integer, {{"BatchResult", qint64(0)}}));
    dataSet.ParamByName("BatchResult").paramType = ptInputOutput;
    dataSet.Execute(true);
    return dataSet.ParamByName("BatchResult").id();
}

bool ProcedureResult::showRefusal(const QString &caption) const
{
    if (refused())
        showWarning(message(), caption);
    return refused();
}

ProcedureResult ProcedureResult::orRefuse(const QString &caption) const
{
    // Abort ends the running command after the user has seen the message. Otherwise the result is
    // returned, so that a call can go on with .text(...).
    if (showRefusal(caption))
        throw Abort();
    return *this;
}

ProcedureResult callProcedure(const QString &name, const NamedValues &arguments)
{
    TRFStoredProc procedure;
    procedure.Connection = &DM().RFConnection();
    procedure.StoredProcName = name;
    procedure.Params = DM().procedureParameters(name);

    // Input parameters that were not given are removed below, so these starting values matter for
    // the outputs that remain.
    for (Parameter &parameter : procedure.Params) {
        if (parameter.dataType == FieldType::Text)
            parameter.value = "";
        else if (isNumeric(parameter.dataType) || parameter.dataType == FieldType::Boolean)
            parameter.value = 0;
    }
    QSet<QString> given;
    for (const auto &[argument, value] : arguments) {
        Parameter &parameter = procedure.ParamByName(argument);
        parameter.value = value;
        // The parameter's own name is noted, not the caller's spelling: callers write both "OrgId"
        // and "@OrgId".
        given << parameter.name;
    }
    // SQL Server uses the default that the procedure declares for a parameter that is left out;
    // sending an empty value would override it.
    std::erase_if(procedure.Params,
                  [&](const Parameter &parameter) { return !parameter.isOutput() && !given.contains(parameter.name); });

    procedure.Execute();
    return ProcedureResult(procedure.Params);
}

NamedValues byMe(const NamedValues &arguments)
{
    return NamedValues{{"EmpId", session().empId}, {"EmpName", session().empName}} + arguments;
}

// Stores the rows under a fresh Guid and returns it, so that whoever reads the table can tell the
// rows of this call from others.
QString handOver(const QString &table, const std::vector<NamedValues> &rows, const NamedValues &common)
{
    const QString guid = NewGuidText();
    SqlBatch().insertRows(table, rows, common + NamedValues{{"Guid", guid}}).run();
    return guid;
}

QString GetNextBillNo(const QString &billType, const QString &billName, const QString &prefix, bool addDay,
                      bool connector)
{
    const NamedValues arguments{{"@OrgId", session().orgId}, {"@BillType", billType}, {"@BillName", billName},
                                {"@BillPrefix", prefix},     {"@IsAddDay", addDay},   {"@IsConnector", connector},
                                {"@EmpId", session().empId}};
    return callProcedure("Sp_Get_BillNo", arguments).text("@BillNumber");
}

DataSet::DataSet(const QString &name, QObject *owner) : TRFDataSet(owner)
{
    setObjectName(name);
    Connection = &DM().RFConnection();
}

void DataSet::open(const Sql &sql, const NamedValues &values)
{
    setStatement(*this, sql, values);
    Open();
}

void DataSet::reload(const QString &keyField)
{
    // Both are noted before Open() replaces the rows.
    const int index = currentIndex();
    const QVariant key = hasField(keyField) ? value(keyField) : QVariant();
    Open();
    // The cursor returns to the same key even if the row has moved. Without the key field, or when
    // the row is gone, it goes to the old position.
    if (!key.isValid() || !locate(keyField, key))
        setCurrentIndex(index);
}

void DataSet::setRowStatement(const Sql &sql)
{
    Sql::Statement statement = sql.statement();
    FetchRowSQL = statement.text;
    FetchRowParams = std::move(statement.parameters);
}

void DataSet::refreshRow(const Sql &sql, const NamedValues &values)
{
    // Ticks and typed amounts are the window's own; left pending, they would keep the row from being read again.
    post();
    commitChanges();
    setRowStatement(sql.with(values));
    RefreshRow();
}

void DataSet::refreshNewRow(const Sql &sql, const NamedValues &values)
{
    setRowStatement(sql.with(values));
    if (!isEmpty()) {
        RefreshNewRow();
    } else if (!SQL().isEmpty()) {
        // With no row shown yet, the whole statement is run again, provided one was set. If that
        // brings several rows, the new one is found by the Id that the row query gives.
        Open();
        if (hasField("Id") && rowCount() > 1)
            locate("Id", queryRow(sql, values).value("Id"));
    }
}

} // namespace quvex
