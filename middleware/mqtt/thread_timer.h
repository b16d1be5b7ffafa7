#pragma once

#include "middleware/system/base_component.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace quvex {

/// A timer that waits on a thread of its own. The next wait begins when the handlers have returned, and a wait that
/// has begun ends in a tick even if the timer is disabled meanwhile. Set the handlers before enabling it.
class TSimpleThreadTimer : public TBaseComponent
{
public:
    using TAnonTimerProc = std::function<void(TSimpleThreadTimer &timer)>;

    using TBaseComponent::TBaseComponent;
    /// Waits for a tick that is under way on the timer's own thread; one that was handed over is dropped.
    ~TSimpleThreadTimer() override;

    /// A disabled timer without an owner.
    static std::unique_ptr<TSimpleThreadTimer> New(const TAnonTimerProc &proc, quint32 interval, bool runOnMainThread);
    static std::unique_ptr<TSimpleThreadTimer> New(const std::function<void()> &proc, quint32 interval,
                                                   bool runOnMainThread);

    std::atomic<quint32> Interval = 1000; ///< In milliseconds; counts from the next wait.
    /// Ticks run on the thread that made the timer, instead of its own.
    std::atomic<bool> RunOnMainThread = false;
    std::function<void()> OnTimer;
    TAnonTimerProc OnAnonTimer;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

private:
    void work();
    void tick();
    /// Changes what the worker may be waiting for.
    void signal(std::atomic<bool> &flag, bool value);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<bool> m_enabled = false;
    std::atomic<bool> m_handedOver = false;
    std::atomic<bool> m_ending = false;
    std::thread m_worker;
};

} // namespace quvex
