#include "scan/unknown_rom_diagnosis.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "archive/archive_kind.h"
#include "platform/platform.h"
#include "romdb/record_match.h"
#include "romdb/rom_database.h"
#include "romdb/rom_layout.h"
#include "scan/layout_crc.h"
#include "text/text_case.h"
#include "zip/crc32.h"
#include "zip/zip_entry_data.h"
#include "zip/zip_view.h"

namespace {

// The CRC-32 of the part of the rom each repair would keep, taken as its bytes go by once.
class RepairCrcs final {
public:
    explicit RepairCrcs(uint64_t size)
    {
        using Cause = RepairDiagnosis::Cause;
        // A file of a copier header's size that the scan did not find to be a known rom behind
        // one: a zipped rom, which the scan does not read.
        if (const RomLayout& copier = CopierHeaderLayout(); copier.matches({}, size))
            m_kept.push_back({Cause::CopierHeader, copier.headerSize, size});
        if (size > kFooterSize) m_kept.push_back({Cause::Footer, 0, size - kFooterSize});
        if (size > 1) m_kept.push_back({Cause::Overdump, 0, std::bit_floor(size - 1)});
    }

    bool Any() const { return !m_kept.empty(); }

    // The rom's next bytes, in order.
    void Feed(const unsigned char* data, size_t count)
    {
        const uint64_t end = m_at + count;
        for (Kept& kept : m_kept) {
            // The overlap of this piece with the range, in offsets of the whole rom; subtracting
            // m_at turns it into a place in the piece. A first piece of 65536 bytes reaches a
            // range starting at 512 from data + 512 on.
            const uint64_t from = std::max(kept.begin, m_at);
            const uint64_t to = std::min(kept.end, end);
            if (from < to)
                kept.crc =
                    Crc32Update(kept.crc, data + (from - m_at), static_cast<size_t>(to - from));
        }
        // Moved on only after the loop, as each range is measured from the piece's start.
        m_at = end;
    }

    std::optional<RepairDiagnosis> Match(const RomDatabase& database) const
    {
        for (const Kept& kept : m_kept) {
            const std::string crc = CrcText(kept.crc);
            const int record = FindRecordOfSize(database, crc, kept.end - kept.begin);
            if (record >= 0)
                return RepairDiagnosis{kept.cause,
                                       crc,
                                       database.nameTable[static_cast<size_t>(record)],
                                       kept.end - kept.begin,
                                       nullptr,
                                       {}};
        }
        return std::nullopt;
    }

private:
    struct Kept {
        RepairDiagnosis::Cause cause;
        // Half-open: begin is kept, end is not.
        uint64_t begin;
        uint64_t end;
        uint32_t crc = 0;
    };
    std::vector<Kept> m_kept;
    uint64_t m_at = 0;
};

// The record of the plain rom inside a file in a layout. The copier header, told by the size
// alone, is one of the repairs RepairCrcs tries, which Fix makes by the record it gives.
std::optional<RepairDiagnosis> LayoutMatch(const LayoutCrc& found, const RomDatabase& database,
                                           uint64_t size)
{
    if (!found.layout || found.layout == &CopierHeaderLayout()) return std::nullopt;
    const std::string crc = CrcText(found.plainCrc);
    const uint64_t plainSize = PlainSize(*found.layout, size);
    const int record = FindRecordOfSize(database, crc, plainSize);
    if (record < 0) return std::nullopt;
    const size_t at = static_cast<size_t>(record);
    return RepairDiagnosis{
        RepairDiagnosis::Cause::Layout, crc, database.nameTable[at], plainSize, found.layout,
        database.typeTable[at]};
}

// Takes the plain rom's CRC of a file whose first bytes show a layout, as they go by.
class LayoutCheck final {
public:
    void Feed(const unsigned char* data, size_t count, uint64_t size)
    {
        if (m_first) {
            m_first = false;
            if (const RomLayout* layout = DetectLayout({data, count}, size))
                m_plain.emplace(*layout);
        }
        if (m_plain) m_plain->Feed(data, count);
    }
    LayoutCrc Result() { return m_plain ? m_plain->Result() : LayoutCrc{}; }

private:
    bool m_first = true;
    std::optional<PlainCrc> m_plain;
};

std::optional<RepairDiagnosis> DiagnoseZippedRom(const std::string& path,
                                                 const std::string& extensionText,
                                                 const RomDatabase& database)
{
    const auto bytes = WantedEntryData(path, extensionText, kZippedRomLimit);
    if (!bytes) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    LayoutCheck layout;
    layout.Feed(data, bytes->size(), bytes->size());
    if (auto match = LayoutMatch(layout.Result(), database, bytes->size())) return match;
    RepairCrcs crcs(bytes->size());
    crcs.Feed(data, bytes->size());
    return crcs.Match(database);
}

std::optional<RepairDiagnosis> DiagnosePlainRom(const std::string& path,
                                                const RomDatabase& database, CrcBuffer& buffer)
{
    ReadOnlyFile file;
    if (file.Open(path) != 0 || file.Size() < 0) return std::nullopt;
    const uint64_t size = static_cast<uint64_t>(file.Size());
    RepairCrcs crcs(size);
    if (!crcs.Any()) return std::nullopt;
    // A file the CRC cache knew is not read by the scan, which tells layouts as it reads.
    LayoutCheck layout;
    uint64_t total = 0;
    for (;;) {
        const int64_t got = file.Read(buffer.Data(), kCrcBufferSize);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        crcs.Feed(buffer.Data(), static_cast<size_t>(got));
        layout.Feed(buffer.Data(), static_cast<size_t>(got), size);
        total += static_cast<uint64_t>(got);
    }
    // A file that changed size meanwhile is not the file the repairs were planned for.
    if (total != size) return std::nullopt;
    if (auto match = LayoutMatch(layout.Result(), database, size)) return match;
    return crcs.Match(database);
}

}  // namespace

std::optional<RepairDiagnosis> DiagnoseUnknownRom(const std::string& path,
                                                  const std::string& extensionText,
                                                  const RomDatabase& database, CrcBuffer& buffer)
{
    // Read as identification read it: the last three characters decide.
    if (EndsWithNoCase(path, "zip")) return DiagnoseZippedRom(path, extensionText, database);
    // The rom of another archive is no file to read here; the archive's bytes are not a rom.
    if (IsArchivePath(path)) return {};
    return DiagnosePlainRom(path, database, buffer);
}

std::string DiagnosisGap(const std::string& path, const std::string& extensionText)
{
    if (!EndsWithNoCase(path, "zip")) return {};
    const auto entry = FindWantedEntry(path, extensionText);
    if (!entry) return {};
    return UnreadEntryReason(std::string_view(entry->tail).substr(entry->header), kZippedRomLimit);
}
