#include "middleware/comp/rf_connection.h"
#include "tests/support/printers.h"
#include "tests/support/test_server.h"

#include <QTcpServer>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

namespace quvex {
namespace {

class Connection : public testing::Test
{
protected:
    test::TestServer server;
    TRFConnection &link = server.connection();
};

TEST(ConnectionSettings, AreReadByTheirRules)
{
    for (const auto &[timeout, limit] : {std::pair(0, 0s), {-5, 0s}, {500, 1s}, {1500, 1s}, {2999, 2s}})
        EXPECT_EQ(TRFConnection::callLimit(timeout), limit) << timeout;

    TRFConnection link;
    link.SetUserAgent("Brymo Client/20.0.1");
    EXPECT_EQ(link.UserAgent(), "Brymo Client/22.1.13");
    link.SetUserAgent("v1.0.0.0");
    EXPECT_EQ(link.UserAgent(), "v1.0.0.0");

    link.LoginOptions.LoadFromStream(TLoginOptions{.UserName = "张三"}.SaveToStream());
    EXPECT_EQ(link.LoginOptions.UserName, "张三");
    EXPECT_THAT([&] { link.Login(); }, ThrowsMessage<Error>(StartsWith("数据库连接名称")));
}

TEST_F(Connection, SignsInOnDemandAndAgainUnderANewName)
{
    EXPECT_TRUE(link.ServerDateTime().isValid());
    EXPECT_EQ(link.LoginState(), lsNone);
    EXPECT_GT(link.GenerateId(), 0);
    EXPECT_EQ(link.LoginState(), lsSucceed);
    EXPECT_TRUE(link.SessionExists());
    EXPECT_FALSE(link.SessionExists("unknown"));

    link.LoginOptions.UserName = "张三";
    link.Disconnect();
    const QList<TClient> clients = link.GetClients(ctNormalClient);
    const auto own = std::ranges::find(clients, "张三", &TClient::UserName);
    ASSERT_NE(own, clients.end());
    EXPECT_FALSE(own->ToJSON().contains(link.AccessToken()));

    const QString token = link.AccessToken();
    link.Logout();
    EXPECT_FALSE(link.SessionExists(token));
}

TEST_F(Connection, AsksTheServerAboutItself)
{
    server.sql("CREATE TABLE Probe_1 (A INT NOT NULL, B INT NOT NULL, Name NVARCHAR(9), PRIMARY KEY (A, B))");
    EXPECT_THAT(link.GetTableNames({}, {}, "probe%"), ElementsAre("Probe_1"));
    EXPECT_THAT(link.GetFieldNames({}, {}, "Probe_1"), ElementsAre("A", "B", "Name"));
    EXPECT_THAT(link.GetKeyFieldNames({}, {}, "Probe_1"), ElementsAre("A", "B"));
    EXPECT_THROW(link.GetFieldNames({}, {}, "Missing"), DatabaseError);
    EXPECT_EQ(link.ClientAddr(), "127.0.0.1");
    EXPECT_EQ(link.ServerInfo().RunningStatus.ClientCount, 1);
    EXPECT_EQ(link.GenerateId(3).size(), 3);
    EXPECT_EQ(link.MassTexting("下班"), 0);
    link.setObjectName("RFConnection");
    EXPECT_THAT([&] { link.AddConnectionDef("X", "Database=x"); },
                ThrowsMessage<DatabaseError>(StartsWith("RFConnection: 服务器不允许")));
}

TEST_F(Connection, ListsTheAccountSetsWhenItsOwnIsWrong)
{
    link.ConnectionDefName = "OLD";
    EXPECT_THAT([&] { link.EnsureConnected(); }, ThrowsMessage<Error>(StartsWith("账套 OLD 不存在")));
    EXPECT_THAT(link.GetConnectionDefNames(), ElementsAre("QUVEX"));
}

TEST_F(Connection, ADroppedTokenFailsOneCall)
{
    link.EnsureConnected();
    link.Call("Logout", {{"Token", link.AccessToken()}}, 0);
    EXPECT_THAT([&] { link.GetTableNames(); }, ThrowsMessage<Error>("Token已失效，请重新登录"));
    EXPECT_FALSE(link.GetTableNames().isEmpty());
}

TEST_F(Connection, SignsInAgainAfterARestart)
{
    link.EnsureConnected();
    server.restart();
    EXPECT_FALSE(link.GetTableNames().isEmpty());
}

TEST_F(Connection, ChecksTheLinkOnlyAfterAQuietTime)
{
    auto now = std::chrono::steady_clock::now();
    link.clock = [&] { return now; };
    link.EnsureConnected();
    int requests = 0;
    link.OnBeginRequest = [&] { ++requests; };
    now += 5999ms;
    link.EnsureConnected();
    EXPECT_EQ(requests, 0);
    now += 1ms;
    link.EnsureConnected();
    EXPECT_EQ(requests, 1);
}

TEST_F(Connection, TimersRunDuringACallAndMayCallThemselves)
{
    link.EnsureConnected();
    QString inner;
    QTimer::singleShot(0, &link, [&] { inner = link.ClientAddr(); });
    EXPECT_TRUE(link.ServerDateTime().isValid());
    EXPECT_EQ(inner, "127.0.0.1");
}

/// Counts the requests to repaint that reach it.
class Canvas : public QObject
{
public:
    int paints = 0;

