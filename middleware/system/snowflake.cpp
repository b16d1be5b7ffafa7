/*
 * Packs the milliseconds since an epoch, two small numbers and a counter into one 64-bit id.
 * NextId takes its time from timeNotBeforeLast, which compares the clock with m_lastTime, and
 * counts on in m_sequence while the millisecond stays the same. It holds m_mutex throughout, since
 * time and sequence must change together; the epoch is guarded by the same mutex.
 */
#include "middleware/system/snowflake.h"

#include "platform/core/errors.h"

#include <QElapsedTimer>
#include <QThread>

namespace quvex {

namespace {

constexpr int TimeShift = 22;
constexpr int DatacenterShift = 17;
constexpr int WorkerShift = 12;
constexpr qint64 NumberMask = 31;
constexpr qint64 SequenceMask = 4095;
constexpr qint64 TolerableStepBackMs = 5;

TSnowflakeIdWorker::Clock steadyWallClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    QElapsedTimer sinceStart;
    sinceStart.start();
    return [start = QDateTime(now.date(), now.time(), Qt::UTC).toMSecsSinceEpoch(), sinceStart] {
        return start + sinceStart.elapsed();
    };
}

} // namespace

TSnowflakeIdWorker::TSnowflakeIdWorker(Clock clock) : m_clock(clock ? std::move(clock) : steadyWallClock()) {}

QDateTime TSnowflakeIdWorker::Epoch() const
{
    const std::lock_guard lock(m_mutex);
    return QDateTime::fromSecsSinceEpoch(m_epoch / 1000, Qt::UTC);
}

void TSnowflakeIdWorker::SetEpoch(const QDateTime &epoch)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (epoch > now)
        throw Error("Epoch can not be greater than current");
    const std::lock_guard lock(m_mutex);
    if (epoch > now.addYears(-70))
        m_epoch = epoch.toMSecsSinceEpoch();
}

qint64 TSnowflakeIdWorker::timeNotBeforeLast() const
{
    qint64 time = m_clock();
    const qint64 behind = m_lastTime - time;
    // A clock 3 ms behind is read again after a sleep of 3 / 2 = 1 ms; one 11 ms behind is refused
    // on its first reading.
    if (behind > 0 && behind <= TolerableStepBackMs) {
        QThread::msleep(behind / 2);
        time = m_clock();
    }
    if (time < m_lastTime)
        throw Error(QString("Clock moved backwards. Refusing to generate id for %1 milliseconds").arg(behind));
    return time;
}

qint64 TSnowflakeIdWorker::NextId()
{
    const std::lock_guard lock(m_mutex);
    qint64 time = timeNotBeforeLast();
    // After 4095 the mask brings the sequence back to 0. The loop then reads the clock until a
    // later millisecond, since this one has no numbers left.
    m_sequence = time == m_lastTime ? (m_sequence + 1) & SequenceMask : 0;
    while (m_sequence == 0 && time <= m_lastTime)
        time = m_clock();
    m_lastTime = time;
    return (time - m_epoch) << TimeShift | (DatacenterId & NumberMask) << DatacenterShift
           | (WorkerID & NumberMask) << WorkerShift | m_sequence;
}

TSnowflakeIdWorker &IdWorker()
{
    static TSnowflakeIdWorker worker;
    return worker;
}

} // namespace quvex
