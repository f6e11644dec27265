#include "app/file_identity_set.h"

#include <algorithm>

bool FileIdentitySet::Insert(const FileIdentity& file)
{
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    const size_t mask = m_slots.size() - 1;
    // The product in the hash stirs the high bits best; the table is picked by the low ones.
    const size_t hash = FileIdentityHash{}(file);
    size_t at = (hash ^ (hash >> 32)) & mask;
    for (; m_slots[at].file.inode != 0; at = (at + 1) & mask)
        if (m_slots[at].file == file) return false;
    m_slots[at] = {file};
    ++m_count;
    return true;
}

void FileIdentitySet::Clear()
{
    m_slots = {};
    m_count = 0;
}

void FileIdentitySet::Grow()
{
    ZeroedTable<Slot> old(std::max<size_t>(1024, 2 * m_slots.size()));
    std::swap(old, m_slots);
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.file.inode != 0) Insert(slot.file);
}
