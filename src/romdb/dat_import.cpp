#include "romdb/dat_import.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "romdb/clrmamepro_dat.h"
#include "romdb/format_info.h"
#include "romdb/logiqx_dat.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/text_format.h"

namespace {

bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool IsXml(std::string_view content)
{
    size_t at = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < content.size() && (content[at] == ' ' || content[at] == '\t' ||
                                   content[at] == '\r' || content[at] == '\n'))
        ++at;
    // A UTF-16 byte order mark: pugixml reads that encoding too.
    if (content.compare(0, 2, "\xFF\xFE") == 0 || content.compare(0, 2, "\xFE\xFF") == 0)
        return true;
    return at < content.size() && content[at] == '<';
}

std::string_view WithoutExtension(std::string_view name)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot))
        return name;
    return name.substr(0, dot);
}

std::string ExtensionOf(std::string_view name)
{
    return LowerText(name.substr(WithoutExtension(name).size()));
}

// The catalogue name a rom's record gets: without its extension, and without a tab (which would
// start the fix data) or a line break (which would start a new record).
std::string RecordName(std::string_view romName)
{
    std::string name(WithoutExtension(romName));
    std::replace_if(name.begin(), name.end(), IsControl, ' ');
    return name;
}

}  // namespace

DatFile ParseDat(std::string_view content)
{
    return IsXml(content) ? ParseLogiqxDat(content) : ParseClrmameproDat(content);
}

std::vector<const DatRom*> DistinctRecords(const DatFile& dat)
{
    std::unordered_set<std::string> records;
    std::vector<const DatRom*> distinct;
    distinct.reserve(dat.roms.size());
    for (const DatRom& rom : dat.roms)
        if (records.insert(rom.crc + '\t' + RecordName(rom.name)).second) distinct.push_back(&rom);
    return distinct;
}

char TypeCodeFromFlags(std::string_view name)
{
    if (name.find("[BIOS]") != std::string_view::npos) return 'I';
    if (name.find("(Demo") != std::string_view::npos ||
        name.find("(Aftermarket)") != std::string_view::npos ||
        name.find("(Homebrew)") != std::string_view::npos)
        return 'D';
    if (name.find("(Hack)") != std::string_view::npos) return 'H';
    return ' ';
}

std::string MakeRomdataText(const DatFile& dat, const std::string& displayName)
{
    std::string extensionText;
    for (const auto& rom : dat.roms) {
        const std::string extension = ExtensionOf(rom.name);
        if (extension.size() < 2 || extension.find_first_of(" ,\"") != std::string::npos ||
            std::any_of(extension.begin(), extension.end(), IsControl))
            continue;
        if (!HasExtension(extensionText, extension)) extensionText += extension;
    }
    std::string text = "!" + displayName + "\r\n!" + extensionText + "\r\n";
    const std::vector<const DatRom*> records = DistinctRecords(dat);
    size_t size = text.size();
    for (const DatRom* rom : records) size += rom->crc.size() + rom->name.size() + 6;
    text.reserve(size);
    for (const DatRom* rom : records) {
        text += rom->crc;
        text += ' ';
        text += TypeCodeFromFlags(WithoutExtension(rom->name));
        text += ' ';
        text += RecordName(rom->name);
        text += "\r\n";
    }
    return text;
}

std::string DisplayNameProblem(const std::string& displayName)
{
    if (displayName.empty()) return "The format needs a name.";
    if (displayName.find('"') != std::string::npos)
        return "A format's name cannot hold a double quote.";
    if (std::any_of(displayName.begin(), displayName.end(), IsControl))
        return "A format's name cannot hold a tab or a line break.";
    return {};
}

std::string DatabaseFileName(const std::string& displayName)
{
    std::string base = displayName;
    std::replace_if(
        base.begin(), base.end(),
        [](char c) {
            return IsControl(c) ||
                   std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        },
        '_');
    return base + ".romdata";
}

std::vector<std::string> ImportReport(const DatFile& dat, const std::string& databaseFileName)
{
    const int records = static_cast<int>(DistinctRecords(dat).size());
    std::vector<std::string> lines = {
        FormatText("%d record(s) written to %s.", records, databaseFileName)};
    if (const int merged = static_cast<int>(dat.roms.size()) - records; merged > 0)
        lines.push_back(
            FormatText("%d repeated record(s) (the same CRC-32 and name) merged.", merged));
    if (dat.PassedOver() == 0) return lines;
    std::vector<std::string> reasons;
    if (dat.notDumped)
        reasons.push_back(FormatText("%d marked as not dumped (nodump)", dat.notDumped));
    if (dat.withoutCrc) reasons.push_back(FormatText("%d without a CRC", dat.withoutCrc));
    std::string passedOver = FormatText("%d rom(s) passed over: ", dat.PassedOver()) + reasons[0];
    if (reasons.size() > 1) passedOver += ", " + reasons[1];
    lines.push_back(passedOver + ".");
    return lines;
}
