#pragma once

// How the engine fails (errors that name a construct and line) and Override, which restores a variable on any exit.

#include "server/tsql/engine.h"

#include <utility>

namespace quvex::tsql {

/// The lowest number of the errors that scripts raise; their texts are meant for the user as they stand.
constexpr int FirstUserError = 50000;
/// The number of the one error that TRY … CATCH does not catch.
constexpr int TimeLimitError = 2;

/// Faults of a statement are told in English. Faults of the data, which a clerk may meet, are told in Chinese.
[[noreturn]] inline void fail(const std::string &text, int line = 0)
{
    throw SqlError(text, line);
}

[[noreturn]] inline void failUnsupported(const std::string &construct, int line = 0)
{
    fail(construct + " is not supported", line);
}

[[noreturn]] inline void failTimeLimit()
{
    throw SqlError("执行超时，操作已取消", 0, TimeLimitError);
}

/// Counts one level of a recursion for as long as it lives, and refuses to go deeper than the stack can bear.
class NestingGuard
{
public:
    NestingGuard(int &depth, int limit, int line = 0) : m_depth(depth)
    {
        if (depth >= limit)
            fail("Nested more than " + std::to_string(limit) + " levels deep", line);
        ++m_depth;
    }
    NestingGuard(const NestingGuard &) = delete;
    ~NestingGuard() { --m_depth; }

private:
    int &m_depth;
};

/// Gives a variable another value until the end of the scope, also when an error ends it.
template <typename T>
class Override
{
public:
    Override(T &variable, std::type_identity_t<T> value)
        : m_variable(variable), m_saved(std::exchange(variable, std::move(value)))
    {
    }
    Override(const Override &) = delete;
    ~Override() { m_variable = std::move(m_saved); }

private:
    T &m_variable;
    T m_saved;
};

} // namespace quvex::tsql
