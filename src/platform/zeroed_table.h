#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/platform.h"

// A fixed number of slots whose all-zero bytes are the empty value, in zeroed memory straight
// from the system (MapMemory). The open tables the scan fills with a slot per file grow to
// megabytes: a vector would write every slot once to make it empty and take its pages one by
// one, where this takes them already zeroed, in huge pages when the system has them.
template <typename Slot>
class ZeroedTable final {
    static_assert(std::is_trivially_copyable_v<Slot> && std::is_trivially_destructible_v<Slot>);

public:
    ZeroedTable() = default;
    explicit ZeroedTable(size_t size)
        : m_slots(static_cast<Slot*>(MapMemory(size * sizeof(Slot)))), m_size(size)
    {
        if (!m_slots) throw std::bad_alloc();
    }
    ~ZeroedTable() { UnmapMemory(m_slots, m_size * sizeof(Slot)); }
    ZeroedTable(ZeroedTable&& other) noexcept
        : m_slots(std::exchange(other.m_slots, nullptr)), m_size(std::exchange(other.m_size, 0))
    {
    }
    ZeroedTable& operator=(ZeroedTable&& other) noexcept
    {
        std::swap(m_slots, other.m_slots);
        std::swap(m_size, other.m_size);
        return *this;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Slot& operator[](size_t at) { return m_slots[at]; }
    const Slot& operator[](size_t at) const { return m_slots[at]; }
    const Slot* begin() const { return m_slots; }
    const Slot* end() const { return m_slots + m_size; }

private:
    Slot* m_slots = nullptr;
    size_t m_size = 0;
};
