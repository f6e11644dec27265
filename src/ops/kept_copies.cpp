#include "ops/kept_copies.h"

#include <algorithm>

#include "archive/archive_listing.h"
#include "romdb/record_match.h"
#include "romdb/rom_type.h"
#include "scan/file_crc32.h"
#include "scan/rom_hashes_of_file.h"
#include "text/romsift_error.h"
#include "text/text_format.h"
#include "zip/crc32.h"
#include "zip/zip_view.h"

namespace {

// The CRC texts a plain file can be listed by: its own and, for a file in a layout, that of the
// plain rom inside; none when it cannot be read.
std::vector<std::string> ListableCrcs(const std::string& path)
{
    LayoutCrc layout;
    const std::string crc = FileCrc32(path, nullptr, nullptr, &layout);
    if (crc == kNoCrc) return {};
    if (!layout.layout) return {crc};
    return {crc, CrcText(layout.plainCrc)};
}

// How the duplicate's file is read: an archive by its kind, anything else as a plain file.
ArchiveKind KindOf(const DuplicateFile& duplicate)
{
    return duplicate.zip ? ArchiveKindOf(duplicate.path) : ArchiveKind::None;
}

// The CRC the row's file has now, read the way the scan read it; "*" when it cannot be read.
std::string CurrentCrc(const Session& session, const RomRowView& row)
{
    const std::string location(row.location);
    if (!IsArchiveRow(row)) {
        const std::vector<std::string> crcs = ListableCrcs(location);
        if (crcs.empty()) return kNoCrc;
        return std::find(crcs.begin(), crcs.end(), row.crc) != crcs.end() ? std::string(row.crc)
                                                                          : crcs.front();
    }
    try {
        return WantedEntryCrc(ListArchive(location).entries, session.currentFormat.extensionText);
    } catch (const RomsiftError&) {
        return kNoCrc;
    }
}

// Whether the file at the path is the one the stamp was taken of, unchanged but for its name.
bool SameFileAsStamped(const std::string& path, const FileStamp& stamp)
{
    // No stamp counts as a changed file, which sends WhyKeep on to reading the contents.
    const auto now = StampOfFile(path);
    return now && now->SameFileRenamed(stamp);
}

}  // namespace

KeptCopies::KeptCopies(const Session& session) : m_session(session)
{
    // emplace keeps the first row of a CRC: if rows 2 and 5 share one, Of returns row 2.
    const ListedRoms& list = session.romList;
    for (int i = 0; i < list.Count(); ++i)
        if (const RomRowView row = list.Row(i); row.icon != kKindDuplicate)
            m_byCrc.emplace(row.crc, i);
}

std::optional<RomRowView> KeptCopies::Of(std::string_view crc) const
{
    const auto found = m_byCrc.find(crc);
    if (found == m_byCrc.end()) return std::nullopt;
    return m_session.romList.Row(found->second);
}

std::optional<std::vector<std::string>> KeptCopies::HeldCrcs(const std::string& path,
                                                             ArchiveKind kind) const
{
    if (kind == ArchiveKind::None) {
        const std::vector<std::string> crcs = ListableCrcs(path);
        if (crcs.empty()) return std::nullopt;
        // The one a kept copy is listed by, as a file in a layout is listed by its plain rom.
        const auto listed = std::find_if(crcs.begin(), crcs.end(),
                                         [this](const std::string& crc) { return Of(crc); });
        return std::vector<std::string>{listed != crcs.end() ? *listed : crcs.front()};
    }
    std::vector<std::string> crcs;
    try {
        for (const ZipDirectoryEntry& entry : ListArchiveAs(path, kind).entries)
            if (!entry.name.empty() && entry.name.back() != '/') crcs.push_back(CrcText(entry.crc));
    } catch (const RomsiftError&) {
        return std::nullopt;
    }
    return crcs;
}

std::string KeptCopies::WhyNotListed(const DuplicateFile& duplicate) const
{
    if (duplicate.heldCrcs.empty()) return "no kept copy of it is listed";
    // A zip holding three CRCs, one of them without a kept row, is reported as "1 of 3".
    int alone = 0;
    for (const std::string& crc : duplicate.heldCrcs)
        if (!Of(crc)) ++alone;
    if (alone == 0) return {};
    if (!duplicate.zip) return "no kept copy of it is listed";
    return "it holds " + std::to_string(alone) + " of " +
           std::to_string(duplicate.heldCrcs.size()) +
           " file(s) found nowhere else in the list, so the zip stays";
}

std::string KeptCopies::WhyKeep(const DuplicateFile& duplicate, const std::string& setAside) const
{
    std::vector<std::string> held;
    if (duplicate.vouchedStamp && SameFileAsStamped(setAside, *duplicate.vouchedStamp)) {
        held = duplicate.heldCrcs;
    } else if (auto now = HeldCrcs(setAside, KindOf(duplicate))) {
        held = std::move(*now);
    }
    const bool sameRom = duplicate.zip ? !held.empty() : held == duplicate.heldCrcs;
    if (!sameRom) return "it has changed since the scan";
    if (const std::string why =
            WhyNotListed({duplicate.path, duplicate.crc, duplicate.zip, held, std::nullopt});
        !why.empty())
        return why;
    for (const std::string& crc : held) {
        const RomRowView kept = *Of(crc);
        if (CurrentCrc(m_session, kept) != kept.crc)
            return "the copy kept, \"" + std::string(kept.location) +
                   "\", is gone or has changed since the scan";
    }
    return WhyAnotherRom(duplicate, setAside);
}

std::string KeptCopies::WhyAnotherRom(const DuplicateFile& duplicate,
                                      const std::string& setAside) const
{
    const auto kept = Of(duplicate.crc);
    if (!kept) return {};
    const bool verify = m_session.options.verifyWithSha1;
    const WantedDigests wanted{.sha1 = verify};
    const std::string& extensions = m_session.currentFormat.extensionText;
    const std::string keptPath(kept->location);
    const auto mine =
        RomHashesOf(setAside, KindOf(duplicate), extensions, wanted, nullptr, duplicate.crc);
    const auto theirs =
        RomHashesOf(keptPath, ArchiveKindOf(keptPath), extensions, wanted, nullptr, kept->crc);
    if (!mine || !theirs)
        return FormatText("it cannot be compared with the copy kept, \"%s\"", keptPath);
    if (MaySameContent(*mine, *theirs)) return {};
    return FormatText("it is another rom than the copy kept, \"%s\": their %s differ", keptPath,
                      verify ? "sizes or SHA-1s" : "sizes");
}
