#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The little of HTTP/1.1 that a call needs. QNetworkAccessManager cannot carry calls: it silently sends a request again
// when the connection breaks, and it hides the connection, to which the keys and the sign-in belong.

namespace quvex::rpc {

/// The head of a POST on a connection that stays open.
QByteArray httpPostHead(const QString &host, const QString &path, const QString &userAgent, qsizetype contentLength);
/// The same but its last line: the Content-Length, which follows the text of this, and the empty line.
QByteArray httpPostHeadStart(const QString &host, const QString &path, const QString &userAgent);

/// Collects one answer from the pieces in which it arrives, of a length given in its head or in chunks.
class HttpAnswer
{
public:
    /// Takes what the socket holds of this answer; true once it is whole. Throws TransportError when it is not HTTP.
    bool readFrom(QIODevice &socket);

    int status = 0;
    /// Grows as the answer arrives; a reader may take from its front meanwhile.
    QByteArray body;

private:
    enum class Chunk { None, Size, Data, End, Trailer, Done };

    void readHeadLine(const QByteArray &line);
    /// Moves up to `wanted` bytes into the body; false when the socket holds none.
    bool readBody(QIODevice &socket, qint64 &wanted);
    /// False when the socket holds no whole line.
    bool readChunkLine(QIODevice &socket);

    qint64 m_left = 0; ///< Of the body, or of the chunk.
    qint64 m_received = 0;
    Chunk m_chunk = Chunk::None;
    bool m_headRead = false;
};

} // namespace quvex::rpc
