/*
 * Runs the figures named on the command line, after choosing Qt's platform, which must be set
 * before the application object is made, and configuring SQLite.
 */
#include "benchmarks/harness.h"
#include "tests/support/offscreen.h"

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using Application = QApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quvex::test::skipOffscreenNoise();
    quvex::bench::prepareSqlite();
    const Application application(argc, argv);
    return quvex::bench::run(Application::arguments().mid(1));
}
