#include "romdb/rom_database.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/text_lines.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

std::string_view Column(std::string_view line, size_t first, size_t length)
{
    return first < line.size() ? line.substr(first, length) : std::string_view();
}

// The value of a CRC written as eight hexadecimal digits, in either letter case.
std::optional<uint32_t> HexCrcValue(std::string_view text)
{
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    if (text.size() != 8 || std::from_chars(text.data(), end, value, 16).ptr != end)
        return std::nullopt;
    return value;
}

// The record lines sorted as texts, letter case aside. Lines that all begin with a CRC in
// hexadecimal sort in that order by the CRC's number first, which spares most of the comparisons
// of text: the tables are loaded at every start.
void SortRecordLines(std::vector<std::string_view>& lines)
{
    const auto byText = [](std::string_view a, std::string_view b) {
        return CompareNoCase(a, b) < 0;
    };
    std::vector<std::pair<uint32_t, std::string_view>> keyed;
    keyed.reserve(lines.size());
    for (const std::string_view line : lines) {
        const auto crc = HexCrcValue(Column(line, 0, 8));
        if (!crc) {
            std::stable_sort(lines.begin(), lines.end(), byText);
            return;
        }
        keyed.emplace_back(*crc, line);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : byText(a.second, b.second);
    });
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = keyed[i].second;
}

// Views into the content, so that only the tables' own entries are allocated: a work loads
// the tables at its start, and a large database should cost it little.
std::vector<std::string_view> RecordLineViews(std::string_view content)
{
    std::vector<std::string_view> lines = SplitTextLineViews(content);
    std::erase_if(lines, [](std::string_view line) { return line.empty() || line[0] == '!'; });
    // Records known by a digest alone go last, in file order, out of the CRCs' order.
    const auto hashOnly = std::stable_partition(
        lines.begin(), lines.end(),
        [](std::string_view line) { return !line.starts_with(kHashOnlyCrc); });
    std::vector<std::string_view> keyed(lines.begin(), hashOnly);
    SortRecordLines(keyed);
    std::copy(keyed.begin(), keyed.end(), lines.begin());
    return lines;
}

// The line that follows the record line in the content, when it holds the record's extras: an
// extras line belongs to the record line right before it, which the sort has moved.
std::string_view ExtrasLineAfter(std::string_view content, std::string_view line)
{
    size_t at = static_cast<size_t>(line.data() - content.data()) + line.size();
    if (at < content.size() && content[at] == '\r') ++at;
    if (at < content.size() && content[at] == '\n') ++at;
    if (at >= content.size() || content[at] != '!') return {};
    size_t end = at;
    while (end < content.size() && content[end] != '\r' && content[end] != '\n') ++end;
    const std::string_view next = content.substr(at, end - at);
    return IsRecordExtrasLine(next) ? next : std::string_view();
}

// A record known by a digest alone is found by its SHA-1 where it has one, else by its MD5.
void IndexHashOnlyRecords(RomDatabase& db)
{
    for (size_t at = db.crcRecords; at < db.crcTable.size(); ++at) {
        if (const auto sha1 = db.extras.Sha1(at))
            db.sha1Index.emplace_back(*sha1, static_cast<uint32_t>(at));
        else if (const auto md5 = db.extras.Md5(at))
            db.md5Index.emplace_back(*md5, static_cast<uint32_t>(at));
    }
    // The first record of a digest is the one found, as for a CRC.
    std::stable_sort(db.sha1Index.begin(), db.sha1Index.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(db.md5Index.begin(), db.md5Index.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace

std::vector<std::string> SortedRecordLines(const std::string& content)
{
    const auto lines = RecordLineViews(content);
    return {lines.begin(), lines.end()};
}

RomDatabase ParseRomDatabase(const std::string& content)
{
    RomDatabase db;
    const std::vector<std::string_view> lines = RecordLineViews(content);
    const size_t count = lines.size();
    db.crcTable.reserve(count);
    db.nameTable.reserve(count);
    db.typeTable.reserve(count);
    db.fixTable.reserve(count);
    bool allHex = true;
    for (const std::string_view line : lines) {
        db.crcTable.emplace_back(Column(line, 0, 8));
        const bool byCrc = db.crcTable.back() != kHashOnlyCrc;
        if (byCrc) ++db.crcRecords;
        if (allHex && byCrc) {
            const auto value = HexCrcValue(db.crcTable.back());
            if (value) db.crcValues.push_back(*value);
            allHex = value.has_value();
        }
        db.typeTable.emplace_back(Column(line, 9, 1));
        const std::string_view rest = Column(line, 11, std::string_view::npos);
        const size_t tab = rest.find('\t');
        db.nameTable.emplace_back(rest.substr(0, tab));
        db.fixTable.emplace_back(tab == std::string_view::npos ? std::string_view()
                                                               : rest.substr(tab + 1));
        if (const std::string_view extras = ExtrasLineAfter(content, line); !extras.empty())
            db.extras.Set(db.crcTable.size() - 1, count, ParseRecordExtrasLine(extras));
    }
    db.extras.Finish();
    IndexHashOnlyRecords(db);
    // The lines are sorted as texts, letter case aside, which for hexadecimal digits is their
    // numbers' order.
    if (!allHex || !std::is_sorted(db.crcValues.begin(), db.crcValues.end())) db.crcValues.clear();
    return db;
}

RomDatabase LoadRomDatabase(const std::string& path, const std::string& moreRecords)
{
    auto content = ReadWholeFile(path);
    if (!content) throw RomsiftError(FormatText("Cannot open file %s", path));
    // A file that is not text (an image, an archive, a file system's hole) would be read as
    // records of nonsense: it is refused where its first NUL byte stands.
    if (const size_t nul = content->find('\0'); nul != std::string::npos)
        throw RomsiftError(FormatText("%s: line %d: not text", path, LineOfOffset(*content, nul)));
    // The file's last line may lack its line end.
    if (!moreRecords.empty()) *content += "\r\n" + moreRecords;
    return ParseRomDatabase(*content);
}

int RomDatabase::Find(const std::string& crc) const
{
    if (crcRecords > 0 && crcValues.size() == crcRecords) {
        const auto value = HexCrcValue(crc);
        if (!value) return -1;
        const auto found = std::lower_bound(crcValues.begin(), crcValues.end(), *value);
        if (found == crcValues.end() || *found != *value) return -1;
        return static_cast<int>(found - crcValues.begin());
    }
    // The lines were sorted by their whole text, whose first eight characters are the CRC,
    // so the CRC table is already in CRC order.
    const auto end = crcTable.begin() + static_cast<ptrdiff_t>(crcRecords);
    const auto found = std::lower_bound(
        crcTable.begin(), end, crc,
        [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    if (found == end || !EqualNoCase(*found, crc)) return -1;
    return static_cast<int>(found - crcTable.begin());
}

int RomDatabase::FindByDigest(const RomHashes& file) const
{
    const auto find = [](const auto& index, const auto& digest) {
        const auto found =
            std::lower_bound(index.begin(), index.end(), digest,
                             [](const auto& a, const auto& b) { return a.first < b; });
        return found != index.end() && found->first == digest ? static_cast<int>(found->second)
                                                              : -1;
    };
    if (file.sha1)
        if (const int found = find(sha1Index, *file.sha1); found >= 0) return found;
    if (file.md5) return find(md5Index, *file.md5);
    return -1;
}
