#pragma once

#include "platform/data/dataset_stream.h"
#include "platform/data/options.h"
#include "server/tsql/engine.h"

namespace quvex::server {

/// Writes a dataset's change log into its table; call it inside a transaction. Rows are found by the key that the
/// options name, else by the table's own; a change that does not hit exactly one row is an Error.
///
/// Returns a dataset stream of the rows that the log inserted at its end, as the database now holds them, from which
/// the client takes their identities; empty when it ends otherwise.
QByteArray postDelta(tsql::Session &session, const Delta &delta, const TUpdateOptions &options);

} // namespace quvex::server
