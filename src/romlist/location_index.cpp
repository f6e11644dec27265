/*
 * A hash table with linear probing that stores row numbers and folded hashes. Paths are compared
 * in the list itself, so a lookup must be given the list whose rows were added.
 */
#include "romlist/location_index.h"

#include <algorithm>
#include <functional>

#include "romlist/rom_list.h"

size_t LocationIndex::HashOf(std::string_view location)
{
    return std::hash<std::string_view>{}(location);
}

void LocationIndex::Rebuild(const RomList& list)
{
    Clear();
    for (int row = 0; row < list.Count(); ++row) Add(row, HashOf(list.Row(row).location));
}

void LocationIndex::Clear()
{
    m_slots = {};
    m_count = 0;
}

bool LocationIndex::Contains(const RomList& list, std::string_view location, size_t hash) const
{
    if (m_slots.empty()) return false;
    const size_t mask = m_slots.size() - 1;
    const uint32_t key = KeyOf(hash);
    // An empty slot ends the probe, and there is one, since at most half are taken.
    for (size_t at = key & mask; m_slots[at].rowAfter != 0; at = (at + 1) & mask) {
        const Slot slot = m_slots[at];
        if (slot.key == key && list.Row(static_cast<int>(slot.rowAfter - 1)).location == location)
            return true;
    }
    return false;
}

void LocationIndex::Add(int row, size_t hash)
{
    // With 1024 slots, the 513th row needs 2 * 513 = 1026, so the table doubles first.
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    Place({KeyOf(hash), static_cast<uint32_t>(row) + 1});
    ++m_count;
}

void LocationIndex::Place(Slot slot)
{
    const size_t mask = m_slots.size() - 1;
    size_t at = slot.key & mask;
    while (m_slots[at].rowAfter != 0) at = (at + 1) & mask;
    m_slots[at] = slot;
}

void LocationIndex::Grow()
{
    ZeroedTable<Slot> old(std::max<size_t>(1024, 2 * m_slots.size()));
    std::swap(old, m_slots);
    // The mask has changed, so each slot is placed anew by its stored key; no path is hashed
    // again.
    for (const Slot& slot : old)
        if (slot.rowAfter != 0) Place(slot);
}
