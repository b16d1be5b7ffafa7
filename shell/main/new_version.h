#pragma once

#include <QString>

namespace quvex {

/// Clears away what an earlier update left beside `programFile`, and asks the server at `serverUrl` in the background
/// for a newer version. When there is one, and the user wants it or it is forced, the update program takes over.
/// A silent check says nothing otherwise.
void offerNewVersion(const QString &programFile, const QString &serverUrl, bool silent);

} // namespace quvex
