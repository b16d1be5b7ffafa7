/*
 * Measures what a dataset costs beyond the bare transport. A tiny query is compared with a plain
 * HTTP request to the same server, and opening a table of 100,000 rows is measured in memory and
 * against a plain read. Each figure starts a server of its own.
 */
#include "benchmarks/harness.h"
#include "middleware/comp/rf_connection.h"
#include "middleware/comp/rf_dataset.h"
#include "platform/core/system_load.h"
#include "platform/rpc/http_message.h"
#include "tests/support/test_server.h"

#include <QTcpSocket>

namespace quvex::bench {
namespace {

constexpr int CallsPerRun = 1000;
constexpr int SampleRows = 100'000;

double msPerCall(const std::function<void()> &call)
{
    // One call is too short to time well, so a run makes 1000 of them and its median is divided by
    // that number.
    const auto run = [&] {
        for (int count = 0; count < CallsPerRun; ++count)
            call();
    };
    return medianMs(run, 9) / CallsPerRun;
}

/// The least that the server can be asked, its help page, over the kind of socket and wait that a call uses.
double bareRequestMs(const test::TestServer &server)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    socket.waitForConnected();
    // Sends small requests at once instead of holding them back to be joined with later ones.
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return msPerCall([&] {
        socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: bench\r\n\r\n");
        socket.flush();
        for (rpc::HttpAnswer answer; !answer.readFrom(socket);)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
}

const Figures calls({"call_vs_http"}, [] {
    test::TestServer server;
    TRFDataSet dataSet;
    dataSet.Connection = &server.connection();
    printRatio("call_vs_http", msPerCall([&] { dataSet.Open("SELECT 1"); }), bareRequestMs(server));
});

const Figures opening({"open_vs_read", "open_memory_mb"}, [] {
    test::TestServer server;
    // In another process, so that this one's memory shows the dataset alone.
    if (const auto filled = test::runServerCommand({"sql", server.directory()}, sampleTableScript());
        filled.exitCode != 0)
        throw Error(filled.errors);
    TRFDataSet dataSet;
    dataSet.Connection = &server.connection();
    // A first small query gets the connection going, so that its memory is not counted as the
    // sample's.
    dataSet.Open("SELECT 1");

    const qint64 before = systemLoad().processMemory;
    dataSet.Open("SELECT * FROM Sample");
    const qint64 held = systemLoad().processMemory - before;
    // A shortened result would make both figures look better than they are.
    if (dataSet.RowCount() != SampleRows)
        throw Error("The sample did not arrive whole");

    print("open_memory_mb", double(held) / rpc::Megabyte);
    printAgainstRead("open_vs_read", [&] { dataSet.Open(); });
});

} // namespace
} // namespace quvex::bench
