#pragma once

#include <QString>

namespace quvex {

/// Who is signed in, for which organisation, and how this workplace is set up.
/// The login fills it; windows read it to stamp their rows and to find the organisation's files.
struct Session
{
    // The user and the role
    qint64 userId = 0;
    QString userCode;
    bool isSale = false;
    qint64 groupId = 0;
    QString groupCode;
    QString groupName;

    // The user's employee; telephone, fax and e-mail fall back on the organisation's
    qint64 empId = 0;
    QString empCode;
    QString empName; ///< Empty while nobody is signed in.
    QString empPosition;
    qint64 deptId = 0;
    QString deptName;
    QString userTel;
    QString userFax;
    QString userMobile;
    QString email;

    // The organisation
    qint64 orgId = 0;
    QString orgCode;
    QString orgCName;
    QString orgEName;
    QString orgCAdd;
    QString orgEAdd;
    QString taxCode;
    QString account;
    QString bank;
    QString wechatUrl; ///< Empty when the organisation sends no WeChat notices.

    // The workplace
    QString appPath; ///< The program's folder, ending in "/".
    QString skinName;
    QString formShowType;
    QString hideMenu;
    int PPI = 96; ///< For information only: the whole program is scaled at start-up, no window scales itself.

    /// The role "ADMIN", in any letter case, whose use of windows keeps the catalogues up to date.
    bool isAdministrator() const;
    /// The role coded exactly "Admin", which alone sees the version window and the report designer.
    bool isBuiltInAdmin() const;

    /// `folder` ("reports\\order") of the organisation as the server's file area names it: "Org1\reports\order".
    QString orgFolder(const QString &folder) const;
    /// Where the local copy of a file or folder of the organisation lies; either separator will do.
    QString localOrgPath(const QString &relative) const;
};

Session &session();

/// The program's version, four numbers joined by points.
QString versions();

} // namespace quvex
