#include "app/listed_roms.h"

#include <utility>

#include "romdb/rom_type.h"

namespace {

bool HoldsItsCrc(const RomRow& row)
{
    return row.icon != kKindDuplicate;
}

}  // namespace

void ListedRoms::RowsChanged()
{
    m_pathsInStep = false;
    m_filesInStep = false;
}

void ListedRoms::Reorder(const std::function<bool(const RomRow&, const RomRow&)>& less)
{
    m_list.Reorder(less);
    // The index holds row numbers; the files behind the rows stay the same.
    m_pathsInStep = false;
}

void ListedRoms::Add(RomRow row, size_t pathHash, const std::optional<FileIdentity>& file)
{
    const bool holder = HoldsItsCrc(row);
    if (holder) m_crcs.Insert(row.crc);
    if (m_filesInStep && holder)
        if (const auto identity = IdentityOfFile(row.location, file)) m_files.Insert(*identity);
    m_list.Append(std::move(row));
    if (m_pathsInStep) m_paths.Add(m_list.Count() - 1, pathHash);
}

void ListedRoms::Replace(int index, RomRow row)
{
    const RomRow& old = m_list.Row(index);
    if (HoldsItsCrc(old)) m_crcs.Erase(old.crc);
    if (HoldsItsCrc(row)) m_crcs.Insert(row.crc);
    m_list.Update(index, std::move(row));
    RowsChanged();
}

void ListedRoms::Remove(int index)
{
    const RomRow& row = m_list.Row(index);
    if (HoldsItsCrc(row)) m_crcs.Erase(row.crc);
    m_list.Remove(index);
    RowsChanged();
}

void ListedRoms::Clear()
{
    TakeRows();
}

std::deque<RomRow> ListedRoms::TakeRows()
{
    std::deque<RomRow> rows = m_list.TakeRows();
    m_crcs.Clear();
    m_paths.Clear();
    m_pathsInStep = true;
    m_files.Clear();
    m_filesInStep = false;
    m_diagnoses.clear();
    return rows;
}

void ListedRoms::PromoteOrphanedDuplicates(
    const std::function<RomRow(const RomRow& duplicate)>& promote)
{
    for (int i = 0; i < m_list.Count(); ++i) {
        const RomRow& row = m_list.Row(i);
        if (HoldsItsCrc(row) || m_crcs.Contains(row.crc)) continue;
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
        for (const RomRow& row : m_list.Rows())
            if (const auto listed = IdentityOfFile(row.location)) m_files.Insert(*listed);
        m_filesInStep = true;
    }
    const auto identity = IdentityOfFile(path, file);
    return identity && !m_files.Insert(*identity);
}

const RepairDiagnosis* ListedRoms::DiagnosisOf(const std::string& crc) const
{
    const auto found = m_diagnoses.find(crc);
    return found == m_diagnoses.end() ? nullptr : &found->second;
}

const RepairDiagnosis& ListedRoms::KeepDiagnosis(const std::string& crc, RepairDiagnosis diagnosis)
{
    return m_diagnoses.emplace(crc, std::move(diagnosis)).first->second;
}
