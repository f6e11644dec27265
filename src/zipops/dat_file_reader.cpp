/*
 * Turns a path into a parsed DAT, whether the file is the DAT itself or a zip around it, and lists
 * the DATs of a zip so that a caller can name one. Both ways in go by the first bytes, not the
 * file's extension. A zip is opened again by its path through ZipReader, its DATs are picked by
 * extension, and the chosen one is unpacked into memory for the same ParseDat that takes a plain
 * file.
 */
#include "zipops/dat_file_reader.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/file_content.h"
#include "platform/platform.h"
#include "romdb/dat_import.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"
#include "zipops/zip_reader.h"

namespace {

// A local header or, for a zip of nothing, the end of the central directory; no DAT of either
// kind begins so.
bool IsZip(std::string_view content)
{
    return content.starts_with("PK\x03\x04") || content.starts_with("PK\x05\x06");
}

bool IsDatName(std::string_view name)
{
    return EndsWithNoCase(name, ".dat") || EndsWithNoCase(name, ".xml");
}

std::string NameList(const std::vector<const ZipEntryInfo*>& entries)
{
    std::string names;
    for (const ZipEntryInfo* entry : entries) names += (names.empty() ? "" : ", ") + entry->name;
    return names;
}

void RequireOpen(const ZipReader& reader)
{
    if (!reader.IsOpen())
        throw RomsiftError(FormatText("the zip cannot be read: %s", reader.OpenError()));
}

// The pointers lead into the reader's own list of entries, so the reader must outlive them.
std::vector<const ZipEntryInfo*> DatEntries(const ZipReader& reader)
{
    std::vector<const ZipEntryInfo*> dats;
    for (const ZipEntryInfo& entry : reader.Entries())
        if (!entry.folder && IsDatName(entry.name)) dats.push_back(&entry);
    return dats;
}

DatFile ParseZippedDat(const std::string& path, const std::string& entryName)
{
    ZipReader reader(path);
    RequireOpen(reader);
    const std::vector<const ZipEntryInfo*> dats = DatEntries(reader);
    if (dats.empty()) throw RomsiftError("the zip holds no DAT file (.dat or .xml)");
    const ZipEntryInfo* chosen = dats.front();
    // A name must match exactly, case included, and is looked for among the DATs only, so naming a
    // readme.txt the zip does hold still throws. Without a name a single DAT is taken, while two
    // are refused and listed, as in "a.dat, b.dat".
    if (!entryName.empty()) {
        const auto named = std::find_if(dats.begin(), dats.end(), [&](const ZipEntryInfo* entry) {
            return entry->name == entryName;
        });
        if (named == dats.end())
            throw RomsiftError(FormatText("the zip holds no DAT named %s", entryName));
        chosen = *named;
    } else if (dats.size() > 1) {
        throw RomsiftError(FormatText("the zip holds %d DAT files: %s",
                                      static_cast<int>(dats.size()), NameList(dats)));
    }

    const ZipEntryInfo& entry = *chosen;
    std::string content;
    // The pieces are gathered into one string, parsed only once the status is Ok: a damaged entry
    // may already have delivered part of its data.
    const EntryReadResult read = reader.ReadEntry(entry, [&content](const char* data, size_t size) {
        content.append(data, size);
        return true;
    });
    if (read.status == EntryReadResult::Status::CrcError)
        throw RomsiftError(FormatText("%s: CRC error in the zip", entry.name));
    if (read.status != EntryReadResult::Status::Ok)
        throw RomsiftError(FormatText("%s: %s", entry.name, read.error));
    try {
        return ParseDat(content);
    } catch (const RomsiftError& error) {
        throw RomsiftError(FormatText("%s: %s", entry.name, error.what()));
    }
}

DatFile ParseDatOrZip(const std::string& path, const std::string& entry)
{
    const auto content = FileContent::Read(path);
    if (!content) throw RomsiftError(FormatText("Cannot open file %s", path));
    if (IsZip(content->View())) return ParseZippedDat(path, entry);
    return ParseDat(content->View());
}

}  // namespace

std::vector<std::string> DatsInZip(const std::string& path)
{
    // The head tells a zip; a plain DAT of tens of megabytes is not read for that.
    ReadOnlyFile file;
    char head[4] = {};
    // A failed open becomes -1 to share the message of a failed read. Fewer than four bytes is no
    // failure: the view is cut to what was read, so an empty file gives an empty list.
    const int64_t got = file.Open(path) == 0 ? file.ReadAt(head, sizeof head, 0) : -1;
    if (got < 0) throw RomsiftError(FormatText("Cannot open file %s", path));
    if (!IsZip(std::string_view(head, static_cast<size_t>(got)))) return {};
    const ZipReader reader(path);
    RequireOpen(reader);
    std::vector<std::string> names;
    for (const ZipEntryInfo* entry : DatEntries(reader)) names.push_back(entry->name);
    return names;
}

DatFile ReadDatFile(const std::string& path, const std::string& entry)
{
    DatFile dat = ParseDatOrZip(path, entry);
    // A database without a record would replace a format's file and leave nothing to find.
    if (dat.roms.empty()) throw RomsiftError("no rom in this DAT has a CRC-32, SHA-1 or MD5");
    return dat;
}
