/*
 * Clears the remains of an earlier update, then asks the server whether a newer version is
 * published. The answer arrives in a callback, which reports it, asks the user, or starts the
 * separate update program beside this one. The helpers only build names and texts.
 */
#include "shell/main/new_version.h"

#include "middleware/system/update_check.h"
#include "middleware/system/utils.h"
#include "middleware/vcl/dialogs.h"
#include "platform/core/os.h"
#include "platform/core/paths.h"
#include "platform/ui/guard.h"

#include <QDir>

namespace quvex {
namespace {

QString updateProgram()
{
    return QString("update") + ProgramSuffix;
}

void removeLeftovers(const QFileInfo &program)
{
    for (const QString &name :
         {QString(UpdateArchiveFile), program.fileName() + OldProgramSuffix, updateProgram() + OldProgramSuffix}) {
        // The name on disk may differ in case, so the real path is looked up first. A failed
        // removal is passed over; the next check tries again.
        if (const std::optional<QString> leftover = findIgnoringCase(program.path(), name))
            QFile::remove(*leftover);
    }
}

QString question(const TUpdateCheckInfo &published)
{
    QStringList lines{"发现新版本：v" + published.Version.ToString(), ""};
    // "a##b" becomes two lines. An empty description is skipped, as splitting it would add a blank
    // line.
    if (!published.Description.isEmpty())
        lines << published.Description.split("##");
    lines << QString() << "现在是否要更新?";
    return lines.join("\r\n");
}

void reportNoUpdate(const TUpdateCheckInfo &published)
{
    if (published.Error.isEmpty())
        InfoDialog("您使用的版本已是最新版！");
    else
        ErrorDialog(published.Error);
}

} // namespace

void offerNewVersion(const QString &programFile, const QString &serverUrl, bool silent)
{
    const QFileInfo program(programFile);
    removeLeftovers(program);

    const TUpdateInfo UpdateInfo{
        .ExeNames = {program.fileName()}, .Urls = {serverUrl + "/downloads/" + DescriptionFile}, .Name = "QUVEX"};
    // The callback copies what it uses, because it can run after this function has returned.
    StartUpdateCheck(
        UpdateInfo.Urls, UpdateInfo.Name, updateKeyIn(program.path()), [=](const TUpdateCheckInfo &published) {
            guarded([&] {
                if (!published.IsUpdateAvailable && !silent)
                    reportNoUpdate(published);
                // A forced update is tested first, so it starts without a question, even in a
                // silent check.
                if (published.IsUpdateAvailable
                    && (published.ForceUpdate || ConfirmDialog(question(published), "更新")))
                    RunFile(program.dir().filePath(updateProgram()), Base64Encode(UpdateInfo.toJson()), true);
            });
        });
}

} // namespace quvex
