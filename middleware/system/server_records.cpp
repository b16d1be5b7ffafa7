/*
 * Converts records to JSON text and back. jsonOf() and valueOf() each hand a visitor to the
 * members() overload of a record, the one to insert values and the other to assign them, and call
 * themselves for each value, nested records included. write() and read() add the step between
 * objects and text, and the public methods choose the record type.
 */
#include "middleware/system/server_records.h"

#include "platform/core/errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quvex {

namespace {

// Each record lists its members once; writing and reading both walk that list.

void members(TConnectionDef &r, auto member)
{
    // The strings are the keys in the JSON text and independent of the C++ names: a field can be
    // renamed freely, but a changed string no longer matches text written with the old one.
    member("Name", r.Name);
    member("DriverID", r.DriverID);
    member("DBVersion", r.DBVersion);
    member("EnableDelete", r.EnableDelete);
    member("EnableUpdate", r.EnableUpdate);
    member("EnableInsert", r.EnableInsert);
    member("EnableDDL", r.EnableDDL);
    member("Disconnected", r.Disconnected);
    member("Available", r.Available);
    member("ConnectionCount", r.ConnectionCount);
    member("Database", r.Database);
    member("Pooled", r.Pooled);
    member("PoolMaximumItems", r.PoolMaximumItems);
    member("Description", r.Description);
    member("ModifiedDate", r.ModifiedDate);
}

void members(TRFFileInfo &r, auto member)
{
    member("Name", r.Name);
    member("Size", r.Size);
    member("IsDirectory", r.IsDirectory);
    member("FullName", r.FullName);
    member("Version", r.Version);
    member("CreationTime", r.CreationTime);
    member("LastWriteTime", r.LastWriteTime);
    member("LastAccessTime", r.LastAccessTime);
    member("MD5", r.MD5);
}

void members(TClient &r, auto member)
{
    // The keys here start with an F that the fields lack, so they cannot be derived from the field
    // names.
    member("FUserName", r.UserName);
    member("FUserID", r.UserID);
    member("FIPAddress", r.IPAddress);
    member("FPort", r.Port);
    member("FConnectionDefName", r.ConnectionDefName);
    member("FConnectedTime", r.ConnectedTime);
    member("FActivityTime", r.ActivityTime);
    member("FIsConnected", r.IsConnected);
    member("FRequestCount", r.RequestCount);
    member("FSessionExpireTime", r.SessionExpireTime);
    member("FFunctionName", r.FunctionName);
    member("FPlatform", r.Platform);
    member("FUserAgent", r.UserAgent);
    member("FIsWebSocket", r.IsWebSocket);
    member("FDeviceID", r.DeviceID);
    member("FSessionID", r.SessionID);
}

void members(TServerRunningStatus &r, auto member)
{
    member("StartTime", r.StartTime);
    member("RequestCount", r.RequestCount);
    member("DataInBytes", r.DataInBytes);
    member("DataInTotal", r.DataInTotal);
    member("DataOutBytes", r.DataOutBytes);
    member("DataOutTotal", r.DataOutTotal);
    member("Activity", r.Activity);
    member("ClientCount", r.ClientCount);
    member("ConnectionPeak", r.ConnectionPeak);
    member("ConnectionPeakTime", r.ConnectionPeakTime);
    member("MemoryUsed", r.MemoryUsed);
    member("CpuUsage", r.CpuUsage);
    member("ThreadCount", r.ThreadCount);
}

void members(TServerInfo &r, auto member)
{
    member("FVersion", r.Version);
    member("FOS", r.OS);
    member("FCPU", r.CPU);
    member("FCpuUsage", r.CpuUsage);
    member("FMemoryAvail", r.MemoryAvail);
    member("FMemoryTotal", r.MemoryTotal);
    member("FDateTime", r.DateTime);
    // A record within a record: it becomes a nested object through its own members() overload,
    // whose keys have no F.
    member("FRunningStatus", r.RunningStatus);
}

// Takes a copy because members() needs a record it may change, while the callers hold constant
// ones. The overloads for new records must stand above this template: they are in an unnamed
// namespace, where lookup by argument type does not find them later.
template <class T>
QJsonValue jsonOf(T value)
{
    if constexpr (std::is_same_v<T, QDateTime>) {
        // The Z is a plain letter here and no conversion to UTC takes place: 12:30 on the clock is
        // written as 12:30:00.000Z. valueOf() undoes this by keeping date and time as they stand
        // and dropping the zone.
        return value.toString("yyyy-MM-ddTHH:mm:ss.zzzZ");
    } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
        // bool is an integral type as well, so it has to be caught before the next branch, which
        // would write it as 0 or 1.
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        return qint64(value);
    } else {
        QJsonObject object;
        members(value, [&](const char *name, const auto &member) { object.insert(name, jsonOf(member)); });
        return object;
    }
}

