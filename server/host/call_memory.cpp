/*
 * Books bytes twice under one mutex: in the total of all calls, and in the share, whose destructor
 * returns its own sum.
 */
#include "server/host/call_memory.h"

namespace quvex::server {

void CallMemory::Share::take(qint64 bytes)
{
    const std::lock_guard lock(m_memory.m_mutex);
    // Tested first, so that a call too large even on its own is told so; both tests precede the
    // sums, so a refusal changes neither.
    if (m_taken + bytes > m_memory.m_limit)
        throw TooLarge();
    if (m_memory.m_inUse + bytes > m_memory.m_limit)
        throw Exhausted();
    m_memory.m_inUse += bytes;
    m_taken += bytes;
}

void CallMemory::giveBack(qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    m_inUse -= bytes;
}

} // namespace quvex::server
