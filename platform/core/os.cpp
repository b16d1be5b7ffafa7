/*
 * Starts other programs with the rights they should have, dropping an elevation in startDetached()
 * and asking for one in startElevated(). The results tell whether a process could be launched, not
 * how it fared afterwards. rememberTimeZone() stands apart and only sets the environment.
 */
#include "platform/core/os.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace quvex {

bool startDetached(const QString &program, const QStringList &arguments)
{
    const QString folder = QFileInfo(program).absolutePath();
    // pkexec sets PKEXEC_UID to the user who called it. Root without that variable was not
    // elevated this way, and starts the program as itself.
    if (geteuid() != 0 || !qEnvironmentVariableIsSet("PKEXEC_UID"))
        return QProcess::startDetached(program, arguments, folder);

    // This program was elevated: the next one runs as the user who asked for that.
    const passwd *user = getpwuid(qEnvironmentVariable("PKEXEC_UID").toUInt());
    // "--" ends the options of runuser, so the program's own arguments are not taken for them. A
    // user id without an account starts nothing.
    return user
           && QProcess::startDetached("runuser", QStringList{"-u", user->pw_name, "--", program} + arguments, folder);
}

bool startCalculator()
{
    for (const char *name : {"gnome-calculator", "kcalc", "deepin-calculator", "mate-calc", "galculator", "xcalc"}) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return startDetached(program);
    }
    return false;
}

bool startElevated(const QString &program, const QStringList &arguments)
{
    const QFileInfo file(program);
    if (QFileInfo(file.absolutePath()).isWritable())
        return startDetached(program, arguments);
    // Checked beforehand because the result below only says that pkexec started, even if the user
    // then cancels its dialog.
    if (!file.isExecutable())
        return false;

    // pkexec empties the environment, and a program with a window needs its display.
    QStringList command{"env"};
    // Variables that are not set are left out, as passing them empty would differ from their
    // absence.
    for (const char *name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        if (qEnvironmentVariableIsSet(name))
            command.append(QString("%1=%2").arg(name, qEnvironmentVariable(name)));
    }
    return QProcess::startDetached("pkexec", command << file.absoluteFilePath() << arguments, file.absolutePath());
}

void rememberTimeZone()
{
    // The colon makes the C library take the rest as a file. A zone chosen by the user is kept.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace quvex
