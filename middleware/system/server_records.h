#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The records with which the server describes itself. In JSON their date-times are ISO 8601: the wall-clock reading,
// marked as UTC. Every FromJSON throws an Error for a text that does not fit the record.

namespace quvex {

/// One account set of the server.
struct TConnectionDef
{
    QString Name;
    QString DriverID;
    quint64 DBVersion = 0;
    bool EnableDelete = false;
    bool EnableUpdate = false;
    bool EnableInsert = false;
    bool EnableDDL = false;
    bool Disconnected = false;
    bool Available = false;
    int ConnectionCount = 0;
    QString Database;
    bool Pooled = false;
    int PoolMaximumItems = 0;
    QString Description;
    QDateTime ModifiedDate;

    bool IsMSSQL2000() const;
    QString ToJSON(bool indented = false) const;
    static TConnectionDef FromJSON(const QString &json);
};

/// One entry of the server's file area.
struct TRFFileInfo
{
    QString Name;
    qint64 Size = -1;
    bool IsDirectory = false;
    QString FullName; ///< Relative to the file area, with "\" between the folders.
    QString Version;
    QDateTime CreationTime;
    QDateTime LastWriteTime;
    QDateTime LastAccessTime;
    QString MD5; ///< Lower-case hexadecimal; empty for a folder.

    QString ToJSON(bool indented = false) const;
    static TRFFileInfo FromJSON(const QString &json);
    static QList<TRFFileInfo> ListFromJSON(const QString &json);
};

/// One client signed in to the server.
struct TClient
{
    QString UserName;
    QString UserID;
    QString IPAddress;
    QString Port;
    QString ConnectionDefName;
    QDateTime ConnectedTime = QDateTime::currentDateTime();
    QDateTime ActivityTime = ConnectedTime;
    bool IsConnected = true;
    qint64 RequestCount = 0;
    QDateTime SessionExpireTime = ConnectedTime;
    QString FunctionName;
    QString Platform;
    QString UserAgent;
    bool IsWebSocket = false;
    QString DeviceID;
    QString SessionID;

    QString ToJSON(bool indented = false) const;
    static TClient FromJSON(const QString &json);
};

struct TServerRunningStatus
{
    QDateTime StartTime;
    qint64 RequestCount = 0;
    qint64 DataInBytes = 0; ///< Of the last request.
    qint64 DataInTotal = 0;
    qint64 DataOutBytes = 0; ///< Of the last reply.
    qint64 DataOutTotal = 0;
    QDateTime Activity;
    int ClientCount = 0;
    int ConnectionPeak = 0;
    QDateTime ConnectionPeakTime;
    qint64 MemoryUsed = 0;
    float CpuUsage = 0;
    quint32 ThreadCount = 0;
};

struct TServerInfo
{
    QString Version;
    QString OS;
    QString CPU;
    float CpuUsage = 0;
    qint64 MemoryAvail = 0;
    qint64 MemoryTotal = 0;
    QDateTime DateTime;
    TServerRunningStatus RunningStatus;

    QString ToJSON(bool indented = false) const;
    static TServerInfo FromJSON(const QString &json);
};

} // namespace quvex
