#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The little of HTTP/1.1 that a call needs. QNetworkAccessManager cannot carry calls: it silently sends a request again
// when the connection breaks, and it hides the connection, to which the keys and the sign-in belong.

namespace quvex::rpc {

/// The head of a POST on a connection that stays open.
QByteArray httpPostHead(const QString &host, const QString &path, const QString &userAgent, qsizetype contentLength);

/// Collects one answer from the pieces in which it arrives.
class HttpAnswer
{
public:
    /// Takes what the socket holds of this answer; true once it is whole. Throws TransportError when it is not HTTP.
    bool readFrom(QIODevice &socket);

    int status = 0;
    QByteArray body;

private:
    void readHeadLine(const QByteArray &line);

    qsizetype m_contentLength = 0;
    bool m_headRead = false;
};

} // namespace quvex::rpc
