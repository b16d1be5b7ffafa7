#pragma once

#include <QElapsedTimer>
#include <QFile>

#include <functional>
#include <optional>

namespace quvex {

/// How far a transfer has come. Times are in milliseconds, the speed in bytes per second.
struct TransferProgress
{
    qint64 ContentLength = 0;
    qint64 ReadCount = 0;
    qint64 TimePassed = 0;
    qint64 TimeLeft = 0;
    qint64 Speed = 0; ///< Since the last report; in the final one, the average of the whole transfer.
};

/// Turns the byte counts of a transfer into a report once a second, and one at the end.
class ProgressMeter
{
public:
    ProgressMeter() { m_clock.start(); }

    /// The report that is due now that `count` of `length` bytes are moved, if any.
    std::optional<TransferProgress> update(qint64 count, qint64 length)
    {
        return update(count, length, m_clock.elapsed());
    }
    /// The same at `now` milliseconds after the start.
    std::optional<TransferProgress> update(qint64 count, qint64 length, qint64 now);

private:
    QElapsedTimer m_clock;
    qint64 m_reportedCount = 0;
    qint64 m_reportedAt = 0;
};

using TFileStreamProgress = std::function<void(const TransferProgress &progress, bool &cancel)>;

/// A file that reports how much of it has been read or written. Once cancelled, it moves no more bytes.
class TProgressFileStream : public QFile
{
public:
    /// Throws when the file cannot be opened.
    TProgressFileStream(const QString &fileName, OpenMode mode);

    TFileStreamProgress OnProgress;

    bool cancelled() const { return m_cancelled; }
    bool resize(qint64 size) override;
    bool seek(qint64 position) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    qint64 counted(qint64 bytes);

    ProgressMeter m_meter;
    qint64 m_contentLength = 0;
    qint64 m_moved = 0;
    bool m_cancelled = false;
};

} // namespace quvex
