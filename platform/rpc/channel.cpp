#include "platform/rpc/channel.h"

#include <QtEndian>

#include <memory>
#include <sodium.h>
#include <zstd.h>

namespace quvex::rpc {

namespace {

constexpr QByteArrayView Magic = "QVX1";
constexpr qsizetype KeySize = sizeof(Key);
constexpr qsizetype TagSize = crypto_aead_chacha20poly1305_IETF_ABYTES;
static_assert(HandshakeSize == Magic.size() + 2 * KeySize);

// The first byte of a frame's content: the sender's Compression, and whether this message was worth it.
constexpr quint8 CompressionMask = 0x03;
constexpr quint8 CompressedFlag = 0x80;
constexpr qsizetype SmallestCompressed = 1024;

void startSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Error("无法初始化加密库");
}

const unsigned char *bytesOf(QByteArrayView bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.data());
}

Key sharedKeyOf(const QString &secureKey)
{
    startSodium();
    const QByteArray text = secureKey.toUtf8();
    Key key;
    crypto_generichash(key.data(), key.size(), bytesOf(text), text.size(), nullptr, 0);
    return key;
}

/// A keyed hash that binds `keys` to the shared key; the label keeps its uses apart.
Key keyedHash(const Key &sharedKey, QByteArray label, std::initializer_list<Key> keys)
{
    for (const Key &key : keys)
        label.append(QByteArrayView(key));
    Key hash;
    crypto_generichash(hash.data(), hash.size(), bytesOf(label), label.size(), sharedKey.data(), sharedKey.size());
    return hash;
}

Channel channelOf(const Key &sharedKey, const Key &send, const Key &receive)
{
    return {keyedHash(sharedKey, "frame", {send}), keyedHash(sharedKey, "frame", {receive})};
}

/// A message of the key exchange: a public key, and the proof that its sender holds the shared key.
struct Greeting
{
    Key publicKey;
    Key proof;

    QByteArray bytes() const
    {
        return Magic.toByteArray().append(QByteArrayView(publicKey)).append(QByteArrayView(proof));
    }
    bool proves(const Key &expected) const { return crypto_verify_32(proof.data(), expected.data()) == 0; }

    static std::optional<Greeting> parse(QByteArrayView bytes)
    {
        if (bytes.size() != HandshakeSize || !bytes.startsWith(Magic))
            return {};
        Greeting greeting;
        std::copy_n(bytesOf(bytes) + Magic.size(), KeySize, greeting.publicKey.begin());
        std::copy_n(bytesOf(bytes) + Magic.size() + KeySize, KeySize, greeting.proof.begin());
        return greeting;
    }
};

auto nonceOf(quint64 frameNumber)
{
    std::array<unsigned char, crypto_aead_chacha20poly1305_IETF_NPUBBYTES> nonce{};
    qToLittleEndian(frameNumber, nonce.data());
    return nonce;
}

int zstdLevel(Compression compression)
{
    return compression == Compression::Fast ? -5 : compression == Compression::Default ? 1 : 9;
}

void appendCompressed(QByteArray &frame, QByteArrayView message, Compression compression)
{
    thread_local const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    const qsizetype start = frame.size();
    const size_t room = ZSTD_compressBound(message.size());
    frame.resize(start + qsizetype(room) + TagSize);
    const size_t size = ZSTD_compressCCtx(context.get(), frame.data() + start, room, message.data(), message.size(),
                                          zstdLevel(compression));
    if (ZSTD_isError(size))
        throw TransportError(QString("无法压缩通讯数据：%1").arg(ZSTD_getErrorName(size)));
    frame.resize(start + qsizetype(size));
}

