/*
 * Sets up the program's connection to the server, from the ini file or else with local defaults,
 * and keeps what the server has said about its stored procedures. The connection's callbacks share
 * ConnectError with the status bar: a failure sets it, the next connect clears it. The constructor
 * registers the object that DM() hands out, so it must run before anything calls DM().
 */
#include "shell/session/data_module.h"

#include "middleware/comp/rf_connection.h"
#include "middleware/comp/rf_stored_proc.h"
#include "platform/core/ini_file.h"
#include "shell/session/settings.h"
#include "shell/session/status.h"

#include <QFile>
#include <QTimer>

namespace quvex {
namespace {

TDM *instance = nullptr;

} // namespace

TDM::TDM() : m_connection(std::make_unique<TRFConnection>())
{
    TRFConnection &connection = *m_connection;
    connection.setObjectName("RFConnection");
    connection.ForceEncryption = true;
    connection.Compression = rpc::Compression::Default;
    connection.AutoConnect = true;
    connection.OnConnectError = [this](const QString &message) {
        ConnectError = connectErrorText(message);
        // The status bar goes on saying so after the command that needed the server has ended.
        QTimer::singleShot(0, m_connection.get(), [this] {
            if (!ConnectError.isEmpty())
                showStatusNotice(ConnectError);
        });
    };
    // A Save that ended without a box would pass for a success.
    connection.OnUnreachable = [](const QString &message) { throw rpc::TransportError(connectErrorText(message)); };
    connection.OnConnect = [this] {
        m_procedures.clear(); // A server that has started anew may be of another release.
        // Clears the error and compares its old text with the status in one step, so a status that
        // something else has set since then is left alone.
        if (statusText() == std::exchange(ConnectError, {}))
            setStatusText(ReadyText);
    };

    if (QFile::exists(iniFilePath())) {
        const IniFile file = IniFile::load(iniFilePath());
        connection.ServerAddr = file.value(ini::Section, ini::HostIP);
        connection.ServerPort = file.value(ini::Section, ini::Port, DefaultPort);
        connection.ConnectionDefName = file.value(ini::Section, ini::ConnectionDefName);
        connection.SecureKey = file.value(ini::Section, ini::SecureKey);
    } else {
        connection.ServerAddr = "127.0.0.1";
        connection.ServerPort = DefaultPort;
        connection.ConnectionDefName = DefaultAccountSet;
    }
    instance = this;
}

TDM::~TDM()
{
    instance = nullptr;
}

Parameters TDM::procedureParameters(const QString &procedure)
{
    if (!m_procedures.contains(procedure)) {
        TRFStoredProc described;
        described.Connection = m_connection.get();
        described.StoredProcName = procedure;
        described.Prepare();
        // A failed description is not stored, so the next call asks the server again.
        if (!described.Prepared())
            return described.Params;
        m_procedures.insert(procedure, described.Params);
    }
    return m_procedures.value(procedure);
}

TDM &DM()
{
    // qFatal() ends the program, so the reference returned below is never a null one.
    if (!instance)
        qFatal("The data module must be made before anything uses the server");
    return *instance;
}

QString connectErrorText(const QString &message)
{
    // The code is what stands before the first colon: "#10060: timed out" gives "#10060". A
    // message with an unlisted code comes back unchanged.
    const QString code = message.section(u':', 0, 0);
    if (code == u"#10065")
        return "网络无法连接，请检查 ...";
    if (code == u"#10060")
        return "服务连接超时，请检查 ...";
    if (code == u"#10035")
        return "超出最大用户数，请检查 ...";
    return message;
}

} // namespace quvex