void requireFit(bool fits)
{
    if (!fits)
        throw Error("JSON 文本与记录的格式不符");
}

template <class T>
T valueOf(const QJsonValue &json)
{
    if constexpr (std::is_same_v<T, QDateTime>) {
        // Text that is not a date gives an invalid QDateTime and no error; only a value that is
        // not a string throws.
        const QDateTime written = QDateTime::fromString(valueOf<QString>(json), Qt::ISODateWithMs);
        return QDateTime(written.date(), written.time());
    } else if constexpr (std::is_same_v<T, QString>) {
        requireFit(json.isString());
        return json.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        requireFit(json.isBool());
        return json.toBool();
    } else if constexpr (std::is_arithmetic_v<T>) {
        requireFit(json.isDouble());
        // toInteger() gives 0 for a number that is not whole, so 2.5 in an integer field is read
        // as 0.
        return std::is_integral_v<T> ? T(json.toInteger()) : T(json.toDouble());
    } else {
        requireFit(json.isObject());
        T record;
        members(record, [&]<class Member>(const char *name, Member &member) {
            // A key that is missing or null leaves the field as the record's constructor set it,
            // and unknown keys are passed over. A value of the wrong type throws, and with it the
            // whole record is lost.
            if (const QJsonValue given = json[name]; !given.isUndefined() && !given.isNull())
                member = valueOf<Member>(given);
        });
        return record;
    }
}

QString write(const auto &record, bool indented)
{
    return QJsonDocument(jsonOf(record).toObject()).toJson(indented ? QJsonDocument::Indented : QJsonDocument::Compact);
}

template <class Record>
Record read(const QString &json)
{
    // Malformed text yields a null document, which fails the next test, so broken syntax and a
    // wrong outer type end in the same error.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    requireFit(document.isObject());
    return valueOf<Record>(document.object());
}

} // namespace

bool TConnectionDef::IsMSSQL2000() const
{
    return DriverID.contains("MSSQL2000", Qt::CaseInsensitive);
}

QList<TRFFileInfo> TRFFileInfo::ListFromJSON(const QString &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // A single file must come as an array of one as well. One entry that does not fit throws, so
    // the caller gets either the full list or none.
    requireFit(document.isArray());
    QList<TRFFileInfo> files;
    for (const QJsonValue entry : document.array())
        files << valueOf<TRFFileInfo>(entry);
    return files;
}

QString TConnectionDef::ToJSON(bool indented) const
{
    return write(*this, indented);
}

TConnectionDef TConnectionDef::FromJSON(const QString &json)
{
    return read<TConnectionDef>(json);
}

QString TRFFileInfo::ToJSON(bool indented) const
{
    return write(*this, indented);
}

TRFFileInfo TRFFileInfo::FromJSON(const QString &json)
{
    return read<TRFFileInfo>(json);
}

QString TClient::ToJSON(bool indented) const
{
    return write(*this, indented);
}

TClient TClient::FromJSON(const QString &json)
{
    return read<TClient>(json);
}

QString TServerInfo::ToJSON(bool indented) const
{
    return write(*this, indented);
}

TServerInfo TServerInfo::FromJSON(const QString &json)
{
    return read<TServerInfo>(json);
}

} // namespace quvex
