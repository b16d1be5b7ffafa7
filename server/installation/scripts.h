#pragma once

#include <QStringList>

namespace quvex::tsql {
class Session;
}

// The scripts of database/, as paths in the order in which they run.

namespace quvex::server {

/// Every module's tables.sql.
QStringList tableScripts();
/// Every module's procedures, functions, views and triggers.
QStringList routineScripts();
/// What a new installation holds.
QStringList seedScripts();
QStringList demoScripts();

/// Identifies the tables that tableScripts() make. Comments and spacing do not count.
int tablesVersion();

/// Runs the files; a failure is thrown as an Error that begins "file:line:".
void runScripts(tsql::Session &session, const QStringList &files);

} // namespace quvex::server
