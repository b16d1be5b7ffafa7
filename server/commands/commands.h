#pragma once

#include "server/installation/installation.h"

// The commands of quvex-server. Each reports a failure by throwing.

namespace quvex::server {

/// Makes a new installation, with the demo company when asked.
void init(const Installation &installation, bool demo);
/// Runs the script on standard input in the main account set and prints its result sets.
void sql(const Installation &installation);
/// Serves clients until SIGTERM or SIGINT.
void serve(const Installation &installation);
/// Copies an installation, which may be in use, into a new one.
void backup(const Installation &installation, const Installation &target);
/// Packs and signs the client folder, and announces it in "update.ini".
void publish(const Installation &installation);

} // namespace quvex::server
