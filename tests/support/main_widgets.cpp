#include <QApplication>

#include <gmock/gmock.h>

namespace {

QtMessageHandler defaultHandler = nullptr;

/// The offscreen platform complains of every window that it has no window manager.
void skipOffscreenNoise(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!text.startsWith("This plugin does not support") && !text.contains("XDG_RUNTIME_DIR"))
        defaultHandler(type, context, text);
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    // Tests type and click, so they stay off the developer's desktop unless "-platform xcb" asks for it.
    // Their screen is the smallest that an office has; Qt's own would squeeze every wide dialog into 800×600.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUVEX_TEST_SCREEN);
    defaultHandler = qInstallMessageHandler(skipOffscreenNoise);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
