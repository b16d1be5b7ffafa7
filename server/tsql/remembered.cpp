#include "server/tsql/remembered.h"

#include <bit>

namespace quvex::tsql {

namespace {

/// What an entry takes beside the bytes of its key and its text.
constexpr std::size_t EntryBytes = 96;

} // namespace

void RememberedResults::beginRun(std::uint64_t run)
{
    if (run == m_run)
        return;
    m_run = run;
    m_results.clear();
    m_bytes = 0;
}

const Value *RememberedResults::find(const std::string &key) const
{
    const auto found = m_results.find(key);
    return found == m_results.end() ? nullptr : &found->second;
}

void RememberedResults::add(std::string key, const Value &result)
{
    const std::size_t bytes = key.size() + result.text().size() + EntryBytes;
    if (m_bytes + bytes > MaxBytes)
        return;
    m_bytes += bytes;
    m_results.emplace(std::move(key), result);
}

void RememberedResults::addToKey(std::string &key, const Value &value)
{
    switch (value.storage()) {
    case Value::Storage::Null:
        return addToKey(key, 0, 0);
    case Value::Storage::Integer:
        return addToKey(key, 1, std::uint64_t(value.integer()));
    case Value::Storage::Real:
        return addToKey(key, 2, std::bit_cast<std::uint64_t>(value.real()));
    case Value::Storage::Text:
        return addToKey(key, 3, value.text().size(), value.text());
    case Value::Storage::Binary:
        return addToKey(key, 4, value.text().size(), value.text());
    }
}

void RememberedResults::addToKey(std::string &key, int tag, std::uint64_t number, std::string_view bytes)
{
    key += char(tag);
    key.append(reinterpret_cast<const char *>(&number), sizeof number).append(bytes);
}

} // namespace quvex::tsql
