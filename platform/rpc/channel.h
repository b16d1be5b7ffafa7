#pragma once

#include "platform/rpc/settings.h"

#include <QByteArray>

#include <array>
#include <optional>

// The encryption of calls; docs/server.md describes the protocol.

namespace quvex::rpc {

using Key = std::array<unsigned char, 32>;

/// The size of the client's hello and of the server's welcome; the client's proof is smaller.
inline constexpr qsizetype HandshakeSize = 68;

/// The HTTP statuses with which the server turns a client away.
inline constexpr int StatusWrongKey = 403;
inline constexpr int StatusTooManyClients = 503;
/// And a call, unrun, when the calls under way take all the memory that the server allows them.
inline constexpr int StatusBusy = 503;
/// What the client says of such a call, and the server in its reply when the head has gone before it found no room.
inline constexpr char BusyMessage[] = "服务器繁忙，本次操作没有执行，请稍后再试";
/// The size of a frame in a reply's body stands before it in so many bytes.
inline constexpr qsizetype FrameSizeSize = 4;

/// What a frame is besides its message.
enum class FrameKind {
    Whole,
    /// A call whose caller takes the reply in parts.
    TakingParts,
    /// A part of a reply; more frames follow.
    Part,
};

/// A call's reply travels as one or more frames, each after its size in four bytes; all but the last are parts.
void appendFramed(QByteArray &body, QByteArrayView frame);
/// The next whole frame in `bytes` from `offset`, which it passes; nothing while it has not all arrived. Throws
/// TransportError for a size beyond `maxSize`.
std::optional<QByteArray> takeFramed(QByteArrayView bytes, qsizetype &offset, qsizetype maxSize);

/// One end of an encrypted conversation. Frames are numbered in each direction and open only in their order, so none
/// can be replayed, dropped or reflected unnoticed.
class Channel
{
public:
    Channel(const Key &sendKey, const Key &receiveKey);

    /// Compresses the message when that makes it smaller.
    QByteArray seal(QByteArrayView message, Compression compression, FrameKind kind = FrameKind::Whole);
    /// Throws TransportError for a frame that is not the peer's next one, or whose message exceeds `maxSize`. A
    /// compressed message is inflated as it comes, and `reserve` is asked before it grows.
    QByteArray open(QByteArray frame, qsizetype maxSize, const Reserve &reserve = {});

    /// The client's last message of the key exchange: its first frame, empty. Only a holder of this connection's keys
    /// can make it, and they depend on the server's fresh key, so a hello replayed by a stranger yields nothing.
    QByteArray proof() { return seal({}, Compression::None); }
    /// Whether the bytes are the peer's proof.
    bool acceptsProof(QByteArray proof);
    /// What the peer chose for its last frame; a server answers in kind.
    Compression peerCompression() const { return m_peerCompression; }
    /// Of the last frame opened.
    FrameKind peerKind() const { return m_peerKind; }

private:
    Key m_sendKey;
    Key m_receiveKey;
    quint64 m_sent = 0;
    quint64 m_received = 0;
    Compression m_peerCompression = Compression::None;
    FrameKind m_peerKind = FrameKind::Whole;
};

/// The client's side of the key exchange. Its key pair serves one connection, so a SecureKey that leaks later does not
/// open recorded traffic. After the welcome it sends the channel's proof().
class ClientHandshake
{
public:
    explicit ClientHandshake(const QString &secureKey);

    QByteArray hello() const;
    /// Nothing when the answer does not come from a holder of the key.
    std::optional<Channel> finish(QByteArrayView welcome) const;

private:
    Key m_sharedKey;
    Key m_publicKey;
    Key m_secretKey;
};

struct Acceptance
{
    Channel channel;
    QByteArray welcome;
};

/// The server's side of the key exchange, with a key pair of its own for each connection. Nothing when the hello does
/// not come from a holder of the key; but a hello can be replayed, so the peer is a client only once the channel
/// accepts its proof.
std::optional<Acceptance> acceptHandshake(const QString &secureKey, QByteArrayView hello);

} // namespace quvex::rpc
