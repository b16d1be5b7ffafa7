#pragma once

#include "middleware/system/base_component.h"
#include "middleware/system/server_records.h"
#include "platform/rpc/client.h"

#include <QMap>
#include <QStringList>

#include <chrono>
#include <functional>

namespace quvex {

class TRFCustomDataSet;
class TRFDataSet;

enum TConnectionCheckingMode { cmNone, cmTiming, cmAlways };
enum TLoginState { lsNone, lsSucceed, lsUserNotExist, lsInvalidPassword, lsUnavailable, lsDeviceLocked };
enum TClientType { ctNormalClient = 1, ctWebSocketClient = 2 };
using TClientTypes = QFlags<TClientType>;

/// The text shown for a login state.
QString loginStateText(TLoginState state);

struct TLoginOptions
{
    Q_GADGET
    Q_PROPERTY(QString UserName MEMBER UserName)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(QString MD5Salt MEMBER MD5Salt)
    Q_PROPERTY(QString DeviceID MEMBER DeviceID)

public:
    QString UserName;
    QString Password;
    QString MD5Salt;
    QString DeviceID;

    /// Clears all but the device id.
    void RestoreDefaults();
    QByteArray SaveToStream() const;
    void LoadFromStream(const QByteArray &stream);
};

/// The client's one link to the application server: connects and signs in on demand, and carries every remote call.
/// The address, the key and the events of the transport (ServerAddr, ServerPort, SecureKey, OnConnectError, …) are
/// the members of rpc::ClientOptions. User-interface thread only.
class TRFConnection : public TBaseComponent, public rpc::ClientOptions
{
public:
    explicit TRFConnection(QObject *owner = nullptr);
    ~TRFConnection() override;

    /// The account set that data calls work in.
    QString ConnectionDefName;
    TLoginOptions LoginOptions;
    TConnectionCheckingMode ConnectionCheckingMode = cmTiming;
    /// When false, Connect, Login and Logout return at once and take effect when their reply arrives.
    bool Blocking = true;
    /// Time limit in ms of the calls that only query the server; 0 for none.
    int ConnectionTimeout = 0;
    /// Time limit in ms of signing in and out and of dataset and file calls; 0 for none.
    int ResponseTimeout = 0;

    std::function<void(TLoginState state, const QString &token)> OnUserLogin;
    std::function<void()> OnTokenExpired;
    /// With an OnConnectError, a call that finds no server ends in a silent abort, unless this throws in its place.
    std::function<void(const QString &message)> OnUnreachable;
    /// Sees each call that was waited for, with its reply.
    std::function<void(const rpc::Record &parameters, const rpc::Value &reply)> OnAnswered;

    /// The clock by which the link's quiet time is measured; tests put in their own.
    std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;

    QString UserAgent() const;
    void SetUserAgent(const QString &userAgent);
    bool Active() { return IsConnected(); }
    void SetActive(bool active);

    bool IsConnected();
    bool Connect(bool silent = false);
    void Disconnect();
    bool Login();
    void Logout();

    QString AccessToken() const { return m_token; }
    TLoginState LoginState() const { return m_loginState; }
    bool LoginRequired() const { return m_loginRequired; }
    /// In bytes.
    qint64 UploadFileMaxSize() const { return m_uploadLimit; }
    QString DeviceID() const;
    /// The driver of the current account set, as last fetched by ConnectionDefs().
    QString DriverID() const;

    // What follows asks the server each time.

    QMap<QString, TConnectionDef> ConnectionDefs();
    QStringList GetConnectionDefNames();
    bool AddConnectionDef(const QString &name, const QString &connectionString);
    /// Needs no sign-in. Invalid when the server cannot be asked; LastError() then says why.
    QDateTime ServerDateTime();
    QString ClientAddr();
    TServerInfo ServerInfo();
    QStringList GetTableNames(const QString &catalog = {}, const QString &schema = {}, const QString &pattern = {});
    QStringList GetFieldNames(const QString &catalog, const QString &schema, const QString &table,
                              const QString &pattern = {});
    QStringList GetKeyFieldNames(const QString &catalog, const QString &schema, const QString &table,
                                 const QString &pattern = {});
    QList<TClient> GetClients(TClientTypes types);
    /// To one web-socket client, or to all of them without one. -1 on refusal or failure.
    int SendMessage(const TClient *client, const QString &message);
    int MassTexting(const QString &message) { return SendMessage(nullptr, message); }
    /// -1 on failure.
    qint64 GenerateId();
    QList<qint64> GenerateId(int count);
    /// Whether the server knows the token (the own one when empty).
    bool SessionExists(const QString &token = {});

    /// Opens several datasets in one call.
    void OpenDataSets(const QList<TRFDataSet *> &dataSets);
    /// Posts the changes of several datasets, and runs `sql` with them, in one transaction.
    void ApplyUpdates(const QList<TRFCustomDataSet *> &dataSets, const QString &sql = {});

    // For the datasets and the file transfer.

    /// Connects, and signs in where the server asks for it.
    bool EnsureConnected(bool silent = false, bool signIn = true);
    /// What a Boolean reply means: forgets the sign-in and throws "Token已失效，请重新登录".
    [[noreturn]] void HandleTokenExpired();
    /// Calls a remote function and waits; `timeout` is ConnectionTimeout or ResponseTimeout. Painting and timers go on
    /// meanwhile, user input waits. The reply comes back as it is, also a Boolean or an exception; only a failure of
    /// the transport is thrown. Parts of the reply, if the server sends it so, reach `onPart` first.
    rpc::Value Call(const QString &function, const rpc::Record &parameters, int timeout,
                    rpc::Client::PartHandler onPart = {});
    /// Starts a call. Its reply, or a failure of the transport as an exception value, reaches `onReply` from the event
    /// loop unless `context` is gone by then.
    void CallAsync(const QString &function, const rpc::Record &parameters, QObject *context,
                   rpc::Client::ReplyHandler onReply, rpc::Client::PartHandler onPart = {});

    /// The limit that a time-out setting gives a call: whole seconds, at least one, or 0 for none.
    static std::chrono::seconds callLimit(int timeout);

private:
    bool CheckLoginRequired(bool silent);
    bool readLoginReply(const rpc::Value &reply);
    void readServerTerms(const rpc::Value &reply);
    void clearLogin();
    void requireDefName() const;
    rpc::Value query(const QString &function, rpc::Record parameters);
    QStringList catalogueNames(const QString &function, const rpc::Record &parameters);

    rpc::Client m_client;
    std::chrono::steady_clock::time_point m_lastActivity;
    QMap<QString, TConnectionDef> m_definitions;
    QString m_clientAddr;
    QString m_token;
    TLoginState m_loginState = lsNone;
    bool m_loginRequired = true;
    qint64 m_uploadLimit = 32 * rpc::Megabyte;
};

} // namespace quvex
