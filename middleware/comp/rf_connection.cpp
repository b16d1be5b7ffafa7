/*
 * Keeps a client's link to the server, signs in on demand and wraps the server's functions in
 * typed methods. Most of these go through query(), which makes sure of link and login, adds the
 * token and hands over to Call(); the few that call directly do without one of those steps. The
 * login state, the token and the client address belong together and are dropped together by
 * clearLogin(). With Blocking off, connecting and signing in only start here, and results arrive
 * through callbacks.
 */
#include "middleware/comp/rf_connection.h"

#include "middleware/system/utils.h"
#include "platform/data/options.h"
#include "platform/rpc/codec.h"

namespace quvex {

using namespace std::chrono_literals;
using Type = rpc::Value::Type;

namespace {

const QString AgentProduct = "Brymo Client";
const QString DefaultUserAgent = AgentProduct + '/' + MiddlewareVersion;
constexpr char LoginVersion[] = "2.0";
/// How long cmTiming trusts a link that has answered.
constexpr auto TrustedQuietTime = 5s;
// Applies when the server's terms give a limit of 0.
constexpr qint64 UploadLimitWhenUnnamed = 16 * rpc::Megabyte;

/// The texts of a record whose members are "0", "1", …
QStringList numberedTexts(const rpc::Value &reply)
{
    // Reads by name and not by position, so the result follows the numbers whatever order the
    // record's members have.
    QStringList texts;
    for (int index = 0; index < reply.record().size(); ++index)
        texts << reply[QString::number(index)].toText();
    return texts;
}

TConnectionDef definitionOf(const rpc::Array &items)
{
    // A fourth item holds the whole definition as JSON and outranks the rest. A shorter array
    // gives only a name and a driver, and an empty one gives empty texts.
    if (items.size() >= 4)
        return TConnectionDef::FromJSON(items[3].toText());
    TConnectionDef definition;
    definition.Name = items.empty() ? QString() : items[0].toText();
    definition.DriverID = items.size() < 2 ? QString() : items[1].toText();
    return definition;
}

rpc::Record tableQuestion(const QString &accountSet, const QString &catalog, const QString &schema,
                          const QString &table, const QString &pattern)
{
    return {{"ConnectionDefName", accountSet},
            {"CatalogName", catalog},
            {"SchemaName", schema},
            {"TableName", table},
            {"Pattern", pattern}};
}

// The server reports a failure as a reply of its own kind; this turns it into a DatabaseError and
// passes any other reply through.
rpc::Value unlessFailed(rpc::Value reply)
{
    if (reply.isException())
        throw DatabaseError(reply.toText());
    return reply;
}

} // namespace

QString loginStateText(TLoginState state)
{
    // Indexed by the value of TLoginState, so the order must match the enum. A value beyond the
    // list gives an empty text.
    static const QStringList texts{"未登录", "登录成功", "用户名不存在", "密码错误", "帐号已停用", "当前设备禁止登录"};
    return texts.value(state);
}

// Leaves DeviceID as it is.
void TLoginOptions::RestoreDefaults()
{
    UserName.clear();
    Password.clear();
    MD5Salt.clear();
}

QByteArray TLoginOptions::SaveToStream() const
{
    return TPersistentStorage::write(*this);
}

void TLoginOptions::LoadFromStream(const QByteArray &stream)
{
    TPersistentStorage::read(*this, stream);
}

TRFConnection::TRFConnection(QObject *owner) : TBaseComponent(owner), m_client(*this)
{
    m_client.userAgent = DefaultUserAgent;
    // A lost link also ends the login, so the next EnsureConnected() signs in again if the server
    // requires it. The time of the last response is what IsConnected() measures the quiet from.
    m_client.disconnected = [this] { clearLogin(); };
    m_client.responded = [this] { m_lastActivity = clock(); };
}

TRFConnection::~TRFConnection() = default;

QString TRFConnection::UserAgent() const
{
    return m_client.userAgent;
}

void TRFConnection::SetUserAgent(const QString &userAgent)
{
    // A text that starts with our product name must carry the current version in the eight
    // characters after the separator, or the default replaces it. Any other text is kept as given.
    const bool namesOtherVersion =
        userAgent.startsWith(AgentProduct) && userAgent.mid(AgentProduct.size() + 1, 8) != MiddlewareVersion;
    m_client.userAgent = namesOtherVersion ? DefaultUserAgent : userAgent;
}

void TRFConnection::SetActive(bool active)
{
    if (active)
        EnsureConnected();
    else
        Disconnect();
}

QString TRFConnection::DeviceID() const
{
    return GetDeviceID();
}

QString TRFConnection::DriverID() const
{
    // Looks only at the definitions that ConnectionDefs() has fetched; until then, or for an
    // unknown name, the result is empty.
    return m_definitions.value(ConnectionDefName).DriverID;
}

std::chrono::seconds TRFConnection::callLimit(int timeout)
{
    // Turns milliseconds into whole seconds. Anything from 1 to 1999 gives 1, so that a short
    // limit doesn't shrink to 0, which is kept for timeouts of zero or less; 2500 gives 2.
    return std::chrono::seconds(timeout <= 0 ? 0 : qMax(1, timeout / 1000));
}

rpc::Value TRFConnection::Call(const QString &function, const rpc::Record &parameters, int timeout,
                               rpc::Client::PartHandler onPart)
{
    rpc::Value reply = m_client.call(function, parameters, callLimit(timeout), std::move(onPart));
    // Hears of every reply that arrives, failures reported by the server included, but not of a
    // call that throws. CallAsync() does not report here.
    if (OnAnswered)
        OnAnswered(parameters, reply);
    return reply;
}

void TRFConnection::CallAsync(const QString &function, const rpc::Record &parameters, QObject *context,
                              rpc::Client::ReplyHandler onReply, rpc::Client::PartHandler onPart)
{
    m_client.post(function, parameters, context, std::move(onReply), std::move(onPart));
}

bool TRFConnection::IsConnected()
{
    if (!m_client.isConnected())
        return false;
    // Rounds down, so a link that has been quiet for 5.9 seconds counts as 5 and is still trusted.
    const auto quiet = std::chrono::floor<std::chrono::seconds>(clock() - m_lastActivity);
    if (!Blocking || ConnectionCheckingMode == cmNone
        || (ConnectionCheckingMode == cmTiming && quiet <= TrustedQuietTime))
        return true;
    // In the remaining cases the server itself is asked, silently, so a dead link comes back as
    // false unless a handler turns it into an Abort.
    return CheckLoginRequired(true);
}

bool TRFConnection::CheckLoginRequired(bool silent)
{
    // A connection that died unnoticed (the computer slept, say) earns a second try: this call changes nothing.
    for (bool mayRetry = m_client.isConnected();; mayRetry = false) {
        try {
            const rpc::Value reply =
                Call("CheckLoginRequired", {{"UserName", LoginOptions.UserName}}, ConnectionTimeout);
            // Any other kind of reply leaves the terms as they were and counts as not connected.
            if (reply.isRecord())
                readServerTerms(reply);
            return reply.isRecord();
        } catch (const rpc::TransportError &error) {
            if (mayRetry)
                continue;
            if (OnUnreachable)
                OnUnreachable(error.message());
            // Tested before silent, so with this handler set even a silent check ends in Abort.
            if (OnConnectError)
                throw Abort();
            if (silent)
                return false;
            throw;
        }
    }
}

void TRFConnection::readServerTerms(const rpc::Value &reply)
{
    m_loginRequired = reply["LoginRequired"].toBool();
    // Given in megabytes: 20 becomes 20 * rpc::Megabyte, while 0 selects the default limit.
    const qint64 megabytes = reply["UploadFileMaxSize"].toLargeInt();
    m_uploadLimit = megabytes == 0 ? UploadLimitWhenUnnamed : megabytes * rpc::Megabyte;
}

bool TRFConnection::Connect(bool silent)
{
    if (Blocking && IsConnected())
        return true;
    // A blocking check opens the connection itself, and so reports a failure to do so exactly once.
    if (!Blocking || !AutoConnect)
        m_client.connectToServer();
    // Without Blocking the result is false even though connecting has begun. With it, this check
    // also refreshes m_loginRequired, which EnsureConnected() reads next.
    return Blocking && CheckLoginRequired(silent);
}

void TRFConnection::Disconnect()
{
    clearLogin();
    m_client.disconnectFromServer();
}

bool TRFConnection::EnsureConnected(bool silent, bool signIn)
{
    // Without Blocking nothing is opened or tested here, and the link is taken to be there.
    const bool connected = !Blocking || Connect(silent);
    if (!signIn || !m_loginRequired)
        return connected;
    if (m_loginState == lsSucceed || Login())
        return true;
    // The handler was told of the outcome in readLoginReply(), so the text is thrown only when
    // there is none.
    if (OnUserLogin)
        throw Abort();
    throw Error(QString("用户 %1 登录失败：%2").arg(LoginOptions.UserName, loginStateText(m_loginState)));
}

void TRFConnection::requireDefName() const
{
    if (ConnectionDefName.isEmpty())
        throw Error("数据库连接名称 TRFConnection.ConnectionDefName 不能为空");
}

bool TRFConnection::Login()
{
    requireDefName();
    const rpc::Record parameters{{"UserName", LoginOptions.UserName},
                                 {"Password", MD5OfText(LoginOptions.Password + LoginOptions.MD5Salt)},
                                 {"ConnectionDefName", ConnectionDefName},
                                 {"DeviceID", LoginOptions.DeviceID},
                                 {"Version", LoginVersion}};
    // Uses Connect() and not EnsureConnected(), which would call Login() again. The reply is asked
    // for only once the link stands.
    if (Blocking)
        return Connect() && readLoginReply(Call("Login", parameters, ResponseTimeout));
    CallAsync("Login", parameters, this, [this](const rpc::Value &reply) { readLoginReply(reply); });
    // Not a refusal: the outcome is still to come, through OnUserLogin.
    return false;
}

bool TRFConnection::readLoginReply(const rpc::Value &reply)
{
    // Cleared before anything else, so a failed attempt doesn't leave the previous token in use.
    m_token.clear();
    // A number outside the enum is moved to its nearest end. The state is set before an exception
    // reply is thrown, so it is current in either case.
    m_loginState = TLoginState(std::clamp<int>(reply["LoginState"].toInt(), lsNone, lsDeviceLocked));
    if (reply.isException())
        throw Error(reply.toText());
    if (m_loginState == lsSucceed) {
        m_token = reply["Token"].toText();
        m_uploadLimit = reply["UploadFileMaxSize"].toLargeInt() * rpc::Megabyte;
    }
    // Called for refusals too, then with an empty token.
    if (OnUserLogin)
        OnUserLogin(m_loginState, m_token);
    return m_loginState == lsSucceed;
}

void TRFConnection::Logout()
{
    if (!EnsureConnected())
        return;
    const rpc::Record parameters{{"Token", m_token}};
    if (!Blocking)
        return CallAsync("Logout", parameters, this, [this](const rpc::Value &) { clearLogin(); });
    // The login is forgotten once the call has returned, and stays if the call throws. The link
    // itself is kept open.
    Call("Logout", parameters, ResponseTimeout);
    clearLogin();
}

// Keeps m_loginRequired and the fetched definitions, which belong to the server and not to the
// login.
void TRFConnection::clearLogin()
{
    m_loginState = lsNone;
    m_token.clear();
    m_clientAddr.clear();
}

void TRFConnection::HandleTokenExpired()
{
    // Comes before the handler, which therefore finds no trace of the old login. Every path ends
    // in the throw, so callers need no return after this.
    clearLogin();
    if (OnTokenExpired)
        OnTokenExpired();
    throw Error("Token已失效，请重新登录");
}

/// Calls a function whose last parameter is the token; null when there is no link.
rpc::Value TRFConnection::query(const QString &function, rpc::Record parameters)
{
    if (!EnsureConnected())
        return {};
    // Set only now, because EnsureConnected() may have just signed in and replaced the token.
    parameters.set("Token", m_token);
    rpc::Value reply = Call(function, parameters, ConnectionTimeout);
    // A bare boolean in place of a result is how the server says that the token is no longer
    // valid.
    if (reply.isBoolean())
        HandleTokenExpired();
    return reply;
}

QMap<QString, TConnectionDef> TRFConnection::ConnectionDefs()
{
    // The list is wanted most when the account set that is set does not exist, so it is fetched without signing in.
    if (!EnsureConnected(false, false))
        return m_definitions;
    if (const rpc::Value reply = Call("Connect", {}, ConnectionTimeout); reply.isRecord()) {
        // The old list is emptied only once a new one is in hand, so a failed fetch returns what
        // was known before. If a name comes twice, the later definition wins.
        m_definitions.clear();
        for (const rpc::Value &items : reply["DefNames"].array()) {
            const TConnectionDef definition = definitionOf(items.array());
            m_definitions.insert(definition.Name, definition);
        }
        readServerTerms(reply);
    }
    return m_definitions;
}

QStringList TRFConnection::GetConnectionDefNames()
{
    // The names come sorted, as they are the keys of a QMap.
    return ConnectionDefs().keys();
}

bool TRFConnection::AddConnectionDef(const QString &name, const QString &connectionString)
{
    if (connectionString.isEmpty())
        throwDatabaseError(*this, "数据库连接字符串不能为空");
    // query() answers a missing link with null, which is not an exception and would pass for
    // success below.
    if (!EnsureConnected())
        return false;
    const rpc::Value reply =
        query("AddConnectionDef", {{"ConnectionDefName", name}, {"ConnectionString", connectionString}});
    if (reply.isException())
        throwDatabaseError(*this, reply.toText());
    return true;
}

QDateTime TRFConnection::ServerDateTime()
{
    try {
        // Goes without login or token. An Error is kept as the last error, and the caller gets an
        // invalid time.
        return unlessFailed(Call("Utils", {{"FunctionName", "GetDateTime"}}, ConnectionTimeout)).toDateTime();
    } catch (const Error &error) {
        setLastError(error.message());
        return {};
    }
}

QString TRFConnection::ClientAddr()
{
    const rpc::Value reply = Call("Utils", {{"FunctionName", "GetClientAddr"}, {"Token", m_token}}, ResponseTimeout);
    if (reply.isBoolean())
        HandleTokenExpired();
    // On failure the address from the last success is returned, which is empty after clearLogin().
    if (reply.isException())
        setLastError(reply.toText());
    else
        m_clientAddr = reply.toText();
    return m_clientAddr;
}

qint64 TRFConnection::GenerateId()
{
    if (!EnsureConnected())
        return -1;
    try {
        const rpc::Value reply = unlessFailed(query("Utils", {{"FunctionName", "GenerateId"}}));
        // Only a large integer is taken as an id; other replies give -1, as a missing link does.
        return reply.type() == Type::LargeInteger ? reply.toLargeInt() : -1;
    } catch (const Error &error) {
        setLastError(error.message());
        return -1;
    }
}

QList<qint64> TRFConnection::GenerateId(int count)
{
    QList<qint64> ids;
    if (EnsureConnected()) {
        // The list holds whatever ids the server sent and is empty without a link, so compare its
        // size with count before using it.
        const rpc::Value reply = Call("Utils", {{"FunctionName", "GenerateId"}, {"Count", count}}, ConnectionTimeout);
        for (const rpc::Value &id : reply.array())
            ids << id.toLargeInt();
    }
    return ids;
}

TServerInfo TRFConnection::ServerInfo()
{
    const rpc::Value reply = unlessFailed(query("GetServerInfo", {}));
    // A reply that is no record, such as the null for a missing link, gives an empty description.
    return reply.isRecord() ? TServerInfo::FromJSON(rpc::toJson(reply)) : TServerInfo();
}

QStringList TRFConnection::catalogueNames(const QString &function, const rpc::Record &parameters)
{
    // Checked first, so that a missing name is reported before any connection is tried.
    requireDefName();
    return numberedTexts(unlessFailed(query(function, parameters)));
}

QStringList TRFConnection::GetTableNames(const QString &catalog, const QString &schema, const QString &pattern)
{
    return catalogueNames("GetTableNames", {{"ConnectionDefName", ConnectionDefName},
                                            {"CatalogName", catalog},
                                            {"SchemaName", schema},
                                            {"Pattern", pattern}});
}

QStringList TRFConnection::GetFieldNames(const QString &catalog, const QString &schema, const QString &table,
                                         const QString &pattern)
{
    return catalogueNames("GetFieldNames", tableQuestion(ConnectionDefName, catalog, schema, table, pattern));
}

QStringList TRFConnection::GetKeyFieldNames(const QString &catalog, const QString &schema, const QString &table,
                                            const QString &pattern)
{
    return catalogueNames("GetKeyFieldNames", tableQuestion(ConnectionDefName, catalog, schema, table, pattern));
}

QList<TClient> TRFConnection::GetClients(TClientTypes types)
{
    // The chosen flags travel as a JSON array of their names; with no flag set the array is empty.
    rpc::Array kinds;
    if (types.testFlag(ctNormalClient))
        kinds.push_back("ctNormalClient");
    if (types.testFlag(ctWebSocketClient))
        kinds.push_back("ctWebSocketClient");

    QList<TClient> clients;
    for (const QString &json : numberedTexts(unlessFailed(query("GetClients", {{"ClientTypes", rpc::toJson(kinds)}}))))
        clients << TClient::FromJSON(json);
    return clients;
}

int TRFConnection::SendMessage(const TClient *client, const QString &message)
{
    // Only WebSocket clients can be sent to by name; a null client passes with an empty ClientID.
    if (client && !client->IsWebSocket)
        return -1;
    // The id is the address without its dots, followed by the port.
    const QString clientId = client ? QString(client->IPAddress + client->Port).remove('.') : QString();
    const rpc::Value reply = query("SendMessage", {{"ClientID", clientId}, {"Message", message}});
    return reply.type() == Type::Integer ? reply.toInt() : -1;
}

bool TRFConnection::SessionExists(const QString &token)
{
    // The server answers 0 when the session exists. Calling directly means that an expired token
    // gives false here and doesn't end the login; an empty argument asks about our own token.
    return Call("SessionExists", {{"Token", token.isEmpty() ? m_token : token}}, ConnectionTimeout) == rpc::Value(0);
}

} // namespace quvex
