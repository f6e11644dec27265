/*
 * Tallies the session's rom list by kind and the current format's database by category, then sets
 * the two side by side as text. The report reads the database afresh each time and walks the rows
 * more than once: for the kinds, for digest results, for partly found games and for the lines on
 * unknown roms. Rows are sorted by their icon number, records by the first character of their type
 * code, so the two tallies use separate arrays with separate indexes. The text is built inside
 * ShowReportOrError, which turns a failed read into an error box. A second route returns the
 * tallies as numbers, one entry per kind, without text.
 */
#include "reports/results_summary.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "archive/archive_listing.h"
#include "platform/time_text.h"
#include "reports/found_records.h"
#include "romdb/rom_database.h"
#include "romdb/rom_type.h"
#include "text/text_case.h"

namespace {

// The database's records by category. Plain ints rather than 16-bit counters, so a list of
// more than 65,535 roms of one kind is still counted right.
enum Category {
    // The values index the tally array in ResultsReport, so they must run from 0 without gaps and
    // kCategoryCount must stay last.
    kGood,
    kHomebrew,
    kHacks,
    kTranslations,
    kBioses,
    kHeadered,
    kOverdumps,
    kBad,
    kWrongExtension,
    kCategoryCount
};

// Maps a type code's first character to its category. A blank is a code in its own right, the good
// dump, and differs from an empty code, which the caller skips before it gets here. A character
// without a category gives -1, which the caller must test for before using the result as an index.
int CategoryOfCode(char code)
{
    switch (code) {
        case ' ':
            return kGood;
        case 'D':
            return kHomebrew;
        case 'G':
        case 'H':
            return kHacks;
        case 'T':
            return kTranslations;
        case 'I':
            return kBioses;
        case 'F':
            return kHeadered;
        case 'O':
            return kOverdumps;
        case 'B':
        case 'V':
            return kBad;
        case 'E':
            return kWrongExtension;
        default:
            return -1;
    }
}

std::string Number(int value)
{
    return std::to_string(value);
}

// "Game X: 2 of 3 roms" for every game of several roms of which some, not all, are listed,
// ordered by name ignoring letter case.
std::vector<std::string> PartlyFoundGames(const Session& session, const RomDatabase& database)
{
    const FoundRecords foundRecords(session.romList, database);
    // The keys are views, so the database must outlive this map; the finished lines are copies and
    // may leave the function.
    std::map<std::string_view, std::pair<int, int>> games;  // found, all
    for (size_t i = 0; i < database.crcTable.size(); ++i) {
        const std::string_view game = database.extras.Game(i);
        if (game.empty()) continue;
        // A game met for the first time gets a pair of zeros from the map, so its records may
        // stand anywhere in the database and need not be neighbours.
        auto& [found, all] = games[game];
        ++all;
        if (foundRecords.Contains(i)) ++found;
    }
    std::vector<std::string> lines;
    // Both bounds are strict: of a game with 3 roms, 1 or 2 found make a line, while 0 or 3 do
    // not. A game with a single record can never pass.
    for (const auto& [game, counts] : games)
        if (counts.first > 0 && counts.first < counts.second)
            lines.push_back(std::string(game) + ": " + Number(counts.first) + " of " +
                            Number(counts.second) + " roms");
    // The map is in byte order, which puts capitals before small letters, hence the second sort.
    // Being stable, it leaves lines that differ in letter case alone in the map's order.
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return CompareNoCase(a, b) < 0;
    });
    return lines;
}

// Counts rows of the list rather than database records, so two rows of the same rom count twice.
struct VerifiedCounts {
    int matched = 0;
    int differed = 0;
    bool Any() const { return matched > 0 || differed > 0; }
};

