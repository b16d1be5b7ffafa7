#pragma once

#include "server/installation/installation.h"

namespace quvex::server {

/// Writes the "QUVEX.ini" of a client of the server with these settings into `folder`.
void writeClientSettings(const QString &folder, const Settings &settings);

/// Fills `folder` with all that a workplace needs: the client's programs, the flow page and the ini file.
/// Returns the programs that were not found beside the server.
QStringList layOutWorkplace(const QString &folder, const Settings &settings);

} // namespace quvex::server
