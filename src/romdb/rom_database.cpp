#include "romdb/rom_database.h"

#include <algorithm>

#include "app/romsift_error.h"
#include "app/text_case.h"
#include "app/text_format.h"
#include "app/text_lines.h"

namespace {

std::string Column(const std::string& line, size_t first, size_t length)
{
    return first < line.size() ? line.substr(first, length) : std::string();
}

}  // namespace

std::vector<std::string> SortedRecordLines(const std::string& content)
{
    std::vector<std::string> lines = SplitTextLines(content);
    std::erase_if(lines, [](const std::string& line) { return line.empty() || line[0] == '!'; });
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    return lines;
}

RomDatabase ParseRomDatabase(const std::string& content)
{
    RomDatabase db;
    const std::vector<std::string> lines = SortedRecordLines(content);
    const size_t count = lines.size();
    db.crcTable.reserve(count);
    db.nameTable.reserve(count);
    db.typeTable.reserve(count);
    db.fixTable.reserve(count);
    for (const auto& line : lines) {
        db.crcTable.push_back(Column(line, 0, 8));
        db.typeTable.push_back(Column(line, 9, 1));
        const std::string rest = Column(line, 11, std::string::npos);
        const size_t tab = rest.find('\t');
        db.nameTable.push_back(rest.substr(0, tab));
        db.fixTable.push_back(tab == std::string::npos ? std::string() : rest.substr(tab + 1));
    }
    return db;
}

RomDatabase LoadRomDatabase(const std::string& path)
{
    auto content = ReadWholeFile(path);
    if (!content) throw RomsiftError(FormatText("Cannot open file %s", path));
    return ParseRomDatabase(*content);
}

int RomDatabase::Find(const std::string& crc) const
{
    // The lines were sorted by their whole text, whose first eight characters are the CRC,
    // so the CRC table is already in CRC order.
    const auto found = std::lower_bound(crcTable.begin(), crcTable.end(), crc,
                                        [](const std::string& a, const std::string& b) {
                                            return CompareNoCase(a, b) < 0;
                                        });
    if (found == crcTable.end() || !EqualNoCase(*found, crc)) return -1;
    return static_cast<int>(found - crcTable.begin());
}