QByteArray inflate(QByteArrayView packed, qsizetype maxSize)
{
    // zstd's codes for "unknown" and "damaged" are the largest numbers, so they fail this test too.
    const unsigned long long size = ZSTD_getFrameContentSize(packed.data(), packed.size());
    if (size > quint64(maxSize))
        throw TransportError("通讯数据过大");
    QByteArray message(qsizetype(size), Qt::Uninitialized);
    if (ZSTD_decompress(message.data(), size, packed.data(), packed.size()) != size)
        throw TransportError("通讯数据无法解压");
    return message;
}

} // namespace

Channel::Channel(const Key &sendKey, const Key &receiveKey) : m_sendKey(sendKey), m_receiveKey(receiveKey) {}

QByteArray Channel::seal(QByteArrayView message, Compression compression)
{
    const bool compress = compression != Compression::None && message.size() >= SmallestCompressed;
    QByteArray frame(1, char(quint8(compression) | (compress ? CompressedFlag : 0)));
    if (compress) {
        appendCompressed(frame, message, compression);
    } else {
        frame.reserve(1 + message.size() + TagSize);
        frame.append(message);
    }

    const qsizetype size = frame.size();
    frame.resize(size + TagSize);
    auto *content = reinterpret_cast<unsigned char *>(frame.data());
    crypto_aead_chacha20poly1305_ietf_encrypt(content, nullptr, content, size, nullptr, 0, nullptr,
                                              nonceOf(m_sent++).data(), m_sendKey.data());
    return frame;
}

QByteArray Channel::open(QByteArray frame, qsizetype maxSize)
{
    auto *content = reinterpret_cast<unsigned char *>(frame.data());
    if (frame.size() <= TagSize
        || crypto_aead_chacha20poly1305_ietf_decrypt(content, nullptr, nullptr, content, frame.size(), nullptr, 0,
                                                     nonceOf(m_received).data(), m_receiveKey.data()))
        throw TransportError("通讯数据校验失败");
    ++m_received;

    const quint8 flags = content[0];
    m_peerCompression = Compression(flags & CompressionMask);
    frame.chop(TagSize);
    if (flags & CompressedFlag)
        return inflate(QByteArrayView(frame).sliced(1), maxSize);
    if (frame.size() - 1 > maxSize)
        throw TransportError("通讯数据过大");
    return std::move(frame.remove(0, 1));
}

ClientHandshake::ClientHandshake(const QString &secureKey) : m_sharedKey(sharedKeyOf(secureKey))
{
    crypto_kx_keypair(m_publicKey.data(), m_secretKey.data());
}

QByteArray ClientHandshake::hello() const
{
    return Greeting{m_publicKey, keyedHash(m_sharedKey, "hello", {m_publicKey})}.bytes();
}

std::optional<Channel> ClientHandshake::finish(QByteArrayView welcome) const
{
    const auto server = Greeting::parse(welcome);
    if (!server || !server->proves(keyedHash(m_sharedKey, "welcome", {m_publicKey, server->publicKey})))
        return {};
    Key receive, send;
    if (crypto_kx_client_session_keys(receive.data(), send.data(), m_publicKey.data(), m_secretKey.data(),
                                      server->publicKey.data()))
        return {};
    return channelOf(m_sharedKey, send, receive);
}

std::optional<Acceptance> acceptHandshake(const QString &secureKey, QByteArrayView hello)
{
    const Key sharedKey = sharedKeyOf(secureKey);
    const auto client = Greeting::parse(hello);
    if (!client || !client->proves(keyedHash(sharedKey, "hello", {client->publicKey})))
        return {};
    Key publicKey, secretKey, receive, send;
    crypto_kx_keypair(publicKey.data(), secretKey.data());
    if (crypto_kx_server_session_keys(receive.data(), send.data(), publicKey.data(), secretKey.data(),
                                      client->publicKey.data()))
        return {};
    const Greeting welcome{publicKey, keyedHash(sharedKey, "welcome", {client->publicKey, publicKey})};
    return Acceptance{channelOf(sharedKey, send, receive), welcome.bytes()};
}

} // namespace quvex::rpc
