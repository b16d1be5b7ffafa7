#pragma once

#include <QByteArray>

// Detached Ed25519 signatures. Keys and signatures are hexadecimal text, as their files hold them.

namespace quvex {

struct SigningKeys
{
    QByteArray publicKey;
    QByteArray secretKey;
};

SigningKeys makeSigningKeys();

/// Throws Error when `secretKey` is no such key.
QByteArray signatureOf(const QByteArray &content, const QByteArray &secretKey);

/// False too for a key or a signature of the wrong form.
bool signatureMatches(const QByteArray &content, const QByteArray &signature, const QByteArray &publicKey);

} // namespace quvex
