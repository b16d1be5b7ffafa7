/*
 * Holds the one session record of the program and derives from it the role checks and the
 * organisation's folder names, on the server and locally.
 */
#include "shell/session/session.h"

#include "platform/core/paths.h"
#include "version.h"

namespace quvex {

bool Session::isAdministrator() const
{
    return groupCode.toUpper() == u"ADMIN";
}

bool Session::isBuiltInAdmin() const
{
    return groupCode == u"Admin";
}

QString Session::orgFolder(const QString &folder) const
{
    const QString root = "Org" + QString::number(orgId);
    // A leading separator is kept instead of doubled: for organisation 1, "reports" and "\reports"
    // both give "Org1\reports", and an empty folder gives "Org1".
    if (folder.isEmpty() || folder.startsWith(u'\\') || folder.startsWith(u'/'))
        return root + folder;
    return root + u'\\' + folder;
}

QString Session::localOrgPath(const QString &relative) const
{
    return nativePath(appPath + orgFolder(relative));
}

Session &session()
{
    static Session current{.appPath = programDirectory() + u'/'};
    return current;
}

QString versions()
{
    return ProgramVersion;
}

} // namespace quvex
