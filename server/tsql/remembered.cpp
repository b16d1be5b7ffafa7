// The table of a remembered function's results, by the bytes of its arguments.

#include "server/tsql/remembered.h"

#include <bit>

namespace quvex::tsql {

namespace {

/// What an entry takes beside the bytes of its key and its text.
constexpr std::size_t EntryBytes = 96;
// Must be a power of two: searches use `size - 1` as a bit mask, and doubling keeps it one.
constexpr std::size_t FirstSlots = 256;

} // namespace

void RememberedResults::restart(std::uint64_t run)
{
    m_run = run;
    m_slots.assign(FirstSlots, Empty);
    m_entries.clear();
    m_keys.clear();
    m_bytes = 0;
    m_full = false;
    m_last = Empty;
}

// beginRun() must have been called before, since the mask needs slots to exist. The pointer
// returned is good only until the next add() or restart, either of which can move the entries.
const SqlValue *RememberedResults::find(std::string_view key)
{
    if (m_last != Empty && keyOf(m_entries[m_last]) == key)
        return &m_entries[m_last].result;
    const std::size_t hash = std::hash<std::string_view>()(key);
    // Probes neighbouring slots until an empty one. The loop ends because at least half of the
    // slots are empty.
    for (std::size_t slot = hash & (m_slots.size() - 1); m_slots[slot] != Empty;
         slot = (slot + 1) & (m_slots.size() - 1)) {
        const Entry &entry = m_entries[m_slots[slot]];
        if (entry.hash == hash && keyOf(entry) == key) {
            m_last = m_slots[slot];
            return &entry.result;
        }
    }
    return nullptr;
}

// Does not look for the key, so call it only after find() returned null; otherwise the entry would
// be stored twice.
void RememberedResults::add(std::string_view key, const SqlValue &result)
{
    const std::size_t bytes = key.size() + result.text().size() + EntryBytes;
    // Entries already kept stay usable, and a smaller result may still fit later. The limit also
    // keeps the offsets into m_keys well within 32 bits.
    if (m_bytes + bytes > MaxBytes) {
        m_full = true;
        return;
    }
    m_bytes += bytes;
    // The offset is the length of m_keys before the key is appended, so this has to come first.
    m_entries.push_back(
        {std::hash<std::string_view>()(key), std::uint32_t(m_keys.size()), std::uint32_t(key.size()), result});
    m_keys += key;
    m_last = std::uint32_t(m_entries.size() - 1);
    // With 256 slots, entry 128 still fits; entry 129 doubles them to 512, and all entries are
    // placed again because the mask has changed.
    if (2 * m_entries.size() <= m_slots.size())
        return place(m_last);
    m_slots.assign(2 * m_slots.size(), Empty);
    for (std::uint32_t entry = 0; entry < m_entries.size(); ++entry)
        place(entry);
}

void RememberedResults::place(std::uint32_t entry)
{
    std::size_t slot = m_entries[entry].hash & (m_slots.size() - 1);
    while (m_slots[slot] != Empty)
        slot = (slot + 1) & (m_slots.size() - 1);
    m_slots[slot] = entry;
}

// Each value gives a tag, eight bytes and then any text. The length stands before the text, so
// 'ab', 'c' and 'a', 'bc' make different keys; 'ab' takes 1 + 8 + 2 = 11 bytes.
void RememberedResults::addToKey(std::string &key, const SqlValue &value)
{
    switch (value.storage()) {
    case SqlValue::Storage::Null:
        return addToKey(key, 0, 0);
    case SqlValue::Storage::Integer:
        return addToKey(key, 1, std::uint64_t(value.integer()));
    case SqlValue::Storage::Real:
        return addToKey(key, 2, std::bit_cast<std::uint64_t>(value.real()));
    case SqlValue::Storage::Text:
        return addToKey(key, 3, value.text().size(), value.text());
    case SqlValue::Storage::Binary:
        return addToKey(key, 4, value.text().size(), value.text());
    }
}

} // namespace quvex::tsql
