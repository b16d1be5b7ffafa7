#include "platform/rpc/channel.h"

#include <QtEndian>

#include <memory>
#include <sodium.h>
#include <zstd.h>

namespace quvex::rpc {

namespace {

constexpr QByteArrayView Magic = "QVX3";
constexpr qsizetype KeySize = sizeof(Key);
constexpr qsizetype TagSize = crypto_aead_chacha20poly1305_IETF_ABYTES;
static_assert(HandshakeSize == Magic.size() + 2 * KeySize);

// The first byte of a frame's content: the sender's Compression, whether this message was worth it, and its kind.
constexpr quint8 CompressionMask = 0x03;
constexpr quint8 CompressedFlag = 0x80;
constexpr quint8 PartFlag = 0x40;
constexpr quint8 TakingPartsFlag = 0x20;
/// Below this, compressing and inflating take about as long as the bytes saved would on a gigabit network.
constexpr qsizetype SmallestCompressed = 4096;
/// Compressed messages refer back no further than 1 MB, so that inflating one takes little memory besides the message.
constexpr int WindowLog = 20;
constexpr qsizetype InflaterOverhead = 512 * 1024;
constexpr qsizetype InflaterSize = (qsizetype(1) << WindowLog) + InflaterOverhead;
constexpr qsizetype FirstInflation = 64 * 1024;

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

/// False when the message would not become smaller.
bool appendCompressed(QByteArray &frame, QByteArrayView message, Compression compression)
{
    thread_local const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, zstdLevel(compression));
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_windowLog, WindowLog);
    const qsizetype start = frame.size();
    const size_t room = ZSTD_compressBound(message.size());
    frame.resize(start + qsizetype(room) + TagSize);
    const size_t size = ZSTD_compress2(context.get(), frame.data() + start, room, message.data(), message.size());
    if (ZSTD_isError(size))
        throw TransportError(QString("无法压缩通讯数据：%1").arg(ZSTD_getErrorName(size)));
    frame.resize(start + qsizetype(size));
    return qsizetype(size) < message.size();
}

/// The message grows as it is inflated, never to the size that the frame claims before the data is there.
QByteArray inflate(QByteArrayView packed, qsizetype maxSize, const Reserve &reserve)
{
    const auto refuse = [](const char *what) { throw TransportError(what); };
    // The inflater's buffers are no larger than the message that the frame claims, nor than its window.
    const unsigned long long claimed = ZSTD_getFrameContentSize(packed.data(), packed.size());
    if (reserve) // zstd's codes for "unknown" and "damaged" are the largest numbers.
        reserve(claimed >= quint64(InflaterSize) ? InflaterSize
                                                 : qMin(InflaterSize, qsizetype(claimed) + InflaterOverhead));
    using Inflater = std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)>;
    const auto made = [] {
        Inflater made(ZSTD_createDCtx(), ZSTD_freeDCtx);
        ZSTD_DCtx_setParameter(made.get(), ZSTD_d_windowLogMax, WindowLog);
        return made;
    };
    // Where memory is reserved for each message, each has an inflater of its own, gone with it. Elsewhere a thread
    // keeps one, whose buffers then serve every part of a large reply instead of being made again for each.
    const Inflater own = reserve ? made() : Inflater(nullptr, ZSTD_freeDCtx);
    ZSTD_DCtx *context = own.get();
    if (!context) {
        thread_local const Inflater kept = made();
        context = kept.get();
        ZSTD_DCtx_reset(context, ZSTD_reset_session_only);
    }

    QByteArray message;
    ZSTD_inBuffer input{packed.data(), size_t(packed.size()), 0};
    size_t produced = 0;
    for (size_t left = 1; left != 0;) {
        if (produced == size_t(message.size())) {
            if (message.size() > maxSize)
                refuse("通讯数据过大");
            // One byte beyond the limit shows a message that is too large.
            const qsizetype grown = qMin(qMax(FirstInflation, 2 * message.size()), maxSize + 1);
            if (reserve)
                reserve(grown); // The old one is still there while it is copied.
            QByteArray larger(grown, Qt::Uninitialized);
            std::copy_n(message.constData(), produced, larger.data());
            message.swap(larger);
            larger = {};
            if (reserve)
                reserve(-qsizetype(produced));
        }
        ZSTD_outBuffer output{message.data(), size_t(message.size()), produced};
        left = ZSTD_decompressStream(context, &output, &input);
        if (ZSTD_isError(left) || (left != 0 && input.pos == input.size && output.pos < output.size))
            refuse("通讯数据无法解压");
        produced = output.pos;
    }
    if (input.pos != input.size)
        refuse("通讯数据无法解压");
    if (produced > size_t(maxSize))
        refuse("通讯数据过大");
    message.truncate(qsizetype(produced));
    return message;
}

} // namespace

Channel::Channel(const Key &sendKey, const Key &receiveKey) : m_sendKey(sendKey), m_receiveKey(receiveKey) {}

void appendFramed(QByteArray &body, QByteArrayView frame)
{
    char size[FrameSizeSize];
    qToLittleEndian(quint32(frame.size()), size);
    body.append(size, FrameSizeSize).append(frame);
}

std::optional<QByteArray> takeFramed(QByteArrayView bytes, qsizetype &offset, qsizetype maxSize)
{
    if (bytes.size() - offset < FrameSizeSize)
        return {};
    const qsizetype size = qFromLittleEndian<quint32>(bytes.data() + offset);
    if (size > maxSize)
        throw TransportError("通讯数据过大");
    if (bytes.size() - offset - FrameSizeSize < size)
        return {};
    offset += FrameSizeSize + size;
    return bytes.sliced(offset - size, size).toByteArray();
}

QByteArray Channel::seal(QByteArrayView message, Compression compression, FrameKind kind)
{
    const quint8 kindFlag = kind == FrameKind::Part ? PartFlag : kind == FrameKind::TakingParts ? TakingPartsFlag : 0;
    // Small messages gain too little from compression to be worth its time.
    QByteArray frame(1, char(quint8(compression) | kindFlag));
    if (compression != Compression::None && message.size() >= SmallestCompressed
        && appendCompressed(frame, message, compression)) {
        frame[0] = char(frame[0] | CompressedFlag);
    } else {
        frame.resize(1);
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

QByteArray Channel::open(QByteArray frame, qsizetype maxSize, const Reserve &reserve)
{
    auto *content = reinterpret_cast<unsigned char *>(frame.data());
    if (frame.size() <= TagSize
        || crypto_aead_chacha20poly1305_ietf_decrypt(content, nullptr, nullptr, content, frame.size(), nullptr, 0,
                                                     nonceOf(m_received).data(), m_receiveKey.data()))
        throw TransportError("通讯数据校验失败");
    ++m_received;

    const quint8 flags = content[0];
    m_peerCompression = Compression(flags & CompressionMask);
    m_peerKind = flags & PartFlag          ? FrameKind::Part
                 : flags & TakingPartsFlag ? FrameKind::TakingParts
                                           : FrameKind::Whole;
    frame.chop(TagSize);
    if (flags & CompressedFlag)
        return inflate(QByteArrayView(frame).sliced(1), maxSize, reserve);
    if (frame.size() - 1 > maxSize)
        throw TransportError("通讯数据过大");
    return std::move(frame.remove(0, 1));
}

bool Channel::acceptsProof(QByteArray proof)
{
    try {
        return open(std::move(proof), 0).isEmpty();
    } catch (const TransportError &) {
        return false;
    }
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
