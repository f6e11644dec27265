#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/zeroed_table.h"

// A set of CRC texts: identification keeps one for each rom it lists and asks for one for each
// file it meets. The CRCs the program writes, eight upper-case hexadecimal digits, are held as
// numbers in one open table, with no allocation for each; any other text in a set of its own,
// so a text is only ever equal to itself.
class CrcSet final {
public:
    bool Contains(std::string_view crc) const;
    // Whether the CRC was not in the set; it is then, with the size of the rom that has it when
    // that is known (kept for the CRCs the program writes).
    bool Insert(std::string_view crc, std::optional<uint64_t> size = std::nullopt);
    // The size given with the CRC, if any.
    std::optional<uint64_t> SizeOf(std::string_view crc) const;
    void Erase(std::string_view crc);
    void Clear();
    size_t Count() const { return m_count + m_others.size(); }
    bool Empty() const { return Count() == 0; }

private:
    // The CRC's value with bit 32 set, which keeps a CRC of zero apart from an empty slot; 0 for
    // a text that is not a CRC as the program writes it.
    static uint64_t KeyOf(std::string_view crc);
    size_t HomeOf(uint64_t key) const;
    // The slot that holds the key, or the empty slot where it would go.
    size_t SlotOf(uint64_t key) const;
    void Grow();

    ZeroedTable<uint64_t> m_slots;  // a power of two in size, at most half full; 0 is empty
    ZeroedTable<uint64_t> m_sizes;  // beside m_slots: the size plus one, 0 when not known
    size_t m_count = 0;
    std::unordered_set<std::string> m_others;
};
