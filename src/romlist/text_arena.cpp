#include "romlist/text_arena.h"

#include <cstring>

char* TextArena::Take(size_t size)
{
    if (size > kBlockSize / 4) {
        // A long text gets a block of its own; the current block goes on being filled.
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        return m_blocks.back().get();
    }
    if (size > m_left) {
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        m_free = m_blocks.back().get();
        m_left = kBlockSize;
    }
    char* taken = m_free;
    m_free += size;
    m_left -= size;
    return taken;
}

std::string_view TextArena::Keep(std::string_view text)
{
    if (text.empty()) return {};
    char* kept = Take(text.size());
    std::memcpy(kept, text.data(), text.size());
    return {kept, text.size()};
}

void TextArena::Clear()
{
    m_blocks.clear();
    m_free = nullptr;
    m_left = 0;
}
