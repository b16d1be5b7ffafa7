/*
 * Writes the head of a POST and reads the answer piece by piece. readFrom() is called again as
 * bytes arrive and goes on where it stopped, since its progress lies in the members: first the
 * head line by line, then a body of known length or a run of chunks. Chunks go round from Size
 * through Data to End and back, until a size of 0 leads through Trailer to Done. m_left counts
 * down the body or the current chunk.
 */
#include "platform/rpc/http_message.h"

#include "platform/rpc/settings.h"

#include <QIODevice>

namespace quvex::rpc {

namespace {

// Limits what may pile up while a line has no end yet, and sizes the buffer of readChunkLine().
constexpr qint64 LongestLine = 8192;

// Line breaks become spaces, so a value cannot end its header and begin another.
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

QByteArray httpPostHeadStart(const QString &host, const QString &path, const QString &userAgent)
{
    return "POST " + oneLine(path) + " HTTP/1.1\r\nHost: " + oneLine(host) + "\r\nUser-Agent: " + oneLine(userAgent)
           + "\r\nContent-Type: application/octet-stream\r\nContent-Length: ";
}

QByteArray httpPostHead(const QString &host, const QString &path, const QString &userAgent, qsizetype contentLength)
{
    return httpPostHeadStart(host, path, userAgent) + QByteArray::number(contentLength) + "\r\n\r\n";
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
    // With neither length nor chunks announced, m_left is still 0 and the answer is whole as soon
    // as its head is.
    if (m_chunk == Chunk::None) {
        readBody(socket, m_left);
        return m_left == 0;
    }
    while (m_chunk != Chunk::Done) {
        // A partial read also counts as progress; the next round finds the socket empty and
        // returns false.
        if (m_chunk == Chunk::Data ? !readBody(socket, m_left) : !readChunkLine(socket))
            return false;
        if (m_chunk == Chunk::Data && m_left == 0)
            m_chunk = Chunk::End;
    }
    return true;
}

bool HttpAnswer::readBody(QIODevice &socket, qint64 &wanted)
{
    const qint64 size = qMin(socket.bytesAvailable(), wanted);
    if (size <= 0)
        return wanted == 0;
    const qsizetype start = body.size();
    body.resize(start + size);
    const qint64 read = socket.read(body.data() + start, size);
    requireHttp(read == size);
    wanted -= size;
    return true;
}

bool HttpAnswer::readChunkLine(QIODevice &socket)
{
    if (!socket.canReadLine()) {
        requireHttp(socket.bytesAvailable() < LongestLine);
        return false;
    }
    // A line of every chunk: read in place, without the lists and copies of QByteArray's helpers.
    char buffer[LongestLine];
    // readLine() keeps a byte for the terminating null, so at most 8191 bytes fit, line break
    // included.
    const qint64 length = socket.readLine(buffer, sizeof buffer);
    requireHttp(length > 0 && buffer[length - 1] == '\n'); // else longer than any line of ours
    const QByteArrayView line = QByteArrayView(buffer, length).trimmed();
    if (m_chunk == Chunk::Size) {
        const qsizetype extension = line.indexOf(';');
        bool isNumber = false;
        m_left = line.first(extension < 0 ? line.size() : extension).trimmed().toLongLong(&isNumber, 16);
        m_received += m_left;
        // Without isNumber, a garbled line would count as 0 and so as the last chunk. The total is
        // checked when a size is announced, before its data come.
        requireHttp(isNumber && m_left >= 0 && m_received <= 2 * LargestReply);
        m_chunk = m_left > 0 ? Chunk::Data : Chunk::Trailer;
    } else if (m_chunk == Chunk::End) {
        requireHttp(line.isEmpty());
        m_chunk = Chunk::Size;
    } else if (line.isEmpty()) { // The trailer's fields, if any, mean nothing to a call.
        m_chunk = Chunk::Done;
    }
    return true;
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
        m_left = line.sliced(lengthHeader.size()).trimmed().toLongLong();
        requireHttp(m_left >= 0 && m_left <= LargestReply);
    } else if (line.toLower().startsWith("transfer-encoding:")) {
        requireHttp(line.toLower().endsWith("chunked"));
        // Chunks win over a Content-Length in either order, since the first size line overwrites
        // m_left.
        m_chunk = Chunk::Size;
    }
}

} // namespace quvex::rpc
