/*
 * Makes key pairs and signs and checks content with libsodium's detached signatures. Keys and
 * signatures are hexadecimal between these functions and raw bytes only inside them. A bad secret
 * key throws, while a malformed public key or signature simply does not match.
 */
#include "platform/core/signature.h"

#include "platform/core/sodium_start.h"

namespace quvex {

namespace {

const uchar *in(const QByteArray &bytes)
{
    return reinterpret_cast<const uchar *>(bytes.constData());
}

// data() detaches a shared array, so libsodium writes into this array's own bytes.
uchar *out(QByteArray &bytes)
{
    return reinterpret_cast<uchar *>(bytes.data());
}

} // namespace

SigningKeys makeSigningKeys()
{
    startSodium();
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, 0);
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, 0);
    crypto_sign_keypair(out(publicKey), out(secretKey));
    return {publicKey.toHex(), secretKey.toHex()};
}

QByteArray signatureOf(const QByteArray &content, const QByteArray &secretKey)
{
    startSodium();
    const QByteArray key = QByteArray::fromHex(secretKey);
    // libsodium gets only a pointer and reads the full key length, so a shorter key would have it
    // read past the end. fromHex() skips invalid characters, which makes damaged text come out
    // short.
    if (key.size() != crypto_sign_SECRETKEYBYTES)
        throw Error("签名密钥已损坏");
    QByteArray signature(crypto_sign_BYTES, 0);
    crypto_sign_detached(out(signature), nullptr, in(content), content.size(), in(key));
    return signature.toHex();
}

bool signatureMatches(const QByteArray &content, const QByteArray &signature, const QByteArray &publicKey)
{
    startSodium();
    const QByteArray key = QByteArray::fromHex(publicKey);
    const QByteArray claimed = QByteArray::fromHex(signature);
    // The sizes must be tested first: verification relies on both for the same reason.
    return key.size() == crypto_sign_PUBLICKEYBYTES && claimed.size() == crypto_sign_BYTES
           && crypto_sign_verify_detached(in(claimed), in(content), content.size(), in(key)) == 0;
}

} // namespace quvex
