#include "middleware/comp/rf_dataset.h"

#include "middleware/comp/delta_sql.h"
#include "middleware/comp/rf_connection.h"
#include "platform/core/errors.h"
#include "platform/data/dataset_stream.h"

#include <QRegularExpression>
#include <QSet>

namespace quvex {
namespace {

Parameters parametersIn(const QString &sql)
{
    Parameters parameters;
    QSet<QString> seen;
    for (const ParameterMarker &marker : parameterMarkers(sql)) {
        if (const QString key = marker.name.toLower(); !seen.contains(key)) {
            seen << key;
            parameters.push_back({marker.name});
        }
    }
    return parameters;
}

/// A value of these types does not come back from its text exactly, so it cannot find a row.
bool isInexact(FieldType type)
{
    return type == FieldType::Float || type == FieldType::DateTime || type == FieldType::Blob;
}

} // namespace

QString tableNameIn(const QString &sql)
{
    static const QRegularExpression pattern(R"(\bFROM\s+((?:\[[^\]]*\]|[^\s\[(),;])+))",
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).captured(1);
}

void TRFDataSet::SetSQL(const QString &sql)
{
    Close();
    m_sql = sql;
    if (Params.size() == m_parsedParamCount && (sql.isEmpty() || sql == m_parsedSql))
        return;
    m_parsedSql = sql;
    if (const QString table = tableNameIn(sql); AutoFetchUpdateTableName && !table.isEmpty())
        UpdateOptions.UpdateTableName = table;
    Params = ResourceOptions.ParamCreate && ResourceOptions.ParamExpand ? parametersIn(sql) : Parameters();
    m_parsedParamCount = Params.size();
}

void TRFDataSet::SetSQL(const QString &sql, Parameters parameters)
{
    Close();
    m_sql = sql;
    if (sql != std::exchange(m_parsedSql, sql)) {
        if (const QString table = tableNameIn(sql); AutoFetchUpdateTableName && !table.isEmpty())
            UpdateOptions.UpdateTableName = table;
    }
    Params = std::move(parameters);
    m_parsedParamCount = Params.size();
}

void TRFDataSet::requireText(const QString &sql) const
{
    if (sql.trimmed().isEmpty())
        throw DatabaseError(objectName() + ".SQL.Text 不能为空");
}

void TRFDataSet::Open()
{
    if (OfflineMode) {
        if (!isOpen())
            create({});
        return markActive();
    }
    requireText(m_sql);
    if (!ensureLink())
        return;
    rpc::Record call = queryRecord();
    call.set("RTLVersion", RTLVersion);
    callOpen("OpenTable", call);
}

rpc::Record TRFDataSet::queryRecord()
{
    if (PagingOptions.PageSize <= 0)
        m_pageCount = m_rowCount = FetchOptions.RecsSkip = FetchOptions.RecsMax = -1;
    return {{"FetchKeyFields", AutoFetchKeyFields},
            {"PageSize", PagingOptions.PageSize},
            {"PageIndex", PagingOptions.PageIndex},
            {"SQL", m_sql}};
}

void TRFDataSet::readReplyDetails(const rpc::Value &record)
{
    if (const int pageSize = PagingOptions.PageSize; pageSize > 0) {
        m_rowCount = int(record["RowCount"].toLargeInt());
        m_pageCount = m_rowCount / pageSize + (m_rowCount % pageSize > 0 ? 1 : 0);
    } else {
        m_rowCount = rowCount();
        m_pageCount = m_rowCount > 0 ? 1 : 0;
    }
    if (const QString keys = record["KeyFields"].toText(); AutoFetchKeyFields && !keys.isEmpty())
        UpdateOptions.KeyFields = keys;
}

void TRFDataSet::Open(const QString &sql)
{
    SetSQL(sql);
    Open();
}

void TRFDataSet::Open(const QString &sql, const QVariantList &values, const QList<FieldType> &types)
{
    assignValues(sql, values, types);
    Open();
}

void TRFDataSet::assignValues(const QString &sql, const QVariantList &values, const QList<FieldType> &types)
{
    Close();
    if (!sql.isEmpty())
        SetSQL(sql);
    if (size_t(values.size()) > Params.size())
        throwDatabaseError(*this, "参数值多于语句中的参数");
    applyPositionsAndTypes(types);
    for (qsizetype i = 0; i < values.size(); ++i)
        Params[size_t(i)].value = values[i];
    Prepare();
}

void TRFDataSet::Prepare()
{
    SetPrepared(false);
    if (!ensureLink() || m_sql.isEmpty())
        return;
    if (const rpc::Value reply = callPrepare("PrepareSQL", {{"SQL", m_sql}}); reply.isException())
        throwDatabaseError(*this, reply.toText());
}

int TRFDataSet::ExecSQL(const QString &sql, bool withTransaction)
{
    if (!ensureLink())
        return -1;
    const QString statement = sql.isEmpty() ? m_sql : sql;
    requireText(statement);
    callExecute("ExecSQL", {{"ArraySize", Params.arraySize()},
                            {"SQL", statement},
                            {"RTLVersion", RTLVersion},
                            {"SDKVersion", MiddlewareVersion},
                            {"WithTransaction", withTransaction}});
    return RowsAffected();
}

int TRFDataSet::ExecSQL(const QString &sql, const QVariantList &values, bool withTransaction)
{
    return ExecSQL(sql, values, {}, withTransaction);
}

int TRFDataSet::ExecSQL(const QString &sql, const QVariantList &values, const QList<FieldType> &types,
                        bool withTransaction)
{
    assignValues(sql, values, types);
    return ExecSQL(QString(), withTransaction);
}

int TRFDataSet::ExecSQLDirect(bool withTransaction, bool direct)
{
    ResourceOptions.DirectExecute = direct;
    const int changed = ExecSQL(QString(), withTransaction);
    if (direct) {
        Close();
        SetPrepared(false);
    }
    return changed;
}

void TRFDataSet::openPage(int index)
{
    PagingOptions.PageIndex = index;
    Open();
}

void TRFDataSet::NextPage()
{
    if (PagingOptions.PageIndex < m_pageCount - 1)
        openPage(PagingOptions.PageIndex + 1);
}

void TRFDataSet::PriorPage()
{
    if (PagingOptions.PageIndex > 0)
        openPage(PagingOptions.PageIndex - 1);
}

qint64 TRFDataSet::RecordsetSize() const
{
    return OfflineMode ? writeDataset(*this).size() : TRFCustomDataSet::RecordsetSize();
}

QString TRFDataSet::rowSql() const
{
    const QString table = UpdateOptions.UpdateTableName.isEmpty() ? tableNameIn(m_sql) : UpdateOptions.UpdateTableName;
    if (table.isEmpty()) {
        throw DatabaseError(
            QString("请指定表名 %1.UpdateOptions.UpdateTableName 或设置 AutoFetchUpdateTableName = True")
                .arg(objectName()));
    }
    const QStringList keys = keyFieldNames(UpdateOptions.KeyFields);
    if (keys.isEmpty())
        throw DatabaseError(
            QString("请指定主键 %1.UpdateOptions.KeyFields 或设置 AutoFetchKeyFields = True").arg(objectName()));

    QStringList columns;
    for (const Field &field : fields()) {
        if (!field.calculated && !columns.contains(field.source(), Qt::CaseInsensitive))
            columns << field.source();
    }
    QStringList terms;
    for (const QString &key : keys) {
        if (hasField(key) && !isNull(key) && !isInexact(field(key).type))
            terms << field(key).name + "=" + sqlLiteral(field(key).type, value(key));
    }
    return "SELECT " + columns.join(',') + " FROM " + table + " WHERE "
           + (terms.isEmpty() ? " 1<>1" : terms.join(" AND "));
}

/// Hands `take` the fetched values of the fields that this dataset stores too.
void TRFDataSet::fetchRow(const std::function<void(const DataRow &own, NamedValues fetched)> &take)
{
    const DataRow own = current();
    TRFDataSet source;
    source.Connection = Connection;
    source.ConnectionDefName = ConnectionDefName;
    source.SetSQL(FetchRowSQL.trimmed().isEmpty() ? rowSql() : FetchRowSQL);
    source.Params = FetchRowParams;
    source.Open();
    if (!own) // A timer reloaded the dataset during the call.
        return;

    NamedValues fetched = source.current().values();
    std::erase_if(fetched,
                  [this](const NamedValue &value) { return !hasField(value.first) || field(value.first).calculated; });
    {
        const auto silent = silentUpdate();
        source.isEmpty() ? remove(own) : take(own, std::move(fetched));
    }
    if (current() != own && events.afterScroll)
        events.afterScroll();
}

void TRFDataSet::RefreshRow()
{
    if (isEmpty() || changeCount() > 0)
        return;
    fetchRow([this](const DataRow &own, NamedValues fetched) {
        const QStringList keys = keyFieldNames(UpdateOptions.KeyFields);
        std::erase_if(fetched,
                      [&](const NamedValue &value) { return keys.contains(value.first, Qt::CaseInsensitive); });
        own.set(fetched);
    });
}

void TRFDataSet::RefreshNewRow()
{
    if (isEmpty())
        return;
    post();
    fetchRow([this](const DataRow &, const NamedValues &fetched) { append(fetched); });
}

void TRFConnection::OpenDataSets(const QList<TRFDataSet *> &dataSets)
{
    if (!EnsureConnected())
        return;
    rpc::Record call{{"ConnectionDefName", ConnectionDefName},
                     {"Token", AccessToken()},
                     {"RTLVersion", RTLVersion},
                     {"Count", int(dataSets.size())}};
    for (qsizetype i = 0; i < dataSets.size(); ++i) {
        rpc::Record one = dataSets[i]->queryRecord();
        dataSets[i]->addOptionsAndParams(one);
        call.set(QString::number(i), one);
    }

    const rpc::Value reply = Call("OpenDataSets", call, ConnectionTimeout);
    for (TRFDataSet *dataSet : dataSets)
        dataSet->Close();
    if (reply.isBoolean())
        HandleTokenExpired();
    if (reply.isException())
        throw Error(reply.toText());
    for (size_t i = 0; i < reply.array().size() && qsizetype(i) < dataSets.size(); ++i)
        dataSets[qsizetype(i)]->LoadResultRecord(reply.array()[i]);
}

} // namespace quvex
