/*
 * Times the client program from its start until its login dialog is painted. It is laid out in a
 * temporary folder and started with Qt's painting log turned on, and its error output is watched
 * for the dialog.
 */
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "platform/core/os.h"
#include "server/installation/workplace.h"

#include <QProcess>
#include <QTemporaryDir>

namespace quvex::bench {
namespace {

/// Starts the client as it is installed, and waits until Qt reports that the login dialog has reached the screen.
void startToLogin(QProcess &client, const QString &workplace)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    // Keeps Qt's log on standard error wherever else it might go, as that is the one channel read
    // below.
    environment.insert("QT_FORCE_STDERR_LOGGING", "1");
    client.setProcessEnvironment(environment);
    client.setReadChannel(QProcess::StandardError);
    client.start(workplace + "/QUVEX" + ProgramSuffix, QStringList());

    // Lines already received are taken first. The wait fails when the process ends or is silent
    // for 30 seconds, Qt's default, and the error below follows.
    while (client.canReadLine() || client.waitForReadyRead()) {
        const QByteArray line = client.canReadLine() ? client.readLine() : QByteArray();
        if (line.contains("Flushing") && line.contains("FrmLogin"))
            return;
    }
    throw Error("The client painted no login dialog");
}

const Figures start({"start_vs_read"}, [] {
    const QTemporaryDir workplace;
    server::layOutWorkplace(workplace.path(), {});

    QProcess client;
    // Runs untimed before each start, because a QProcess cannot be started again while its program
    // still runs.
    const auto stop = [&] {
        client.kill();
        client.waitForFinished();
    };
    printAgainstRead(
        "start_vs_read", [&] { startToLogin(client, workplace.path()); }, 5, stop);
    stop();
});

} // namespace
} // namespace quvex::bench
