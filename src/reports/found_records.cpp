/*
 * Gathers what the list holds once, in the constructor, so that Contains is only a lookup. The
 * database is kept by reference and must outlive the object.
 */
#include "reports/found_records.h"

#include "app/listed_roms.h"
#include "romdb/rom_database.h"
#include "romdb/rom_type.h"
#include "text/text_case.h"

FoundRecords::FoundRecords(const ListedRoms& list, const RomDatabase& database)
    : m_database(database), m_crcs(list.KnownRomCrcs())
{
    if (!database.HasHashOnlyRecords()) return;
    m_byDigest.resize(database.crcTable.size());
    for (const RomRowView row : list.Rows()) {
        if (row.icon == kKindDuplicate || row.icon == kKindUnknown) continue;
        const int record = database.FindByDigest(list.HolderHashes(row.crc));
        // A negative result means no match; the cast would turn it into a huge index.
        if (record >= 0) m_byDigest[static_cast<size_t>(record)] = true;
    }
}

bool FoundRecords::Contains(size_t record) const
{
    if (!m_byDigest.empty() && record >= m_database.crcRecords) return m_byDigest[record];
    // The rows hold CRC texts as computed, in upper case; a database may write lower case.
    return m_crcs.Contains(UpperText(m_database.crcTable[record]));
}
