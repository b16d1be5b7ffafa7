/*
 * Carries out the update that its first argument describes and exits with 1 when guarded() reports
 * a failure; without an argument it does nothing.
 */
#include "platform/ui/guard.h"
#include "platform/ui/skin.h"
#include "update/update_thread.h"

#include <QApplication>

using namespace quvex;

int main(int argc, char **argv)
{
    if (argc < 2)
        return 0;
    const QApplication application(argc, argv);
    installLook();

    const auto update = [argument = QApplication::arguments().value(1)] {
        TUpdateThread(readHandOver(argument), QApplication::applicationFilePath()).Update();
    };
    return guarded(update) ? 0 : 1;
}
