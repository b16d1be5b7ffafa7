#include "middleware/comp/rf_custom_dataset.h"

#include "middleware/comp/rf_connection.h"
#include "platform/core/errors.h"
#include "platform/data/dataset_stream.h"

namespace quvex {

/// The first result set of an open, read while the rest of it is on its way.
struct TRFCustomDataSet::Arrival
{
    DatasetReader reader;
    qint64 size = 0;
    QString error;

    void read(const QByteArray &part)
    {
        size += part.size();
        try {
            if (error.isEmpty())
                reader.read(part);
        } catch (const Error &failure) {
            error = failure.message();
        }
    }
};

TRFCustomDataSet::TRFCustomDataSet(QObject *owner) : MemoryTable(owner)
{
    setCachedUpdates(true);
}

TRFCustomDataSet::~TRFCustomDataSet() = default;

void TRFCustomDataSet::Close()
{
    m_active = false;
    m_recordsets.clear();
    m_recordsetIndex = 0;
    m_recordsetSize = 0;
    close();
}

void TRFCustomDataSet::SetActive(bool active)
{
    active ? Open() : Close();
}

void TRFCustomDataSet::SetPrepared(bool prepared)
{
    m_prepared = prepared;
    if (prepared)
        Prepare();
}

QString TRFCustomDataSet::AccessToken() const
{
    return Connection ? Connection->AccessToken() : QString();
}

int TRFCustomDataSet::ResponseTimeout() const
{
    return Connection ? Connection->ResponseTimeout : 0;
}

bool TRFCustomDataSet::ensureLink()
{
    if (!Connection)
        throw DatabaseError(objectName() + ".Connection 未定义，可能未指定 Connection 属性");
    return Connection->EnsureConnected();
}

void TRFCustomDataSet::WriteOptionStreams(rpc::Record &call)
{
    ResourceOptions.CmdExecMode = TResourceOptions::amBlocking;
    call.set("ResourceOptions", TPersistentStorage::write(ResourceOptions));
    call.set("UpdateOptions", TPersistentStorage::write(UpdateOptions));
    call.set("FormatOptions", TPersistentStorage::write(FormatOptions));
    call.set("FetchOptions", TPersistentStorage::write(FetchOptions));
}

void TRFCustomDataSet::addOptionsAndParams(rpc::Record &call)
{
    WriteOptionStreams(call);
    call.set("Params", WriteParamsToStream(Params));
}

rpc::Record TRFCustomDataSet::addressed(const rpc::Record &call) const
{
    rpc::Record result{
        {"ConnectionDefName", ConnectionDefName.isEmpty() ? Connection->ConnectionDefName : ConnectionDefName}};
    for (const rpc::Member &member : call)
        result.set(member.name, member.value);
    result.set("Token", AccessToken());
    return result;
}

void TRFCustomDataSet::send(const QString &function, const rpc::Record &call, const ReplyHandler &handler,
                            std::function<void(QByteArray part)> onPart)
{
    if (Blocking)
        handler(Connection->Call(function, addressed(call), ResponseTimeout(), std::move(onPart)));
    else
        Connection->CallAsync(function, addressed(call), this, handler, std::move(onPart));
}

void TRFCustomDataSet::callOpen(const QString &function, rpc::Record call)
{
    addOptionsAndParams(call);
    // Each call has its own, as another open may start while this one waits.
    const auto arrival = std::make_shared<Arrival>();
    send(
        function, call, [this, arrival](const rpc::Value &reply) { HandleOpenResult(reply, arrival.get()); },
        [arrival](QByteArray part) { arrival->read(part); });
}

void TRFCustomDataSet::callExecute(const QString &function, rpc::Record call)
{
    addOptionsAndParams(call);
    m_rowsAffected = -1;
    send(function, call, [this](const rpc::Value &reply) { HandleExecResult(reply); });
}

rpc::Value TRFCustomDataSet::callPrepare(const QString &function, rpc::Record call)
{
    addOptionsAndParams(call);
    const rpc::Value reply = Connection->Call(function, addressed(call), ResponseTimeout());
    if (reply.isBoolean())
        Connection->HandleTokenExpired();
    if (reply.isRecord()) {
        ReadParamsFromStream(Params, reply["Params"].toBytes());
        m_prepared = true;
    }
    return reply;
}

void TRFCustomDataSet::checkReply(const rpc::Value &reply, const ErrorEvent &onError)
{
    if (reply.isBoolean() && Connection)
        Connection->HandleTokenExpired();
    if (!reply.isException())
        return;
    m_lastError = reply.toText();
    if (onError)
        onError(DatabaseError(m_lastError));
    throwDatabaseError(*this, m_lastError);
}

void TRFCustomDataSet::HandleOpenResult(const rpc::Value &reply, Arrival *arrival)
{
    if (reply.isRecord())
        return loadResult(reply, arrival);
    Close();
    checkReply(reply, OnOpenError);
}

void TRFCustomDataSet::HandleExecResult(const rpc::Value &reply)
{
    checkReply(reply, OnExecuteError);
    if (!reply.isRecord())
        return;
    ReadParamsFromStream(Params, reply["Params"].toBytes());
    m_rowsAffected = reply["RowsAffected"].toInt();
    if (AfterExecute)
        AfterExecute();
}

void TRFCustomDataSet::LoadResultRecord(const rpc::Value &record)
{
    loadResult(record, nullptr);
}

void TRFCustomDataSet::loadResult(const rpc::Value &record, Arrival *arrival)
{
    QList<QByteArray> streams;
    m_recordsetSize = arrival ? arrival->size : 0;
    for (const rpc::Member &member : record["DataSet"].record()) {
        streams << member.value.toBytes();
        m_recordsetSize += streams.last().size();
    }
    m_recordsetCount = int(streams.size());
    m_recordsetIndex = 0;
    m_recordsets = streams.size() > 1 ? streams : QList<QByteArray>();
    ReadParamsFromStream(Params, record["Params"].toBytes());

    // A result that cannot be read leaves the dataset closed, never showing the rows of an earlier open.
    try {
        if (streams.isEmpty()) {
            create({});
        } else if (arrival && arrival->size > 0) {
            // The first result set came in parts, and the reply holds its end.
            if (!arrival->error.isEmpty())
                throw Error(arrival->error);
            arrival->read(streams.first());
            if (!arrival->error.isEmpty())
                throw Error(arrival->error);
            arrival->reader.finish(*this);
            if (!m_recordsets.isEmpty())
                m_recordsets.first() = writeDataset(*this);
        } else {
            readDataset(*this, streams.first());
        }
    } catch (...) {
        Close();
        throw;
    }
    m_active = true;
    m_rowsAffected = rowCount();
    readReplyDetails(record);
    if (AfterOpen)
        AfterOpen();
}

void TRFCustomDataSet::switchRecordset(int index)
{
    if (m_recordsets.isEmpty())
        return;
    if (index < 0 || index >= m_recordsets.size())
        return close();
    m_recordsetIndex = index;
    try {
        readDataset(*this, m_recordsets.at(index));
    } catch (...) {
        close();
        throw;
    }
    if (AfterOpen)
        AfterOpen();
}

void TRFCustomDataSet::applyPositionsAndTypes(const QList<FieldType> &types)
{
    int position = 0;
    for (Parameter &parameter : Params) {
        if (const FieldType type = types.value(position++); type != FieldType::Unknown)
            parameter.dataType = type;
        if (BindByNumber)
            parameter.position = position;
    }
}

} // namespace quvex
