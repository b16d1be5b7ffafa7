#pragma once

#include <QDateTime>

#include <functional>
#include <mutex>

namespace quvex {

/// Makes strictly increasing 64-bit ids: from the top, 42 bits of milliseconds since the epoch, 5 bits of data centre,
/// 5 bits of worker and 12 bits of sequence within the millisecond. Thread-safe.
class TSnowflakeIdWorker
{
public:
    /// Milliseconds since 1970-01-01.
    using Clock = std::function<qint64()>;

    /// The usual clock starts at the local wall-clock time and then ignores changes of the system's clock.
    explicit TSnowflakeIdWorker(Clock clock = {});

    int WorkerID = 1;     ///< 0 to 31
    int DatacenterId = 1; ///< 0 to 31

    QDateTime Epoch() const;
    /// Throws for a time to come; ignores one that lies 70 years back or more.
    void SetEpoch(const QDateTime &epoch);

    qint64 NextId();

private:
    qint64 timeNotBeforeLast() const;

    mutable std::mutex m_mutex;
    Clock m_clock;
    qint64 m_epoch = 1'576'108'800'000; // 2019-12-12 00:00:00 UTC
    qint64 m_sequence = 0;
    qint64 m_lastTime = -1;
};

/// The worker of this process.
TSnowflakeIdWorker &IdWorker();

} // namespace quvex
