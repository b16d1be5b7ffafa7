#pragma once

#include <QStringList>

/// What a report folder and its "config.json" say about which template to print, and in what order.
namespace quvex {

/// The names of the folder's entries with that extension, without it: "a.v2.fr3" gives "a.v2".
QStringList ListFileNames(const QString &folder, const QString &extension);

/// Finds the templates of `folder` that serve a document, and the one to propose. The customer's own come before
/// those of a keyword, and those before the general ones. `lineCount` is 0 when the page size does not matter.
/// False, after a message, when there is none.
bool SelectReportTemplate(const QString &folder, qint64 customerId, int lineCount, const QString &keywords,
                          QStringList &names, int &defaultIndex);

/// Whether the text is ORDER BY and a list of columns, each with or without an alias and a direction, and nothing
/// else. When `columns` are given, it must name no others.
bool isOrderByClause(const QString &text, const QStringList &columns = {});

/// The "OrderStr" of the folder's last "OrderBy" entry of that "Type"; without a type, that of its first or only
/// entry. Empty when there is none, or when it does not pass isOrderByClause().
QString configuredOrderBy(const QString &folder, const QString &type, const QStringList &columns = {});

} // namespace quvex
