#include "tests/support/offscreen.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    // Tests type and click, so they stay off the developer's desktop unless "-platform xcb" asks for it.
    // Their screen is the smallest that an office has; Qt's own would squeeze every wide dialog into 800×600.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUVEX_TEST_SCREEN);
    quvex::test::skipOffscreenNoise();
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
