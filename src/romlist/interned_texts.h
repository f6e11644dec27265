#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "romlist/text_arena.h"

// Texts that many rows share (a catalogue name, a type), each kept once under a number.
class InternedTexts final {
public:
    uint32_t Intern(std::string_view text);
    std::string_view Text(uint32_t id) const { return m_texts[id]; }
    void Clear();

private:
    TextArena m_arena;
    std::vector<std::string_view> m_texts;
    std::unordered_map<std::string_view, uint32_t> m_ids;
};
