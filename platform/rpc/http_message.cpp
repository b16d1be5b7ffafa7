#include "platform/rpc/http_message.h"

#include "platform/rpc/settings.h"

#include <QIODevice>

namespace quvex::rpc {

namespace {

constexpr qint64 LongestLine = 8192;

QByteArray oneLine(const QString &text)
{
    return text.toUtf8().simplified();
}

void requireHttp(bool condition)
{
    if (!condition)
        throw TransportError("服务器的应答无法识别");
}

} // namespace

QByteArray httpPostHead(const QString &host, const QString &path, const QString &userAgent, qsizetype contentLength)
{
    return "POST " + oneLine(path) + " HTTP/1.1\r\nHost: " + oneLine(host) + "\r\nUser-Agent: " + oneLine(userAgent)
           + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(contentLength)
           + "\r\n\r\n";
}

bool HttpAnswer::readFrom(QIODevice &socket)
{
    while (!m_headRead) {
        if (!socket.canReadLine()) {
            requireHttp(socket.bytesAvailable() < LongestLine);
            return false;
        }
        readHeadLine(socket.readLine().trimmed());
    }
    body.append(socket.read(qMin(socket.bytesAvailable(), m_contentLength - body.size())));
    return body.size() == m_contentLength;
}

void HttpAnswer::readHeadLine(const QByteArray &line)
{
    constexpr QByteArrayView lengthHeader = "content-length:";
    if (status == 0) {
        status = line.split(' ').value(1).toInt();
        requireHttp(line.startsWith("HTTP/1.") && status > 0);
    } else if (line.isEmpty()) {
        m_headRead = true; // The body grows as it comes, whatever its announced length.
    } else if (line.toLower().startsWith(lengthHeader)) {
        m_contentLength = line.sliced(lengthHeader.size()).trimmed().toLongLong();
        requireHttp(m_contentLength >= 0 && m_contentLength <= LargestReply);
    }
}

} // namespace quvex::rpc
