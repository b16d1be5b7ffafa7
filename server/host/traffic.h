#pragma once

#include "middleware/system/server_records.h"

#include <mutex>

namespace quvex::server {

/// Counts clients and calls. Thread-safe.
class Traffic
{
public:
    /// False when there are `limit` clients already. Each client admitted must leave.
    bool admitClient(int limit);
    void clientLeft();
    void countCall(qint64 bytesIn, qint64 bytesOut);

    /// Without the figures that only the operating system knows.
    TServerRunningStatus status() const;

private:
    mutable std::mutex m_mutex;
    TServerRunningStatus m_status{.StartTime = QDateTime::currentDateTime()};
};

} // namespace quvex::server
