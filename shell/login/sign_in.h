#pragma once

#include <QDateTime>

#include <optional>

/// The rules and statements of signing in, without its dialog.
namespace quvex {

/// Bills are stamped by both clocks, so they must differ by less than six whole minutes.
bool clocksAgree(const QDateTime &local, const QDateTime &server);

struct Account
{
    qint64 id = 0;
    QString userCode;
    QString passwordHash;
    qint64 empId = 0;
    bool isSale = false;
    qint64 orgId = 0; ///< 0 for the employee's own organisation.
};

/// The active user with this code, provided that it belongs to a role.
std::optional<Account> findAccount(const QString &userCode);

/// Fills the session with the user, role, employee and organisation of `account`; from then on the connection signs
/// in under the employee's name. When it fails, the session stays as it was.
void beginSession(const Account &account);

void writeLoginRecord();

} // namespace quvex
