/*
 * Changes the rom list and, in the same call, what is derived from its rows. CRC holders are
 * counted at once through HoldCrc and ReleaseCrc, which must stay paired for each row that is not
 * a duplicate. The path index and the file set are instead marked out of step by RowsChanged and
 * rebuilt by ListsPath and ListsFile when next asked. Add alone extends them in place, and only
 * while they are in step. Verified facts are keyed by Location, so Replace and Remove carry or
 * drop them with the row.
 */
#include "app/listed_roms.h"

#include <utility>

#include "app/reorder_rows.h"
#include "romdb/rom_type.h"

namespace {

bool HoldsItsCrc(const RomRowView& row)
{
    return row.icon != kKindDuplicate;
}

}  // namespace

void ListedRoms::RowsChanged()
{
    m_pathsInStep = false;
    m_filesInStep = false;
}

void ListedRoms::SortBy(RomColumn column, int direction)
{
    // The index holds row numbers: it goes before the sort, whose keys take its memory, and is
    // built again when it is next asked. The files behind the rows stay the same.
    m_paths.Clear();
    m_pathsInStep = false;
    m_list.Arrange(RowOrder(m_list, column, direction));
}

void ListedRoms::Add(const RomRowView& row, size_t pathHash,
                     const std::optional<FileIdentity>& file, const RomHashes& hashes)
{
    const bool holder = HoldsItsCrc(row);
    if (holder) HoldCrc(row.crc, hashes);
    if (m_filesInStep && holder)
        if (const auto identity = IdentityOfFile(std::string(row.location), file))
            m_files.Insert(*identity);
    m_list.Append(row);
    if (m_pathsInStep) m_paths.Add(m_list.Count() - 1, pathHash);
}

void ListedRoms::Replace(int index, const RomRowView& row)
{
    const RomRowView old = m_list.Row(index);
    // The same bytes under another path or name keep what was known of them.
    const RomHashes known = old.crc == row.crc ? HolderHashes(old.crc) : RomHashes{};
    // The hashes were read above because releasing the last holder erases the CRC's size and
    // digests.
    if (HoldsItsCrc(old)) ReleaseCrc(old.crc);
    if (HoldsItsCrc(row)) HoldCrc(row.crc, known);
    if (const auto facts = m_verified.find(std::string(old.location)); facts != m_verified.end()) {
        VerifiedFacts kept = std::move(facts->second);
        m_verified.erase(facts);
        // The old entry is erased first because the Location may be unchanged, and emplace would
        // then leave the moved-from facts in place.
        if (old.crc == row.crc) m_verified.emplace(std::string(row.location), std::move(kept));
    }
    m_list.Update(index, row);
    RowsChanged();
}

void ListedRoms::Remove(int index)
{
    const RomRowView row = m_list.Row(index);
    if (HoldsItsCrc(row)) ReleaseCrc(row.crc);
    if (!m_verified.empty()) m_verified.erase(std::string(row.location));
    m_list.Remove(index);
    RowsChanged();
}

void ListedRoms::Clear()
{
    m_list.Clear();
    m_crcs.Clear();
    m_paths.Clear();
    // An empty index matches an empty list, so Add can extend it from the first row. The file set
    // stays out of step, which spares Add from taking identities until ListsFile is asked.
    m_pathsInStep = true;
    m_files.Clear();
    m_filesInStep = false;
    m_diagnoses.clear();
    m_moreHolders.clear();
    m_holderDigests.clear();
    m_verified.clear();
}

void ListedRoms::HoldCrc(std::string_view crc, const RomHashes& hashes)
{
    // Only the first holder enters m_crcs; later ones are counted. Three rows with one CRC leave
    // one entry there and a count of 2 in m_moreHolders, and the hashes given with the later two
    // are not kept.
    if (!m_crcs.Insert(crc, hashes.size)) {
        ++m_moreHolders[std::string(crc)];
        return;
    }
    if (hashes.sha1 || hashes.md5)
        m_holderDigests.insert_or_assign(std::string(crc),
                                         RomHashes{std::nullopt, hashes.sha1, hashes.md5});
}

