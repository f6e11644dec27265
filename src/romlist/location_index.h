#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/zeroed_table.h"

class RomList;

// Tells whether a list has a row with a given Location without holding a second copy of any
// path: an open table of row numbers under the hash of each row's Location. It follows the rows
// by their numbers, so whoever changes the list other than by appending rebuilds it.
class LocationIndex final {
public:
    static size_t HashOf(std::string_view location);

    void Rebuild(const RomList& list);
    void Clear();
    bool Contains(const RomList& list, std::string_view location, size_t hash) const;
    bool Contains(const RomList& list, std::string_view location) const
    {
        return Contains(list, location, HashOf(location));
    }
    // How many rows it holds.
    size_t Count() const { return m_count; }
    // Notes the list's row of that number, whose Location has that hash.
    void Add(int row, size_t hash);

private:
    // Eight bytes: at a million rows the index is a fifth of the list's memory.
    struct Slot {
        uint32_t key;  // KeyOf the hash: where the slot belongs, and a check before a row is read
        uint32_t rowAfter;  // the row's number + 1; 0 while the slot is empty
    };

    static uint32_t KeyOf(size_t hash) { return static_cast<uint32_t>(hash ^ (hash >> 32)); }
    void Place(Slot slot);
    void Grow();

    ZeroedTable<Slot> m_slots;  // a power of two in size, and at most half full
    size_t m_count = 0;
};
