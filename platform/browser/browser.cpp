/*
 * Loads the browser plug-in on demand and calls its factory function.
 */
#include "platform/browser/browser.h"

#include "platform/core/errors.h"
#include "platform/core/os.h"

#include <QDir>
#include <QLibrary>

namespace quvex {

QString browserPluginPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(BrowserPluginFile);
}

Browser *createBrowser(const QString &programFolder, QWidget *parent)
{
    QLibrary plugin(browserPluginPath(programFolder));
    plugin.setLoadHints(QLibrary::PreventUnloadHint);
    // resolve() loads the library first, so null covers both a missing file and a missing symbol.
    // The name must match the plug-in's extern "C" function.
    const auto create = reinterpret_cast<Browser *(*)(QWidget *)>(plugin.resolve("quvexCreateBrowser"));
    if (!create)
        throw Error("无法加载内嵌浏览器：" + plugin.errorString());
    return create(parent);
}

} // namespace quvex
