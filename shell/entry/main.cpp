#include "platform/core/ini_file.h"
#include "platform/ui/skin.h"
#include "shell/entry/modules.h"
#include "shell/main/main_window.h"
#include "shell/session/data_module.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"

#include <QApplication>
#include <QScreen>

using namespace quvex;

namespace {

/// Qt scales a whole program by a factor that it must know beforehand, while the right factor depends on the screen.
/// So where the screen calls for one, the application object is made a second time.
std::unique_ptr<QApplication> createScaledApplication(int &argc, char **argv)
{
    auto application = std::make_unique<QApplication>(argc, argv);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenPpi = qRound(screen->logicalDotsPerInchX() * screen->devicePixelRatio());
    const int screenWidth = qRound(screen->size().width() * screen->devicePixelRatio());

    const QString scaling = IniFile::load(iniFilePath()).value(ini::Section, ini::Scaling);
    session().PPI = scaledPixelsPerInch(scaling, screenPpi, screenWidth);
    if (session().PPI == screenPpi || qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return application;

    application.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(double(session().PPI) / screenPpi));
    application = std::make_unique<QApplication>(argc, argv);
    qunsetenv("QT_SCALE_FACTOR"); // not for the programs that this one starts
    return application;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the embedded browser insists
    const std::unique_ptr<QApplication> application = createScaledApplication(argc, argv);
    QApplication::setApplicationName("QUVEX");
    QApplication::setApplicationVersion(versions());
    QApplication::setQuitOnLastWindowClosed(false);
    installLook();
    registerModules();

    const TDM dataModule;
    TFrm_Main window;
    QObject::connect(&window, &TFrm_Main::ended, application.get(), [] { QApplication::exit(); });
    if (!window.start())
        return 0;

    // For a desktop that does not maximise it.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    window.activateWindow();
    return QApplication::exec();
}