VerifiedCounts CountVerified(const Session& session)
{
    VerifiedCounts counts;
    for (const RomRowView row : session.romList.Rows())
        if (const VerifiedFacts* facts = session.romList.VerifiedFactsOf(row.location)) {
            // Rows without digest facts give a null pointer and count in neither figure. The two
            // tests are independent of each other: facts that are neither verified nor a mismatch
            // add nothing.
            if (facts->verified) ++counts.matched;
            if (!facts->mismatch.empty()) ++counts.differed;
        }
    return counts;
}

}  // namespace

ReportText ResultsReport(const Session& session)
{
    const RomDatabase database = LoadRomDatabase(session.CurrentDatabasePath());
    std::array<int, kCategoryCount> d{};
    for (const std::string& code : database.typeTable) {
        // An empty code has no first character to look at, so it must be skipped before code[0] is
        // read.
        if (code.empty()) continue;
        if (const int category = CategoryOfCode(code[0]); category >= 0)
            ++d[static_cast<size_t>(category)];
    }
    // Indexed by the row's icon, which doubles as its kind. The range test below protects the
    // array; a row outside the range would still be part of the list's Count() used for the total.
    std::array<int, kKindCount> l{};
    for (const RomRowView row : session.romList.Rows())
        if (row.icon >= 0 && row.icon < kKindCount) ++l[static_cast<size_t>(row.icon)];

    std::string text;
    auto line = [&text](const std::string& piece) { AppendReportLine(text, piece); };
    const std::string& formatName = session.currentFormat.displayName;
    line(formatName + " results\r\n\r\nYou have:\r\n");
    // A kind without rows gets no line, so a zero is never printed for it. The first four lines
    // also show how many the database has; those after them give the listed number alone.
    if (l[kKindGoodDump])
        line("Commercial roms:\t" + Number(l[kKindGoodDump]) + "\tof " + Number(d[kGood]));
    if (l[kKindHomebrew])
        line("Homebrew/demos:\t" + Number(l[kKindHomebrew]) + "\tof " + Number(d[kHomebrew]));
    // Header/name hacks are counted with the hacks, as the database tally counts their code G
    // with H; so the Total's first number is the sum of its "good" and "bad" figures.
    const int hacks = l[kKindHack] + l[kKindHeaderNameHack];
    if (hacks) line("Hacks:\t\t\t" + Number(hacks) + "\tof " + Number(d[kHacks]));
    if (l[kKindTranslation])
        line("Translations:\t\t" + Number(l[kKindTranslation]) + "\tof " +
             Number(d[kTranslations]));
    if (l[kKindBios]) line("BIOSes:\t\t" + Number(l[kKindBios]));
    if (l[kKindHeadFootered]) line("Headered/footered:\t" + Number(l[kKindHeadFootered]));
    if (l[kKindOverdump]) line("Overdumps:\t\t" + Number(l[kKindOverdump]));
    // Fixable bad dumps are part of the figure, not an addition to it: 2 fixable and 3 unfixable
    // ones print as 5, with 2 fixable in brackets.
    const int fixable = l[kKindFixableBadDump];
    if (const int bad = fixable + l[kKindUnfixableBadDump])
        line("Bad dumps:\t\t" + Number(bad) + "\t(" + Number(fixable) + " fixable)");
    if (l[kKindWrongExtension]) line("Wrong extension:\t" + Number(l[kKindWrongExtension]));
    const int good =
        l[kKindGoodDump] + l[kKindHomebrew] + hacks + l[kKindTranslation] + l[kKindBios];
    const int bad = l[kKindHeadFootered] + l[kKindOverdump] + l[kKindFixableBadDump] +
                    l[kKindUnfixableBadDump] + l[kKindWrongExtension];
    // Duplicates and unknown roms are taken off because neither belongs to the good or bad sum: 10
    // rows with 1 duplicate and 2 unknown give a total of 7.
    line("Total:\t\t\t" + Number(session.romList.Count() - l[kKindDuplicate] - l[kKindUnknown]) +
         "\t(" + Number(good) + " \"good\" and " + Number(bad) + " \"bad\")");
    if (l[kKindDuplicate]) line("\r\nYou have " + Number(l[kKindDuplicate]) + " duplicate roms.");
    if (const VerifiedCounts verified = CountVerified(session); verified.Any())
        line("\r\n" + Number(verified.matched) + " roms were verified with SHA-1 (or MD5); " +
             Number(verified.differed) +
             " whose CRC matches a record but whose digest does not "
             "are unknown.");
    if (const std::vector<std::string> games = PartlyFoundGames(session, database);
        !games.empty()) {
        line("\r\nGames of several roms that you have in part:");
        for (const std::string& game : games) line(game);
    }
    // These sums come from the database tally alone and do not depend on what is listed. Records
    // whose code has no category are in neither number.
    line("\r\nThis program knows about " +
         Number(d[kGood] + d[kHomebrew] + d[kHacks] + d[kTranslations] + d[kBioses]) +
         " \"good\" roms and " +
         Number(d[kHeadered] + d[kOverdumps] + d[kBad] + d[kWrongExtension]) +
         " \"bad\" ones.\r\n\r\nTotal scan time for this format: " +
         ElapsedText(session.totalScanTimeMs));
    if (const int unknown = l[kKindUnknown]) {
        // A display name that starts with '[' selects the shorter text, without the list of
        // unknown roms. The empty test must come first, since the next one reads the first
        // character.
        if (!formatName.empty() && formatName[0] == '[') {
            line("\r\nYou have " + Number(unknown) +
                 " unknown roms... but they're for a system I'm not maintaining a list for. If you "
                 "think you can maintain the list for this format then please email me.");
        } else {
            line("\r\nYou have " + Number(unknown) +
                 " unknown roms! I would be extremely grateful if you'd email me either:\r\n"
                 "- the rom files (I would be willing to give you roms in return), or\r\n"
                 "- their details.\r\n"
                 "See section 7.1 in readme.txt for more information.\r\n"
                 "Please make sure you have the latest version, too.\r\n");
            // Getting the size may mean reading the rom, so a file that has gone since the scan
            // can end the whole report here.
            for (const RomRowView row : session.romList.Rows())
                if (row.icon == kKindUnknown) {
                    const std::string location(row.location);
                    line(std::string(row.crc) + " " + location + " " +
                         ListedRomSizeText(location, session.currentFormat.extensionText));
                }
        }
    }
    return {"Results", text};
}

