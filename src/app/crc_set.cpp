/*
 * Looks up, adds and removes CRC texts in an open-addressed table with linear probing. KeyOf first
 * sorts a text: a key other than 0 goes to the table, while 0 sends the text itself to m_others.
 * m_slots and m_sizes share one index, so whatever moves a key moves its size too. The table may
 * have no slots, so callers of SlotOf check for that or grow it first.
 */
#include "app/crc_set.h"

#include <algorithm>
#include <charconv>

// "0000000A" gives 0x10000000A, while "0000000a", "A" and "0000000G" give 0.
uint64_t CrcSet::KeyOf(std::string_view crc)
{
    // from_chars reads lower-case digits too, and "abcdef12" is another text than "ABCDEF12".
    const auto lowerCase = [](char c) { return c >= 'a' && c <= 'f'; };
    uint32_t value = 0;
    const char* end = crc.data() + crc.size();
    if (crc.size() != 8 || std::any_of(crc.begin(), crc.end(), lowerCase) ||
        std::from_chars(crc.data(), end, value, 16).ptr != end)
        return 0;
    return value | uint64_t{1} << 32;
}

size_t CrcSet::HomeOf(uint64_t key) const
{
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
}

size_t CrcSet::SlotOf(uint64_t key) const
{
    // The probe ends because the table is at most half full, so an empty slot is always met.
    const size_t mask = m_slots.size() - 1;
    size_t at = HomeOf(key);
    while (m_slots[at] != 0 && m_slots[at] != key) at = (at + 1) & mask;
    return at;
}

bool CrcSet::Contains(std::string_view crc) const
{
    const uint64_t key = KeyOf(crc);
    if (key == 0) return m_others.count(std::string(crc)) != 0;
    return !m_slots.empty() && m_slots[SlotOf(key)] == key;
}

bool CrcSet::Insert(std::string_view crc, std::optional<uint64_t> size)
{
    const uint64_t key = KeyOf(crc);
    if (key == 0) return m_others.insert(std::string(crc)).second;
    // Growing comes before SlotOf because a slot number holds for one table size. With 1024 slots,
    // the 513th key makes 2 * 513 = 1026 and doubles the table.
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    const size_t at = SlotOf(key);
    if (m_slots[at] == key) return false;
    m_slots[at] = key;
    m_sizes[at] = size ? *size + 1 : 0;
    ++m_count;
    return true;
}

std::optional<uint64_t> CrcSet::SizeOf(std::string_view crc) const
{
    const uint64_t key = KeyOf(crc);
    if (key == 0 || m_slots.empty()) return std::nullopt;
    const size_t at = SlotOf(key);
    if (m_slots[at] != key || m_sizes[at] == 0) return std::nullopt;
    return m_sizes[at] - 1;
}

void CrcSet::Erase(std::string_view crc)
{
    const uint64_t key = KeyOf(crc);
    if (key == 0) {
        m_others.erase(std::string(crc));
        return;
    }
    if (m_slots.empty()) return;
    size_t hole = SlotOf(key);
    if (m_slots[hole] != key) return;
    // Moves back each key after the hole that could not have been placed before it, so every
    // key stays reachable from its home slot without a gap.
    const size_t mask = m_slots.size() - 1;
    // With homes 5, 5 and 6 in slots 5, 6 and 7, erasing the first moves the others to 5 and 6 and
    // empties slot 7.
    for (size_t at = (hole + 1) & mask; m_slots[at] != 0; at = (at + 1) & mask) {
        const size_t home = HomeOf(m_slots[at]);
        const bool homeInGap =
            hole <= at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (homeInGap) continue;
        m_slots[hole] = m_slots[at];
        m_sizes[hole] = m_sizes[at];
        hole = at;
    }
    m_slots[hole] = 0;
    m_sizes[hole] = 0;
    --m_count;
}

void CrcSet::Clear()
{
    m_slots = {};
    m_sizes = {};
    m_count = 0;
    m_others.clear();
}

void CrcSet::Grow()
{
    const size_t size = std::max<size_t>(1024, 2 * m_slots.size());
    ZeroedTable<uint64_t> old(size);
    ZeroedTable<uint64_t> oldSizes(size);
    std::swap(old, m_slots);
    std::swap(oldSizes, m_sizes);
    for (size_t from = 0; from < old.size(); ++from) {
        if (old[from] == 0) continue;
        // A home depends on the table size, so each key is placed anew; m_count stays as it was.
        const size_t at = SlotOf(old[from]);
        m_slots[at] = old[from];
        m_sizes[at] = oldSizes[from];
    }
}
