/*
 * Answers the remote calls by which a client finds the account sets, signs in, gets ids and asks
 * about the server. connectionFunctions() pairs each handler with the name it is called by, and
 * marks those that a caller may use before it has a token. The usual path is Connect, then Login,
 * whose reply carries the token for later calls. The handlers keep nothing themselves: sessions,
 * ids, traffic and settings belong to request.host.
 */
#include "platform/core/system_load.h"
#include "server/host/remote_function.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <ctime>

namespace quvex::server {

using namespace Qt::StringLiterals;

namespace {

constexpr int LoginSucceeded = 1;
constexpr int MostIdsPerCall = 100'000;
/// As long as the names of employees.
constexpr int LongestUserName = 50;
/// A device id is a digest of 32 hexadecimal digits.
constexpr int LongestDeviceId = 64;
/// The dialect that clients are to speak.
constexpr char DriverId[] = "MSSQL";

rpc::Value checkLoginRequired(const Request &request)
{
    return rpc::Record{{"LoginRequired", true}, {"UploadFileMaxSize", request.host.settings.uploadLimitMb}};
}

rpc::Value connect(const Request &request)
{
    rpc::Array definitions;
    for (const AccountSet &accountSet : request.host.accountSets) {
        const TConnectionDef definition{.Name = accountSet.name(),
                                        .DriverID = DriverId,
                                        .EnableDelete = true,
                                        .EnableUpdate = true,
                                        .EnableInsert = true,
                                        .EnableDDL = true,
                                        .Available = true,
                                        .Database = accountSet.name(),
                                        .Pooled = true};
        definitions.push_back(
            rpc::Array{definition.Name, definition.DriverID, definition.Description, definition.ToJSON()});
    }
    // Builds on the reply of CheckLoginRequired, so that the fields common to both calls cannot
    // drift apart.
    rpc::Record reply = checkLoginRequired(request).record();
    reply.set("DefNames", definitions);
    return reply;
}

/// Holding the key is what admits a client. The name only says who is at work: users' passwords are checked against
/// the user table by the client. What a session keeps is bounded: an employee's name and a device's digest are short.
rpc::Value login(const Request &request)
{
    // The name kept is that of the account set found, not the text the client sent.
    const TClient client{.UserName = request.text("UserName"),
                         .ConnectionDefName = request.host.accountSet(request.text("ConnectionDefName")).name(),
                         .DeviceID = request.text("DeviceID")};
    // Checked before signIn(), so an overlong name leaves no session behind.
    if (client.UserName.size() > LongestUserName || client.DeviceID.size() > LongestDeviceId)
        throw Error(
            QString("用户名不能超过 %1 个字，设备号不能超过 %2 个字符").arg(LongestUserName).arg(LongestDeviceId));
    return rpc::Record{{"LoginState", LoginSucceeded},
                       {"Token", request.host.sessions.signIn(client, request.peer)},
                       {"UploadFileMaxSize", request.host.settings.uploadLimitMb}};
}

rpc::Value logout(const Request &request)
{
    request.host.sessions.signOut(request.text("Token"));
    return {};
}

rpc::Value sessionExists(const Request &request)
{
    // Not a truth value: 0 means that the session exists, -1 that it does not.
    return request.host.sessions.exists(request.text("Token")) ? 0 : -1;
}

rpc::Array generateIds(Host &host, int count)
{
    // The count comes from the caller, so it is bounded before anything is built: 100,000 passes,
    // 100,001 throws. Zero or less gives an empty array.
    if (count > MostIdsPerCall)
        throw Error(QString("一次最多生成 %1 个编号").arg(MostIdsPerCall));
    rpc::Array ids;
    while (std::ssize(ids) < count)
        ids.push_back(host.ids.NextId());
    return ids;
}

rpc::Value utils(const Request &request)
{
    const QString name = request.text("FunctionName");
    if (name == "GetDateTime")
        return QDateTime::currentDateTime();
    // With a Count the reply is an array, even for one id; without it, a single id is returned
    // further down.
    if (name == "GenerateId" && request.parameters.contains("Count"))
        return generateIds(request.host, request["Count"].toInt());

    // Utils as a whole is marked WithoutToken, so the token is checked here, for the names that
    // follow. An unknown name with an expired token therefore gets TokenExpired, not the error at
    // the end.
    if (!request.host.sessions.use(request.text("Token"), name))
        return TokenExpired;
    if (name == "GenerateId")
        return request.host.ids.NextId();
    if (name == "GetClientAddr")
        return request.peer->address;
    throw Error(QString("服务器没有远程函数 Utils.%1").arg(name));
}

rpc::Value getServerInfo(const Request &request)
{
    const SystemLoad load = systemLoad();
    TServerInfo info{.Version = QCoreApplication::applicationVersion(),
                     .OS = QSysInfo::prettyProductName(),
                     .CPU = load.processorName,
                     .CpuUsage = load.processorPercent,
                     .MemoryAvail = load.memoryAvailable,
                     .MemoryTotal = load.memoryTotal,
                     .DateTime = QDateTime::currentDateTime(),
                     .RunningStatus = request.host.traffic.status()};
    // A reference into info, so that what is set here is part of the JSON made below.
    TServerRunningStatus &status = info.RunningStatus;
    status.MemoryUsed = load.processMemory;
    status.ThreadCount = load.processThreads;
    const double busyMs = 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
    // The average since the server started, not the load of the moment: 30 s of processor time in
    // 10 minutes give 100 * 30,000 / 600,000 = 5. Several busy threads can bring it above 100. The
    // lower bound of 1 ms avoids a division by zero right after the start.
    status.CpuUsage = float(100 * busyMs / double(qMax<qint64>(1, status.StartTime.msecsTo(info.DateTime))));
    return rpc::fromJson(info.ToJSON());
}

// This server has no web-socket clients: it lists none, and a message reaches nobody.

rpc::Value getClients(const Request &request)
{
    QStringList clients;
    // The types are searched as text, so this one may stand among others; without it the list
    // stays empty.
    if (request.text("ClientTypes").contains("ctNormalClient")) {
        for (const TClient &client : request.host.sessions.connectedClients())
            clients << client.ToJSON();
    }
    return numbered(clients);
}

rpc::Value sendMessage(const Request &request)
{
    constexpr int nobodyReached = 0;
    constexpr int noSuchClient = -1;
    // No id is looked up: an empty one is answered with 0, any other with -1.
    return request.text("ClientID").isEmpty() ? nobodyReached : noSuchClient;
}

rpc::Value addConnectionDef(const Request &)
{
    throw Error("服务器不允许远程添加账套，请联系管理员 ...");
}

} // namespace

std::span<const RemoteFunction> connectionFunctions()
{
    // Static, because the span returned only points at the array and must stay valid after the
    // call. An entry without the mark takes the default of RemoteFunction, so a function needed
    // before signing in has to name it.
    static const RemoteFunction functions[] = {
        {"CheckLoginRequired"_L1, checkLoginRequired, RemoteFunction::WithoutToken},
        {"Connect"_L1, connect, RemoteFunction::WithoutToken},
        {"Login"_L1, login, RemoteFunction::WithoutToken},
        {"SessionExists"_L1, sessionExists, RemoteFunction::WithoutToken},
        {"Utils"_L1, utils, RemoteFunction::WithoutToken},
        {"Logout"_L1, logout},
        {"GetServerInfo"_L1, getServerInfo},
        {"GetClients"_L1, getClients},
        {"SendMessage"_L1, sendMessage},
        {"AddConnectionDef"_L1, addConnectionDef},
    };
    return functions;
}

} // namespace quvex::server
