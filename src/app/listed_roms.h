#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/crc_set.h"
#include "app/file_identity_set.h"
#include "app/verified_facts.h"
#include "platform/platform.h"
#include "romdb/repair_diagnosis.h"
#include "romlist/location_index.h"
#include "romlist/rom_column.h"
#include "romlist/rom_list.h"

// The rom list and what is derived from its rows, owned together: the CRC of every row that is
// not a duplicate (the row that holds it), the Location of every row, the file behind every row
// (its device and inode), and what identification found of unknown CRCs. Which files are listed
// changes only through Add, Replace, Remove and Clear, and each keeps the rest in step, so no
// operation can leave a set behind its rows.
class ListedRoms final {
public:
    // The rows, to read; the list reads as its RomList wherever one is asked for.
    const RomList& List() const { return m_list; }
    operator const RomList&() const { return m_list; }
    int Count() const { return m_list.Count(); }
    bool Empty() const { return m_list.Empty(); }
    RomRowView Row(int index) const { return m_list.Row(index); }
    RomList::RowRange Rows() const { return m_list.Rows(); }

    // The view's side, which changes no file the list holds.
    void SetObserver(RomListObserver* observer) { m_list.SetObserver(observer); }
    void PublishPending() { m_list.PublishPending(); }
    int PublishedCount() const { return m_list.PublishedCount(); }
    void SetSelected(int index, bool selected) { m_list.SetSelected(index, selected); }
    void SetSelection(const std::vector<bool>& selected) { m_list.SetSelection(selected); }
    // Sorts the rows by the column (RowOrder).
    void SortBy(RomColumn column, int direction);

    // Lists a file at the end; a row that is not a duplicate holds its CRC.
    void Add(const RomRowView& row) { Add(row, LocationIndex::HashOf(row.location), std::nullopt); }
    void Add(const RomRow& row) { Add(RomRowView(row)); }
    // The same, with LocationIndex::HashOf(row.location) and the file's identity (when it is
    // known already) that identification has taken, and the rom's size and digests as far as
    // they are known.
    void Add(const RomRowView& row, size_t pathHash, const std::optional<FileIdentity>& file,
             const RomHashes& hashes = {});
    // The row says something new of its file, or names it under a new path (renamed, moved,
    // zipped, or the real path in place of a link).
    void Replace(int index, const RomRowView& row);
    void Replace(int index, const RomRow& row) { Replace(index, RomRowView(row)); }
    // Takes the row off the list; the CRC it held is free for the next file that has it.
    void Remove(int index);
    // Empties the list, the sets and the diagnoses.
    void Clear();
    // Rows left as duplicates of a CRC that no row holds any more become its holder, as
    // `promote` (given the row) makes them.
    void PromoteOrphanedDuplicates(
        const std::function<RomRow(const RomRowView& duplicate)>& promote);

    // Whether a row that is not a duplicate has the CRC. Two such rows share one only when their
    // files are known to differ (in size or digest).
    bool HoldsCrc(std::string_view crc) const { return m_crcs.Contains(crc); }
    // The CRCs of the rows that are neither duplicates nor unknown: an unknown rom can have a
    // record's CRC with another size or digest, and it does not make the record found. Made
    // when asked, for the reports.
    CrcSet KnownRomCrcs() const;
    // The size and digests given for the first row that holds the CRC, those known.
    RomHashes HolderHashes(std::string_view crc) const;
    // Whether a row has the Location; `hash` is LocationIndex::HashOf(path).
    bool ListsPath(std::string_view path, size_t hash);
    // Whether the file is listed already under another path; it counts as listed afterwards.
    // Files that cannot be looked at are never listed.
    bool ListsFile(const std::string& path, const std::optional<FileIdentity>& file);

    // What identification found of an unknown CRC, kept until the list is cleared.
    const RepairDiagnosis* DiagnosisOf(const std::string& crc) const;
    const RepairDiagnosis& KeepDiagnosis(const std::string& crc, RepairDiagnosis diagnosis);
    const std::unordered_map<std::string, RepairDiagnosis>& Diagnoses() const
    {
        return m_diagnoses;
    }

    // What a verifying scan learnt of the file at a row's Location; it follows the row while
    // its CRC stays, and goes with it.
    void KeepVerifiedFacts(const std::string& location, VerifiedFacts facts);
    const VerifiedFacts* VerifiedFactsOf(std::string_view location) const;

private:
    void RowsChanged();
    void HoldCrc(std::string_view crc, const RomHashes& hashes);
    void ReleaseCrc(std::string_view crc);

    RomList m_list;
    CrcSet m_crcs;
    // Follows the rows by their numbers: rebuilt when it is next asked after any change but Add.
    LocationIndex m_paths;
    bool m_pathsInStep = true;
    // Taking a file's identity costs a system call, and they matter only once a CRC comes round
    // again, so the set is filled when it is first asked, and again after any change but Add.
    FileIdentitySet m_files;
    bool m_filesInStep = false;
    std::unordered_map<std::string, RepairDiagnosis> m_diagnoses;
    // The rows beyond the first that hold a CRC, by CRC.
    std::unordered_map<std::string, int> m_moreHolders;
    // The digests of the first row that holds each CRC, where a verifying scan took them.
    std::unordered_map<std::string, RomHashes> m_holderDigests;
    std::unordered_map<std::string, VerifiedFacts> m_verified;  // by Location
};
