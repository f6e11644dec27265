/*
 * Compares the database with the rom list and reports the records that were not found. WantedRoms
 * walks the records once, gathers the missing roms of one game into a single entry and returns the
 * entries sorted. WantedListReport turns them into captions with a suffix for the type and sorts
 * again. FoundRecords decides what counts as found, as it does for the results summary.
 */
#include "reports/wanted_list.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "app/session.h"
#include "host/host.h"
#include "reports/found_records.h"
#include "romdb/rom_database.h"
#include "text/text_case.h"

namespace {

const char kHeader[] =
    "The following roms were not found.\r\n\r\nNotes:\r\n"
    "- Bad dumps, overdumps, headered and footered roms and roms with the wrong extension have "
    "been omitted, since there is no good reason to want them - only evil reasons.\r\n"
    "- BIOSes and demos have also been omitted.\r\n"
    "- Hacks have also been omitted because they are almost all completely pointless.\r\n"
    "- If a name ends in [Translation] then... well, you can figure that out yourself.\r\n"
    "- Note that there are unreleased roms listed here, so don't be surprised if you can't find "
    "them online.\r\n"
    "- Variants ([A]/[B]) are also listed, because I can't easily exclude them. If you have one "
    "variant then there's no reason to look for the other.\r\n"
    "- If you have any headered, footered, overdumped or bad dumps, you should fix them to reduce "
    "the size of this list.\r\n";

// Returns an empty text, never null, for a good dump or a code without a suffix, so the result can
// be joined to a caption as it is. Unless the secret number is known, WantedRoms lets through just
// ' ' and 'T', and the translation suffix is then the one that can appear.
const char* SuffixOfCode(char code)
{
    switch (code) {
        case 'B':
            return " [*Bad]";
        case 'D':
            return " [*Demo]";
        case 'E':
            return " [*Wrong ext]";
        case 'F':
            return " [*Head/foot]";
        // A header/name hack is a hack to the results summary too.
        case 'G':
        case 'H':
            return " [*Hack]";
        case 'I':
            return " [*BIOS]";
        case 'O':
            return " [*Over]";
        case 'T':
            return " [Translation]";
        case 'V':
            return " [*V bad]";
        default:
            return "";
    }
}

}  // namespace

std::string WantedRom::Caption() const
{
    // Zero roms marks an entry for a single record. A game with one record has roms at 1 and so
    // still shows its counts.
    if (roms == 0) return name;
    return name + ": " + std::to_string(present) + " of " + std::to_string(roms) + " roms";
}

std::vector<WantedRom> WantedRoms(const Session& session, Host& host)
{
    host.statusText("Comparing lists...");
    // The loaded database is a temporary that lives until the other overload returns; the entries
    // hold their own copies of the names, so they may outlive it.
    return WantedRoms(session, host, LoadRomDatabase(session.CurrentDatabasePath()));
}

std::vector<WantedRom> WantedRoms(const Session& session, Host& host, const RomDatabase& database)
{
    host.progressRange(database.Count() - 1);
    std::vector<WantedRom> roms;
    // A game of several roms is one line, wherever its records stand: its place in `roms`.
    const FoundRecords found(session.romList, database);
    // Holds positions rather than pointers, since `roms` may move its entries as it grows.
    std::unordered_map<std::string_view, size_t> gameLines;
    std::unordered_map<std::string_view, int> gameRoms;
    std::unordered_map<std::string_view, int> gameMissing;
    for (int i = 0; i < database.Count(); ++i) {
        host.progressPos(i);
        const size_t at = static_cast<size_t>(i);
        const std::string_view game = database.extras.Game(at);
        // Both counts are taken before the type filter below, so they cover the whole game. With 4
        // records, 1 found and 1 of the 3 missing ones a hack, the caption says 1 of 4, while
        // `missing` holds 2 unless the secret number is known.
        if (!game.empty()) ++gameRoms[game];
        if (found.Contains(at)) continue;
        if (!game.empty()) ++gameMissing[game];
        const std::string& code = database.typeTable[at];
        if (code.empty()) continue;
        if (!session.secretNumberKnown && code[0] != ' ' && code[0] != 'T') continue;
        if (game.empty()) {
            roms.push_back({database.nameTable[at], code[0], 0, 0, {at}});
            continue;
        }
        // The current size is the position the new entry is about to get, so the push must follow
        // at once. For a game seen before, try_emplace changes nothing and returns its earlier
        // position.
        const auto [line, added] = gameLines.try_emplace(game, roms.size());
        if (added) roms.push_back({std::string(game), code[0], 0, 0, {}});
        roms[line->second].missing.push_back(at);
    }
    // This must come before the sort, which moves the entries and makes the stored positions
    // useless.
    for (const auto& [game, line] : gameLines) {
        roms[line].roms = gameRoms[game];
        roms[line].present = gameRoms[game] - gameMissing[game];
    }
    std::stable_sort(roms.begin(), roms.end(), [](const WantedRom& a, const WantedRom& b) {
        return CompareNoCase(a.name, b.name) < 0;
    });
    host.progressPos(0);
    return roms;
}

ReportText WantedListReport(const Session& session, Host& host)
{
    std::vector<std::string> lines;
    // The code of a game's entry is that of its first missing rom to pass the filter, so the
    // suffix follows that rom.
    for (const WantedRom& rom : WantedRoms(session, host))
        lines.push_back("- " + rom.Caption() + SuffixOfCode(rom.code));
    // The suffix takes part in the order, as the listing always sorted its lines.
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return CompareNoCase(a, b) < 0;
    });
    std::string text;
    auto line = [&text](const std::string& piece) { AppendReportLine(text, piece); };
    if (lines.empty()) {
        line("There are no good roms known to this program which you don't have. Congratulations!");
    } else {
        line(kHeader);
        for (const auto& rom : lines) line(rom);
        // The total is the number of lines, so a game counts once however many of its roms are
        // missing.
        line("\r\nTotal: " + std::to_string(lines.size()) +
             " roms.\r\nRemember, collecting bad roms and variants is evil!");
    }
    if (session.secretNumberKnown) line("(Secret number known)");
    return {"What-you-don't-have listing", text};
}

void ShowWantedList(const Session& session, Host& host)
{
    ShowReportOrError(host, [&] { return WantedListReport(session, host); });
}