std::vector<KindTally> KindTallies(const Session& session)
{
    std::vector<KindTally> tallies;
    // Entries are added in kind order, so a kind's number is also its position; both loops below
    // rely on this to reach their entry directly.
    for (int kind = 0; kind < kKindCount; ++kind) tallies.push_back({kind, 0, 0});
    // An entry whose type has no name is passed over. The icon of a named type is used as an index
    // without a range test, so it has to be a valid kind.
    for (const std::string& code : LoadRomDatabase(session.CurrentDatabasePath()).typeTable)
        if (const RomTypeInfo type = TypeOfEntry(code); !type.typeName.empty())
            ++tallies[static_cast<size_t>(type.icon)].known;
    for (const RomRowView row : session.romList.Rows())
        if (row.icon >= 0 && row.icon < kKindCount) ++tallies[static_cast<size_t>(row.icon)].listed;
    return tallies;
}

void ShowResults(const Session& session, Host& host)
{
    // The report is built inside the callback rather than before the call, so that what it throws
    // reaches ShowReportOrError.
    ShowReportOrError(host, [&] { return ResultsReport(session); });
}

void ShowResultsAfterScan(const Session& session, Host& host, ScanOutcome outcome)
{
    // An outcome other than Done shows nothing, even with the option on, since the list may then
    // cover part of the folder.
    if (outcome == ScanOutcome::Done && session.options.showResultsOnScan)
        ShowResults(session, host);
}
