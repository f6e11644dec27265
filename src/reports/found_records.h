#pragma once

#include <cstddef>
#include <vector>

#include "app/crc_set.h"

class ListedRoms;
struct RomDatabase;

// Which records of the database the listed roms are: a record of a CRC by that CRC, as the rows
// that are neither duplicates nor unknown hold it; a record known by a digest alone (whose CRC
// column no file has) by the digests such a row was found by.
class FoundRecords final {
public:
    FoundRecords(const ListedRoms& list, const RomDatabase& database);

    bool Contains(size_t record) const;

private:
    const RomDatabase& m_database;
    CrcSet m_crcs;
    std::vector<bool> m_byDigest;  // by record; empty when the database has no such record
};
