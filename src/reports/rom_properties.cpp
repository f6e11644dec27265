#include "reports/rom_properties.h"

#include <unordered_map>

#include "app/session.h"
#include "base/host.h"
#include "base/romsift_error.h"
#include "base/text_case.h"
#include "base/text_format.h"
#include "base/text_lines.h"
#include "romdb/rom_type.h"
#include "scan/zip_view.h"

namespace {

constexpr int kAskAbove = 50;

// Each raw line of the database file, comments and header included, keyed by its first eight
// characters (upper-cased, as CRC texts are compared without regard to case): the text after
// the first tab from column 12 on, or empty. The first line of a key wins.
std::unordered_map<std::string, std::string> LoadNotes(const std::string& databasePath)
{
    const auto content = ReadWholeFile(databasePath);
    if (!content) throw RomsiftError(FormatText("Cannot open file %s", databasePath));
    std::unordered_map<std::string, std::string> notes;
    for (const std::string& line : SplitTextLines(*content)) {
        const size_t tab = line.size() > 11 ? line.find('\t', 11) : std::string::npos;
        notes.emplace(UpperText(line.substr(0, 8)),
                      tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return notes;
}

const char* NotesLabel(int kind)
{
    switch (kind) {
        case kKindGoodDump:
        case kKindUnfixableBadDump:
            return "Notes:\t\t";
        case kKindHomebrew:
            return "Author/notes:\t";
        case kKindHack:
            return "Hack of:\t";
        case kKindTranslation:
            return "Translation by:\t";
        default:
            return nullptr;
    }
}

int SelectedCount(const Session& session)
{
    int count = 0;
    for (const RomRow& row : session.romList.Rows()) count += row.selected ? 1 : 0;
    return count;
}

}  // namespace

ReportText PropertiesReport(const Session& session, Host& host)
{
    host.statusText("Getting information on files...");
    const auto notes = LoadNotes(session.CurrentDatabasePath());
    host.progressRange(SelectedCount(session));
    const std::string& extensions = session.currentFormat.extensionText;
    std::string text;
    auto line = [&text](const std::string& piece) { AppendReportLine(text, piece); };
    int done = 0;
    for (const RomRow& row : session.romList.Rows()) {
        if (!row.selected) continue;
        line("Filename:\t" + row.location);
        if (IsZipRow(row)) line("Contains:\t" + ZipEntryName(row.location, extensions));
        line("Size of file:\t" + RomSizeText(row.location, extensions) + " bytes");
        line("CRC32:\t\t" + row.crc);
        line("Type:\t\t" + row.type);
        line("Name:\t\t" + row.name);
        if (const char* label = NotesLabel(row.icon)) {
            const auto found = notes.find(UpperText(row.crc));
            if (found != notes.end() && !found->second.empty()) line(label + found->second);
        }
        line("\r\n------------------------------------\r\n");
        host.progressPos(++done);
    }
    host.progressPos(0);
    host.statusText("");
    return {"Rom properties", text};
}

void ShowProperties(const Session& session, Host& host)
{
    if (SelectedCount(session) > kAskAbove &&
        host.messageBox(
            "You have selected more than 50 roms to view the properties of.\rThis may "
            "take a long time to process and, if you have selected\ra very large "
            "number of roms, may crash the program.\r\rAre you sure you want to proceed?",
            "Warning", Host::Icon::Warning, Host::Buttons::YesNo) != Host::Answer::Yes)
        return;
    ShowReportOrError(host, [&] { return PropertiesReport(session, host); });
}
