#pragma once

#include <QString>

namespace quvex {

/// How busy this computer and this process are. What the operating system does not tell stays empty or 0.
struct SystemLoad
{
    QString processorName;
    float processorPercent = 0; ///< Of all cores, over the last minute.
    qint64 memoryTotal = 0;     ///< In bytes, as are the next two.
    qint64 memoryAvailable = 0;
    qint64 processMemory = 0;
    int processThreads = 0;
};

SystemLoad systemLoad();

} // namespace quvex
