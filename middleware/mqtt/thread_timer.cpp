/*
 * Runs a timer on a worker thread that is started by the first enabling and joined by the
 * destructor. Each round waits for permission, sleeps for the interval, then either ticks in place
 * or queues the tick to the object's own thread and holds off until that tick reports back through
 * signal().
 */
#include "middleware/mqtt/thread_timer.h"

namespace quvex {

TSimpleThreadTimer::~TSimpleThreadTimer()
{
    signal(m_ending, true);
    if (m_worker.joinable())
        m_worker.join();
}

std::unique_ptr<TSimpleThreadTimer> TSimpleThreadTimer::New(const TAnonTimerProc &proc, quint32 interval,
                                                            bool runOnMainThread)
{
    auto timer = std::make_unique<TSimpleThreadTimer>();
    timer->OnAnonTimer = proc;
    timer->Interval = interval;
    timer->RunOnMainThread = runOnMainThread;
    return timer;
}

std::unique_ptr<TSimpleThreadTimer> TSimpleThreadTimer::New(const std::function<void()> &proc, quint32 interval,
                                                            bool runOnMainThread)
{
    auto timer = New(TAnonTimerProc(), interval, runOnMainThread);
    timer->OnTimer = proc;
    return timer;
}

void TSimpleThreadTimer::SetEnabled(bool enabled)
{
    const std::lock_guard lock(m_mutex);
    m_enabled = enabled;
    if (enabled && !m_worker.joinable())
        m_worker = std::thread([this] { work(); });
    m_changed.notify_all();
}

// Changing the flag under the mutex keeps the change from falling between a waiter's test and its
// sleep, where the notification would be lost.
void TSimpleThreadTimer::signal(std::atomic<bool> &flag, bool value)
{
    const std::lock_guard lock(m_mutex);
    flag = value;
    m_changed.notify_all();
}

void TSimpleThreadTimer::work()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        // A handed-over tick blocks the next round, so ticks cannot pile up behind a slow event
        // loop. A disabled timer keeps its thread, parked here.
        m_changed.wait(lock, [this] { return m_ending || (m_enabled && !m_handedOver); });
        if (m_changed.wait_for(lock, std::chrono::milliseconds(Interval), [this] { return m_ending.load(); }))
            return;
        lock.unlock();

        // Not a blocking call: the main thread may be in the destructor, waiting for this one.
        m_handedOver = RunOnMainThread.load();
        if (!m_handedOver) {
            tick();
            continue;
        }
        const auto tickThere = [this] {
            tick();
            signal(m_handedOver, false);
        };
        QMetaObject::invokeMethod(this, tickThere, Qt::QueuedConnection);
    }
}

void TSimpleThreadTimer::tick()
{
    if (OnTimer)
        OnTimer();
    if (OnAnonTimer)
        OnAnonTimer(*this);
}

} // namespace quvex
