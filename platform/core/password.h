#pragma once

#include <QString>

namespace quvex {

/// A salted Argon2id hash, as text of at most 128 characters that carries its own parameters.
QString hashPassword(const QString &password);

/// False too for a stored text that is not such a hash.
bool passwordMatches(const QString &password, const QString &hash);

/// Unguessable hexadecimal text of twice this length, for keys and tokens.
QString randomSecret(int bytes = 32);

} // namespace quvex
