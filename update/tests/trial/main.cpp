// A client that does nothing but look for a new version and accept it. It notes what happens in "../diary".

#include "middleware/system/update_check.h"
#include "middleware/vcl/dialogs.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/programs.h"
#include "platform/ui/desktop.h"
#include "shell/main/new_version.h"

#include <QApplication>
#include <QLabel>

#include <unistd.h>

using namespace quvex;

namespace {

/// With room for a test to write a longer one into a copy of the file.
QUVEX_VERSION_RESOURCE const char Version[16] = "1.9.0.0";
/// Should a test fail to end it.
constexpr unsigned LifetimeSeconds = 120;

void note(const QString &text)
{
    QFile diary(programDirectory() + "/../diary");
    diary.open(QIODevice::Append);
    diary.write(text.toUtf8() + '\n');
}

class Agreeable : public Desktop
{
    void runModal(QWidget &window) override
    {
        auto &dialog = static_cast<TMsgForm &>(window);
        note(dialog.DlgMessage()->text());
        dialog.done(int(ModalResult::Yes));
    }
};

} // namespace

int main(int argc, char **argv)
{
    alarm(LifetimeSeconds);
    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Agreeable user;
    Desktop::replace(&user);

    const QString program = QApplication::applicationFilePath();
    note("started " + TFileVersion::CreateForFile(program).ToString());
    const IniFile ini = IniFile::load(programDirectory() + "/QUVEX.ini");
    if (const QString port = ini.value("APPLICATION", "Port"); !port.isEmpty())
        offerNewVersion(program, "http://127.0.0.1:" + port, false);
    return QApplication::exec();
}
