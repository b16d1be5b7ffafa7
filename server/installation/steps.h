#pragma once

#include "platform/core/paths.h"

#include <QList>
#include <QStringList>

#include <optional>

// How far an account set's tables have come. Each change of a tables.sql since the first step comes with a step, a
// script in the steps/ folder beside it whose name begins with its number; docs/extending.md says how to write one.

namespace quvex::server {

struct TableStep
{
    int number = 0;
    QString file;
};

/// The steps after the first, in order. Refuses a number given twice or skipped.
QList<TableStep> tableSteps(const QString &root = sharedDataDirectory());
/// The step that the tables scripts make: the last one.
int latestStep(const QString &root = sharedDataDirectory());

/// The step of the tables as an account set recorded it: the step's number, or, from the releases of December 2026,
/// the hash that tablesHash() made of their scripts. Nothing when no release of ours recorded it.
std::optional<int> recordedStep(int recorded);
/// What those releases recorded of their tables scripts: comments and spacing do not count.
int tablesHash(const QStringList &tableFiles);

} // namespace quvex::server
