/*
 * Reads the command line, builds the Installation for the folder named and hands it to one
 * command. Arguments that form no command print the usage and exit with 2, an exception prints its
 * message and exits with 1, and a command that returns normally exits with 0. Commands therefore
 * report failure by throwing.
 */
#include "server/commands/commands.h"
#include "server/tsql/engine.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace quvex::server;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

constexpr char Usage[] = R"(Usage:
  quvex-server init DIR [--demo]   make an installation, empty or with a demo company
  quvex-server serve DIR           serve clients until SIGTERM; settings are in DIR/server.ini
  quvex-server sql DIR             run the script on standard input and print its results
  quvex-server backup DIR TARGET   copy an installation, also while it is served
  quvex-server publish DIR         offer DIR/client/ to the workplaces as an update
)";

/// False when the arguments are no command.
bool runCommand(QStringList arguments)
{
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    // The flag is taken out for init alone. After another command it stays in the list, and
    // isNoFolder refuses it for its dash, as it does a second "--demo".
    const bool demo = command == "init" && arguments.removeOne("--demo");
    const auto isNoFolder = [](const QString &argument) { return argument.isEmpty() || argument.startsWith('-'); };
    // Counts what is left after the command: two folders for backup, one for the others. An
    // unknown command with one folder gets past this and is refused by the last branch below.
    if (arguments.size() != (command == "backup" ? 2 : 1) || std::ranges::any_of(arguments, isNoFolder))
        return false;

    const Installation installation(arguments.first());
    if (command == "init")
        init(installation, demo);
    else if (command == "serve")
        serve(installation);
    else if (command == "sql")
        sql(installation);
    else if (command == "backup")
        backup(installation, Installation(arguments.last()));
    else if (command == "publish")
        publish(installation);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QUVEX_VERSION);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Only when it stands alone. Help that was asked for goes to standard output with exit code 0,
    // unlike the usage after a mistake.
    if (arguments == QStringList{"--help"}) {
        QTextStream(stdout) << Usage;
        return 0;
    }

    QTextStream errors(stderr);
    try {
        if (runCommand(arguments))
            return 0;
        errors << Usage;
        return ExitUsage;
    } catch (const quvex::tsql::SqlError &error) {
        errors << error.message() << '\n';
    } catch (const std::exception &error) {
        errors << QString(error.what()) << '\n';
    }
    return ExitFailure;
}
