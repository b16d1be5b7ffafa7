/*
 * Takes a snapshot of processor and memory use from text files under /proc and the system's load
 * average. systemLoad() opens and searches a file anew for each value it takes from /proc; nothing
 * is kept between calls.
 */
#include "platform/core/system_load.h"

#include <QFile>
#include <QThread>

namespace quvex {

namespace {

/// What follows the colon in the first "name: value" line of a file under /proc.
QString procValue(const QString &fileName, const QByteArray &name)
{
    QFile file("/proc/" + fileName);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.startsWith(name))
                return QString::fromUtf8(line).section(':', 1).trimmed();
        }
    }
    return {};
}

qint64 procBytes(const QString &fileName, const QByteArray &name)
{
    // Of "16 kB" only the 16 is read, giving 16384 bytes; an empty value gives 0.
    return procValue(fileName, name).section(' ', 0, 0).toLongLong() * 1024;
}

} // namespace

SystemLoad systemLoad()
{
    // Stays 0 when getloadavg() fails.
    double runningTasks = 0;
    getloadavg(&runningTasks, 1);
    // A load of 2 on 8 cores gives 25 percent; a load of 12 would give 150 and is capped.
    return {.processorName = procValue("cpuinfo", "model name"),
            .processorPercent = float(qMin(100.0, 100 * runningTasks / QThread::idealThreadCount())),
            .memoryTotal = procBytes("meminfo", "MemTotal"),
            .memoryAvailable = procBytes("meminfo", "MemAvailable"),
            .processMemory = procBytes("self/status", "VmRSS"),
            .processThreads = procValue("self/status", "Threads").toInt()};
}

} // namespace quvex
