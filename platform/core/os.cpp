#include "platform/core/os.h"

#include <QFileInfo>
#include <QProcess>

namespace quvex {

bool startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

bool startElevated(const QString &program, const QStringList &arguments)
{
    const QFileInfo file(program);
    if (QFileInfo(file.absolutePath()).isWritable())
        return startDetached(program, arguments);
    if (!file.isExecutable())
        return false;

    // pkexec empties the environment, and a program with a window needs its display.
    QStringList command{"env"};
    for (const char *name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        if (qEnvironmentVariableIsSet(name))
            command.append(QString("%1=%2").arg(name, qEnvironmentVariable(name)));
    }
    return QProcess::startDetached("pkexec", command << file.absoluteFilePath() << arguments, file.absolutePath());
}

} // namespace quvex
