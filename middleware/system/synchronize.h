#pragma once

#include <QCoreApplication>
#include <QThread>

namespace quvex {

/// Runs `work`, which must not throw, on the user-interface thread and waits for it.
template <class Work>
void Synchronize(const Work &work)
{
    if (QThread::currentThread() == qApp->thread())
        work();
    else
        QMetaObject::invokeMethod(qApp, work, Qt::BlockingQueuedConnection);
}

} // namespace quvex
