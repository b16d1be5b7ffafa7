#pragma once

#include <QtGlobal>

#include <functional>

namespace quvex {

/// Asked before reading a message takes `bytes` more memory, which it refuses by throwing; told with negative bytes of
/// what is given back.
using Reserve = std::function<void(qsizetype bytes)>;

/// What the work that this thread does for a peer may take: the values that its streams become as they are decoded,
/// and the reply as it is made. Values take far more memory than their bytes (a null is one byte and a value of 32), so
/// a server counts them against what its calls may take together, and refuses a call when there is no room. While one
/// lives, what the thread's readers and writers spend goes to its reserve; with none, nothing is counted.
class MemoryBudget
{
public:
    explicit MemoryBudget(Reserve reserve);
    ~MemoryBudget();
    Q_DISABLE_COPY_MOVE(MemoryBudget)

    /// Counts memory that is about to be taken (or, when negative, has been given back). It is told to the reserve in
    /// instalments, and throws what that throws.
    static void spend(qsizetype bytes);

private:
    Reserve m_reserve;
    qsizetype m_unreported = 0;
    MemoryBudget *m_outer;
};

} // namespace quvex
