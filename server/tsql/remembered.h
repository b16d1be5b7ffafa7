#pragma once

#include "server/tsql/value.h"

#include <unordered_map>

namespace quvex::tsql {

/// The results that a function of its arguments alone has given in one run of a statement, by its arguments: a list of
/// thousands of lines has a few hundred sizes. Arguments are the same only byte for byte, since texts that compare
/// equal ('a', 'A ') may give different results. It keeps no more than MaxBytes, and forgets at the next run.
class RememberedResults
{
public:
    static constexpr std::size_t MaxBytes = 512 << 10;

    /// Forgets all unless `run` is the run that it remembers.
    void beginRun(std::uint64_t run);
    const Value *find(const std::string &key) const;
    void add(std::string key, const Value &result);

    /// Adds the bytes that tell a value from every other to `key`.
    static void addToKey(std::string &key, const Value &value);
    static void addToKey(std::string &key, int tag, std::uint64_t number, std::string_view bytes = {});

    std::string scratch; ///< Where a call composes its key, kept for its memory.

private:
    std::uint64_t m_run = ~std::uint64_t(0);
    std::unordered_map<std::string, Value> m_results;
    std::size_t m_bytes = 0;
};

} // namespace quvex::tsql
