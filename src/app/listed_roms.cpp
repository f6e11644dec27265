/*
 * Keeps the rom list and the sets derived from its rows in step. The CRC set follows each change
 * of rows at once. Replace and Remove mark the path index and the file set as out of step, and the
 * next ListsPath or ListsFile rebuilds the one it needs, while Add extends those already in step.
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
                     const std::optional<FileIdentity>& file)
{
    const bool holder = HoldsItsCrc(row);
    if (holder) m_crcs.Insert(row.crc);
    // Until the file set is built there is nothing to extend: ListsFile will collect this row with
    // the others.
    if (m_filesInStep && holder)
        if (const auto identity = IdentityOfFile(std::string(row.location), file))
            m_files.Insert(*identity);
    m_list.Append(row);
    if (m_pathsInStep) m_paths.Add(m_list.Count() - 1, pathHash);
}

void ListedRoms::Replace(int index, const RomRowView& row)
{
    const RomRowView old = m_list.Row(index);
    // The old CRC goes first, so a row that keeps its CRC still holds it after the insert.
    if (HoldsItsCrc(old)) m_crcs.Erase(old.crc);
    if (HoldsItsCrc(row)) m_crcs.Insert(row.crc);
    m_list.Update(index, row);
    RowsChanged();
}

void ListedRoms::Remove(int index)
{
    if (const RomRowView row = m_list.Row(index); HoldsItsCrc(row)) m_crcs.Erase(row.crc);
    m_list.Remove(index);
    RowsChanged();
}

void ListedRoms::Clear()
{
    m_list.Clear();
    m_crcs.Clear();
    m_paths.Clear();
    // An empty index matches an empty list, so Add can extend it without a rebuild.
    m_pathsInStep = true;
    m_files.Clear();
    m_filesInStep = false;
    m_diagnoses.clear();
}

void ListedRoms::PromoteOrphanedDuplicates(
    const std::function<RomRow(const RomRowView& duplicate)>& promote)
{
    for (int i = 0; i < m_list.Count(); ++i) {
        const RomRowView row = m_list.Row(i);
        if (HoldsItsCrc(row) || m_crcs.Contains(row.crc)) continue;
        // Replace enters the CRC of a promoted holder, so of three orphans sharing a CRC the first
        // is promoted and the other two stay duplicates.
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
    // Insert answers false for a file already in the set; otherwise it notes the file, so asking
    // twice gives false, then true.
    return identity && !m_files.Insert(*identity);
}

const RepairDiagnosis* ListedRoms::DiagnosisOf(const std::string& crc) const
{
    const auto found = m_diagnoses.find(crc);
    return found == m_diagnoses.end() ? nullptr : &found->second;
}

const RepairDiagnosis& ListedRoms::KeepDiagnosis(const std::string& crc, RepairDiagnosis diagnosis)
{
    // The first diagnosis of a CRC stays and a later one is dropped.
    return m_diagnoses.emplace(crc, std::move(diagnosis)).first->second;
}
