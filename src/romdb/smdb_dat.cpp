/*
 * Reads a tab-separated rom list into a DatFile. IsSmdb tests only the first line, while ParseSmdb
 * goes through every line and stops with an exception at the first fault. Both split lines with
 * SplitFields and skip a UTF-8 byte order mark.
 */
#include "romdb/smdb_dat.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

constexpr size_t kFields = 5;

bool IsHex(std::string_view text, size_t digits)
{
    return text.size() == digits && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

// The line's fields, or fewer than five when it has fewer; a sixth and later are left in the last.
size_t SplitFields(std::string_view line, std::array<std::string_view, kFields>& fields)
{
    size_t count = 0;
    // Stops after four tabs, so a further tab stays in the last field, where the CRC check refuses
    // it.
    while (count + 1 < kFields) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        fields[count++] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[count++] = line;
    return count;
}

std::string_view FirstLine(std::string_view content)
{
    // Left in place, the mark's three bytes would make the first field 67 long and fail the test
    // for 64 digits.
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    return content.substr(0, content.find_first_of("\r\n"));
}

[[noreturn]] void Fail(int line, const char* what)
{
    throw RomsiftError(FormatText("line %d: %s", line, what));
}

}  // namespace

bool IsSmdb(std::string_view content)
{
    std::array<std::string_view, kFields> fields;
    return SplitFields(FirstLine(content), fields) == kFields && IsHex(fields[0], 64);
}

DatFile ParseSmdb(std::string_view content)
{
    DatFile dat;
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    std::array<std::string_view, kFields> fields;
    int lineNumber = 0;
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        // Counted before empty lines are skipped, so that a fault names the line an editor shows.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (SplitFields(line, fields) != kFields)
            Fail(lineNumber,
                 "expected five tab-separated fields: SHA-256, path, SHA-1, MD5, CRC-32");
        const auto [sha256, path, sha1, md5, crc] = fields;
        // The SHA-256 is checked but not stored in the rom.
        if (!IsHex(sha256, 64)) Fail(lineNumber, "the SHA-256 is not 64 hexadecimal digits");
        // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole path is the
        // name. "a/b.sfc" gives "b.sfc"; "a/" gives nothing and is a fault.
        const std::string_view fileName = path.substr(path.find_last_of("/\\") + 1);
        if (fileName.empty()) Fail(lineNumber, "the path names no file");
        DatRom rom;
        rom.name = fileName;
        ReadRomHashField("sha1", sha1, rom.hashes);
        ReadRomHashField("md5", md5, rom.hashes);
        if (crc.empty()) {
            KeepRomWithoutCrc(dat, std::move(rom));
            continue;
        }
        if (!IsDatCrc(crc)) Fail(lineNumber, "crc is not eight hexadecimal digits");
        rom.crc = UpperText(crc);
        dat.roms.push_back(std::move(rom));
    }
    return dat;
}
