/*
 * Keeps the running counts of clients and calls in one status record, which a mutex guards and
 * status() copies out.
 */
#include "server/host/traffic.h"

namespace quvex::server {

bool Traffic::admitClient(int limit)
{
    const std::lock_guard lock(m_mutex);
    // Checked and counted under one lock, so two connections cannot both take the last place.
    if (m_status.ClientCount >= limit)
        return false;
    // Only a new high moves the peak, so its time is when that count was first reached.
    if (++m_status.ClientCount > m_status.ConnectionPeak) {
        m_status.ConnectionPeak = m_status.ClientCount;
        m_status.ConnectionPeakTime = QDateTime::currentDateTime();
    }
    return true;
}

void Traffic::clientLeft()
{
    const std::lock_guard lock(m_mutex);
    --m_status.ClientCount;
}

void Traffic::countCall(qint64 bytesIn, qint64 bytesOut)
{
    const std::lock_guard lock(m_mutex);
    ++m_status.RequestCount;
    // The last call's size, beside the running total.
    m_status.DataInBytes = bytesIn;
    m_status.DataInTotal += bytesIn;
    m_status.DataOutBytes = bytesOut;
    m_status.DataOutTotal += bytesOut;
    m_status.Activity = QDateTime::currentDateTimeUtc(); // Local time is dear, and seldom asked for.
}

TServerRunningStatus Traffic::status() const
{
    const std::lock_guard lock(m_mutex);
    TServerRunningStatus status = m_status;
    // Converts the copy; the record itself stays in UTC.
    status.Activity = status.Activity.toLocalTime();
    return status;
}

} // namespace quvex::server
