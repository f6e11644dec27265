/*
 * Numbers each distinct text by its position among the kept views.
 */
#include "romlist/interned_texts.h"

uint32_t InternedTexts::Intern(std::string_view text)
{
    if (const auto found = m_ids.find(text); found != m_ids.end()) return found->second;
    const auto id = static_cast<uint32_t>(m_texts.size());
    const std::string_view kept = m_arena.Keep(text);
    m_texts.push_back(kept);
    // The key must view the arena's copy, as the caller's text may not last.
    m_ids.emplace(kept, id);
    return id;
}

void InternedTexts::Clear()
{
    m_ids.clear();
    m_texts.clear();
    m_arena.Clear();
}
