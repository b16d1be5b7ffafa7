#pragma once

// The results that a function of its arguments alone has given, kept by its arguments.

#include "server/tsql/value.h"

#include <cstring>

namespace quvex::tsql {

/// The results that a function of its arguments alone has given, by its arguments: a list of thousands of lines has a
/// few hundred sizes. Arguments are the same only byte for byte, since texts that compare equal ('a', 'A ') may give
/// different results. It keeps no more than MaxBytes, from run to run of statements, unless they filled their room:
/// then the next run gathers them anew (a run of arguments that hardly repeat gains nothing from keeping them, and must
/// not pay for making room again and again). A function that reads a value of the moment (GETDATE(), @@ROWCOUNT) is
/// never remembered, since no run is short enough for it. The keys lie in one text and the entries in one array, so
/// that a search touches little memory; consecutive rows often repeat the last arguments, which are tried first.
class RememberedResults
{
public:
    static constexpr std::size_t MaxBytes = 512 << 10;

    /// Forgets all at a new `run` if the results had no room for all, or were never begun.
    void beginRun(std::uint64_t run)
    {
        if (run != m_run && (m_slots.empty() || m_full))
            restart(run);
    }
    const SqlValue *find(std::string_view key);
    void add(std::string_view key, const SqlValue &result);

    /// Adds the bytes that tell a value from every other to `key`.
    static void addToKey(std::string &key, const SqlValue &value);
    static void addToKey(std::string &key, char tag, std::uint64_t number, std::string_view bytes = {})
    {
        const std::size_t size = key.size();
        key.resize(size + 1 + sizeof number + bytes.size());
        key[size] = tag;
        std::memcpy(key.data() + size + 1, &number, sizeof number);
        if (!bytes.empty())
            std::memcpy(key.data() + size + 1 + sizeof number, bytes.data(), bytes.size());
    }

    std::string scratch; ///< Where a call composes its key, kept for its memory.

private:
    struct Entry
    {
        std::size_t hash;
        std::uint32_t offset;
        std::uint32_t size;
        SqlValue result;
    };
    static constexpr std::uint32_t Empty = ~0u;

    void restart(std::uint64_t run);
    std::string_view keyOf(const Entry &entry) const
    {
        return std::string_view(m_keys).substr(entry.offset, entry.size);
    }
    void place(std::uint32_t entry);

    bool m_full = false; ///< A result was left out for want of room.
    std::uint64_t m_run = ~std::uint64_t(0);
    std::vector<std::uint32_t> m_slots; ///< A power of two of them, at least twice the entries.
    std::vector<Entry> m_entries;
    std::string m_keys;
    std::size_t m_bytes = 0;
    std::uint32_t m_last = Empty;
};

} // namespace quvex::tsql
