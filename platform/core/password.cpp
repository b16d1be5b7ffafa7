/*
 * Hashes and checks passwords and draws random secrets with libsodium, which each function starts
 * before using it. The salt is random, so equal passwords give different texts: check with
 * passwordMatches(), never by comparing hashes.
 */
#include "platform/core/password.h"

#include "platform/core/sodium_start.h"

namespace quvex {

namespace {

// The usual advice for signing in interactively with Argon2id: two passes over 19 MiB.
constexpr unsigned long long Passes = 2;
// Changing these costs leaves stored hashes usable, since verification reads the costs from the
// hash itself.
constexpr size_t Memory = 19 * 1024 * 1024;

} // namespace

QString hashPassword(const QString &password)
{
    startSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, bytes.constData(), bytes.size(), Passes, Memory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("内存不足，无法保存密码");
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString &password, const QString &hash)
{
    startSodium();
    // This must stay the encoding that hashPassword() uses, or non-ASCII passwords would stop
    // matching.
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

QString randomSecret(int bytes)
{
    startSodium();
    QByteArray secret(bytes, Qt::Uninitialized);
    randombytes_buf(secret.data(), secret.size());
    return QString::fromLatin1(secret.toHex());
}

} // namespace quvex
