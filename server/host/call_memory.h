#pragma once

#include <QtGlobal>

#include <mutex>

namespace quvex::server {

/// The memory that the calls in flight take together: their bodies as they arrive, their messages as they inflate and
/// their values as they are read. Each call may be large, but many at once must not exhaust the server. Thread-safe.
class CallMemory
{
public:
    /// What a call is refused with when the others take the rest.
    class Exhausted : public std::exception
    {
    };
    /// What a call is refused with when it alone would take more than all calls may together.
    class TooLarge : public Exhausted
    {
    };

    explicit CallMemory(qint64 limit) : m_limit(limit) {}

    qint64 limit() const { return m_limit; }

    /// One call's part, returned when it ends.
    class Share
    {
    public:
        explicit Share(CallMemory &memory) : m_memory(memory) {}
        ~Share() { m_memory.giveBack(m_taken); }
        Q_DISABLE_COPY_MOVE(Share)

        /// Throws Exhausted when there is no room, TooLarge when there never is; negative bytes give back.
        void take(qint64 bytes);

    private:
        CallMemory &m_memory;
        qint64 m_taken = 0;
    };

private:
    void giveBack(qint64 bytes);

    const qint64 m_limit;
    std::mutex m_mutex;
    qint64 m_inUse = 0;
};

} // namespace quvex::server
