#pragma once

#include "platform/core/paths.h"
#include "server/tsql/engine.h"

#include <QStringList>

// The scripts of database/, as paths in the order in which they run. They are this release's, those below the shared
// data folder, unless another folder that holds database/ and generated/ is named.

namespace quvex::server {

/// Every module's tables.sql.
QStringList tableScripts(const QString &root = sharedDataDirectory());
/// Every module's procedures, functions, views and triggers.
QStringList routineScripts(const QString &root = sharedDataDirectory());
/// What a new installation holds.
QStringList seedScripts(const QString &root = sharedDataDirectory());
QStringList demoScripts(const QString &root = sharedDataDirectory());

/// Fills a new account set, whose tables and routines are there: with the seed, with the demo when asked, and with the
/// password of the administrator, and in the demo of every other user too.
void fillAccountSet(tsql::Session &session, bool demo, const QString &passwordHash,
                    const QString &root = sharedDataDirectory());

/// Runs the files; a failure is thrown as an Error that begins "file:line:".
void runScripts(tsql::Session &session, const QStringList &files);
/// Runs some batches of a file, with the same errors.
void runBatches(tsql::Session &session, const QString &file, const QList<tsql::ScriptBatch> &batches);
/// A script's path from its database/ folder on.
QString shortName(const QString &file);

} // namespace quvex::server
