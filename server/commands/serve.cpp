#include "server/commands/commands.h"
#include "server/host/host.h"
#include "server/host/web_front.h"

#include <QTextStream>

#include <csignal>

namespace quvex::server {

void serve(const Installation &installation)
{
    // Blocked before any thread starts, so that they reach nobody but sigwait() below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGXFSZ, SIG_IGN); // A file at its size limit fails one write, as a full disk does.
    qSetMessagePattern("%{time yyyy-MM-dd HH:mm:ss} %{message}");

    Host host(installation);
    const WebFront front(host);
    QTextStream(stdout) << "Listening on " << host.settings.address << ':' << front.port() << Qt::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    qInfo("Stopping once the calls under way are answered");
}

} // namespace quvex::server
