#include "ops/kept_copies.h"

#include <unordered_map>

#include "base/romsift_error.h"
#include "romdb/rom_type.h"
#include "scan/file_crc32.h"
#include "scan/zip_view.h"

namespace {

// The CRC the row's file has now, read the way the scan read it; "*" when it cannot be read.
std::string CurrentCrc(const Session& session, const RomRow& row)
{
    if (!IsZipRow(row)) return FileCrc32(row.location);
    try {
        return ZipEntryCrc(row.location, session.currentFormat.extensionText);
    } catch (const RomsiftError&) {
        return kNoCrc;
    }
}

}  // namespace

std::vector<std::string> LeaveOutChangedKeptCopies(Session& session,
                                                   const std::vector<std::string>& paths)
{
    std::unordered_map<std::string, const RomRow*> keptByCrc;
    std::unordered_map<std::string, const RomRow*> rowByPath;
    for (const RomRow& row : session.romList.Rows()) {
        if (row.icon == kKindDuplicate)
            rowByPath.emplace(row.location, &row);
        else
            keptByCrc.emplace(row.crc, &row);
    }
    // Each kept copy is read once, however many duplicates it has.
    std::unordered_map<const RomRow*, bool> keptIsIntact;
    std::vector<std::string> deletable;
    for (const std::string& path : paths) {
        const auto duplicate = rowByPath.find(path);
        const auto kept =
            duplicate == rowByPath.end() ? keptByCrc.end() : keptByCrc.find(duplicate->second->crc);
        if (kept == keptByCrc.end()) {
            session.log.LogLineFmt("   - not deleting \"%s\": no kept copy of it is listed", path);
            continue;
        }
        const RomRow& keeper = *kept->second;
        auto intact = keptIsIntact.find(&keeper);
        if (intact == keptIsIntact.end())
            intact = keptIsIntact.emplace(&keeper, CurrentCrc(session, keeper) == keeper.crc).first;
        if (intact->second)
            deletable.push_back(path);
        else
            session.log.LogLineFmt(
                "   - not deleting \"%s\": the copy kept, \"%s\", is gone or has changed since "
                "the scan",
                path, keeper.location);
    }
    return deletable;
}
