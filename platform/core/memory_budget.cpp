#include "platform/core/memory_budget.h"

namespace quvex {

namespace {

/// How much is told to the reserve at a time: a value is spent at a time, and asking for each would cost more than it.
constexpr qsizetype Instalment = 64 * 1024;

thread_local MemoryBudget *current = nullptr;

} // namespace

MemoryBudget::MemoryBudget(Reserve reserve) : m_reserve(std::move(reserve)), m_outer(current)
{
    current = this;
}

MemoryBudget::~MemoryBudget()
{
    current = m_outer;
}

void MemoryBudget::spend(qsizetype bytes)
{
    MemoryBudget *budget = current;
    if (!budget || !budget->m_reserve)
        return;
    budget->m_unreported += bytes;
    if (budget->m_unreported >= Instalment || budget->m_unreported <= -Instalment)
        budget->m_reserve(std::exchange(budget->m_unreported, 0));
}

} // namespace quvex