    bool event(QEvent *event) override
    {
        paints += event->type() == QEvent::UpdateRequest;
        return QObject::event(event);
    }
};

TEST_F(Connection, PaintingWaitsForAQuickCallAndIsNotLost)
{
    link.EnsureConnected();
    Canvas canvas;
    QCoreApplication::postEvent(&canvas, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    EXPECT_TRUE(link.ServerDateTime().isValid());
    EXPECT_EQ(canvas.paints, 0);
    QCoreApplication::sendPostedEvents(&canvas);
    EXPECT_EQ(canvas.paints, 1);
}

TEST_F(Connection, SignsInWithoutWaiting)
{
    QEventLoop loop;
    link.Blocking = false;
    link.OnUserLogin = [&](TLoginState state, const QString &) { loop.exit(state); };
    EXPECT_FALSE(link.Login());
    EXPECT_EQ(loop.exec(), lsSucceed);
}

TEST_F(Connection, SaysWhyItCannotConnect)
{
    const auto errorOf = [&](const std::function<void(TRFConnection &)> &change) {
        TRFConnection other;
        server.configure(other);
        change(other);
        QStringList errors;
        other.OnConnectError = [&](const QString &message) { errors << message; };
        EXPECT_THROW(other.EnsureConnected(), Abort);
        EXPECT_EQ(errors.size(), 1);
        return errors.value(0).toStdString();
    };
    QTcpServer mute;
    mute.listen(QHostAddress::LocalHost);

    EXPECT_THAT(errorOf([](auto &other) { other.SecureKey = "wrong"; }), StartsWith("通讯密钥"));
    EXPECT_THAT(errorOf([](auto &other) { other.ServerPort = "1"; }), StartsWith("#10065:"));
    EXPECT_THAT(errorOf([](auto &other) { other.ServerAddr = other.ServerPort = ""; }), StartsWith("#10065:"));
    EXPECT_THAT(errorOf([&](auto &other) {
                    other.ServerPort = QString::number(mute.serverPort());
                    other.RtcTimeout = 50ms;
                }),
                StartsWith("#10060:"));

    server.setSetting("MaxClients", "1");
    server.restart();
    link.EnsureConnected();
    EXPECT_THAT(errorOf([](auto &) {}), StartsWith("#10035:"));

    server.kill();
    EXPECT_FALSE(link.ServerDateTime().isValid());
    EXPECT_TRUE(link.LastError().startsWith("#10065:"));
    EXPECT_FALSE(link.Connect(true));
    EXPECT_THROW(link.Connect(), rpc::TransportError);
}

} // namespace
} // namespace quvex
