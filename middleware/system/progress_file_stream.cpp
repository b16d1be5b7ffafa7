/*
 * Counts the bytes that pass through a file and turns the counts into timed reports. Reads and
 * writes send their results through counted(), which feeds the meter and lets OnProgress set the
 * cancel flag; after that both move 0 bytes. Resizing and seeking adjust the length and the count
 * that the reports are based on.
 */
#include "middleware/system/progress_file_stream.h"

#include "middleware/system/utils.h"

namespace quvex {

namespace {

constexpr qint64 Second = 1000;

qint64 speedOf(qint64 bytes, qint64 milliseconds)
{
    // Both floors guard divisions, this one by the time and the one in update() by the speed. 500
    // bytes in 0 ms give 500000.
    return qMax<qint64>(1, bytes * Second / qMax<qint64>(1, milliseconds));
}

} // namespace

std::optional<TransferProgress> ProgressMeter::update(qint64 count, qint64 length, qint64 now)
{
    const bool complete = count == length;
    if (count <= m_reportedCount || (!complete && now - m_reportedAt < Second))
        return {};
    // With 3000 bytes more than at the last report 1500 ms ago, the speed is 2000; 4000 bytes
    // still missing then give a TimeLeft of 2000 ms.
    const qint64 speed = complete ? speedOf(length, now) : speedOf(count - m_reportedCount, now - m_reportedAt);
    m_reportedCount = count;
    m_reportedAt = now;
    return TransferProgress{.ContentLength = length,
                            .ReadCount = count,
                            .TimePassed = qMax<qint64>(1, now),
                            .TimeLeft = qMax<qint64>(0, length - count) * Second / speed,
                            .Speed = speed};
}

TProgressFileStream::TProgressFileStream(const QString &fileName, OpenMode mode) : QFile(fileName)
{
    openOrThrow(*this, mode | Unbuffered);
    m_contentLength = size();
}

bool TProgressFileStream::resize(qint64 size)
{
    m_contentLength = size;
    return QFile::resize(size);
}

bool TProgressFileStream::seek(qint64 position)
{
    m_moved = position;
    return QFile::seek(position);
}

qint64 TProgressFileStream::readData(char *data, qint64 maxSize)
{
    return m_cancelled ? 0 : counted(QFile::readData(data, maxSize));
}

qint64 TProgressFileStream::writeData(const char *data, qint64 size)
{
    return m_cancelled ? 0 : counted(QFile::writeData(data, size));
}

qint64 TProgressFileStream::counted(qint64 bytes)
{
    if (bytes > 0 && OnProgress) {
        m_moved += bytes;
        if (const auto progress = m_meter.update(m_moved, m_contentLength))
            OnProgress(*progress, m_cancelled);
    }
    return bytes;
}

} // namespace quvex
