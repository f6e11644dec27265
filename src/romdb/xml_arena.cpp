/*
 * Routes pugixml's allocations to the calling thread's current arena, or to malloc and free when
 * it has none. The first arena made installs the two hooks for the whole process. Each arena
 * remembers the one it replaced and puts it back when it ends, so arenas must end in reverse
 * order, on the thread that made them.
 */
#include "romdb/xml_arena.h"

#include <cstdlib>
#include <mutex>
#include <pugixml.hpp>

#include "platform/platform.h"

namespace {

constexpr size_t kBlockSize = size_t{32} << 20;
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kAlignment = alignof(std::max_align_t);

thread_local XmlArena* t_arena = nullptr;

}  // namespace

XmlArena::XmlArena() : m_outer(t_arena)
{
    static std::once_flag installed;
    std::call_once(installed, [] { pugi::set_memory_management_functions(Allocate, Deallocate); });
    t_arena = this;
}

XmlArena::~XmlArena()
{
    t_arena = m_outer;
    for (const Block& block : m_blocks) UnmapMemory(block.data, block.size);
}

void* XmlArena::Allocate(size_t size)
{
    return t_arena ? t_arena->Take(size) : std::malloc(size);
}

void XmlArena::Deallocate(void* memory)
{
    // The arena's own memory goes back with the arena.
    if (t_arena && t_arena->Owns(memory)) return;
    std::free(memory);
}

void* XmlArena::Take(size_t size)
{
    // Rounding every size keeps m_used aligned for the next piece: with an alignment of 16, 20
    // bytes take 32.
    size = (size + kAlignment - 1) / kAlignment * kAlignment;
    if (m_blocks.empty() || m_blocks.back().size - m_used < size) {
        // A request above 32 MB sets the block's size itself, in whole steps of 2 MB: 33 MB maps
        // 34.
        const size_t blockSize =
            std::max(kBlockSize, (size + kHugePage - 1) / kHugePage * kHugePage);
        void* data = MapMemory(blockSize);
        if (!data) return nullptr;  // the parser reports that it ran out of memory
        m_blocks.push_back({static_cast<char*>(data), blockSize});
        m_used = 0;
    }
    char* memory = m_blocks.back().data + m_used;
    m_used += size;
    return memory;
}

bool XmlArena::Owns(const void* memory) const
{
    const char* at = static_cast<const char*>(memory);
    for (const Block& block : m_blocks)
        if (at >= block.data && at < block.data + block.size) return true;
    return false;
}
