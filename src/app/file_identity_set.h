#pragma once

#include <cstddef>

#include "platform/platform.h"
#include "platform/zeroed_table.h"

// A set of file identities held in one open table: a scan notes one for each of 100,000 files,
// and a set that allocates one node for each costs more than the scan's own work.
class FileIdentitySet final {
public:
    // Whether the file was not in the set; it is then.
    bool Insert(const FileIdentity& file);
    void Clear();

private:
    // Empty while all zero: no file has inode 0.
    struct Slot {
        FileIdentity file;
    };

    void Grow();

    ZeroedTable<Slot> m_slots;  // a power of two in size, and at most half full
    size_t m_count = 0;
};