RomHashes ListedRoms::HolderHashes(std::string_view crc) const
{
    RomHashes hashes;
    if (!m_holderDigests.empty())
        if (const auto found = m_holderDigests.find(std::string(crc));
            found != m_holderDigests.end())
            hashes = found->second;
    // The stored digests carry no size; it comes from m_crcs, which has it even when no digest was
    // taken.
    hashes.size = m_crcs.SizeOf(crc);
    return hashes;
}

CrcSet ListedRoms::KnownRomCrcs() const
{
    CrcSet known;
    for (const RomRowView row : m_list.Rows())
        if (HoldsItsCrc(row) && row.icon != kKindUnknown) known.Insert(row.crc);
    return known;
}

void ListedRoms::ReleaseCrc(std::string_view crc)
{
    if (!m_moreHolders.empty())
        if (const auto more = m_moreHolders.find(std::string(crc)); more != m_moreHolders.end()) {
            // From a count of 2, two releases bring it to 0 and drop the counter, and the third
            // erases the CRC itself. A counter of 0 is never left behind, as it would go to -1 at
            // the next release and keep the CRC held.
            if (--more->second == 0) m_moreHolders.erase(more);
            return;
        }
    m_crcs.Erase(crc);
    if (!m_holderDigests.empty()) m_holderDigests.erase(std::string(crc));
}

void ListedRoms::KeepVerifiedFacts(const std::string& location, VerifiedFacts facts)
{
    m_verified.insert_or_assign(location, std::move(facts));
}

const VerifiedFacts* ListedRoms::VerifiedFactsOf(std::string_view location) const
{
    const auto found = m_verified.find(std::string(location));
    return found == m_verified.end() ? nullptr : &found->second;
}

void ListedRoms::PromoteOrphanedDuplicates(
    const std::function<RomRow(const RomRowView& duplicate)>& promote)
{
    for (int i = 0; i < m_list.Count(); ++i) {
        const RomRowView row = m_list.Row(i);
        if (HoldsItsCrc(row) || m_crcs.Contains(row.crc)) continue;
        // Replace makes the promoted row hold the CRC, provided promote returns a row that is not
        // a duplicate and has the same CRC. Further duplicates of it then fail the test above and
        // stay duplicates.
        Replace(i, promote(row));
    }
}

bool ListedRoms::ListsPath(std::string_view path, size_t hash)
{
    if (!m_pathsInStep) {
        m_paths.Rebuild(m_list);
        m_pathsInStep = true;
    }
    return m_paths.Contains(m_list, path, hash);
}

bool ListedRoms::ListsFile(const std::string& path, const std::optional<FileIdentity>& file)
{
    if (!m_filesInStep) {
        m_files.Clear();
        for (const RomRowView row : m_list.Rows())
            if (const auto listed = IdentityOfFile(std::string(row.location)))
                m_files.Insert(*listed);
        m_filesInStep = true;
    }
    const auto identity = IdentityOfFile(path, file);
    // Insert both tests and records: false means the identity was there already. A file without an
    // identity gives false and is not recorded.
    return identity && !m_files.Insert(*identity);
}

const RepairDiagnosis* ListedRoms::DiagnosisOf(const std::string& crc) const
{
    const auto found = m_diagnoses.find(crc);
    return found == m_diagnoses.end() ? nullptr : &found->second;
}

const RepairDiagnosis& ListedRoms::KeepDiagnosis(const std::string& crc, RepairDiagnosis diagnosis)
{
    // emplace keeps a diagnosis already stored for the CRC and drops the new one. The reference
    // returned stays good while others are added, since unordered_map does not move its elements,
    // but not past Clear.
    return m_diagnoses.emplace(crc, std::move(diagnosis)).first->second;
}
