/*
 * Runs whole folder scans against temporary folders and checks what they leave behind: rows, log
 * lines, status texts, message boxes and the outcome returned. A test fills the folder through
 * ScanFixture, sets session options or a hook on the fake host, then calls ScanSelectedFolder,
 * which works on the session and host that the fixture owns. Because both keep their state between
 * calls, a second scan in the same test builds on the first, and the order of the calls matters.
 * Stops and errors are brought about through the host's pump and file callbacks, which run in the
 * middle of a scan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <system_error>

#include "app/choose_format.h"
#include "app/clear_lists.h"
#include "platform/text_lines.h"
#include "romdb/dat_import.h"
#include "romdb/rom_type.h"
#include "scan/scan_selected_folder.h"
#include "support/dat_files.h"
#include "support/database_text.h"
#include "support/scan_fixture.h"
#include "support/tail_reads.h"
#include "support/zip_bytes.h"

namespace {

// Group 1 is the number of roms this scan found and group 2 the number now listed. The time and
// the rate are matched by shape alone, since they differ from run to run.
const std::regex kSummary(
    R"(Scan complete in \d+\.\d{3}s; (\d+) rom\(s\) found \(\d+\.\d\d per second\) \((\d+) total\)\.)");

// The found and total counts of a summary line.
std::pair<int, int> SummaryCounts(const std::string& summary)
{
    std::smatch match;
    // The whole line must match, not a part of it. On a mismatch the helper records a failure and
    // returns {-1, -1}, a pair the pattern cannot yield, so the caller's comparison fails too.
    if (!std::regex_match(summary, match, kSummary)) {
        ADD_FAILURE() << "not a summary line: " << summary;
        return {-1, -1};
    }
    return {std::stoi(match[1]), std::stoi(match[2])};
}

// Takes its own copy, so the caller's vector keeps its order. Comparing two sorted lists ignores
// order but still notices a missing, extra or repeated entry.
std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace

// A collection made from a real DAT: plain roms, one-rom zips, copies in a subfolder, files the
// DAT does not know and a hidden subfolder.
TEST(ScanCorpus, RealDatCollectionIsNamedClassifiedAndScannedOnce)
{
    READ_SHARED_DAT(datText, "Sega - Master System - Mark III.dat");
    const DatFile dat = ParseDat(*datText);
    // A CRC shared by two DAT entries would leave the expected name open, so the uses are counted
    // first and such roms are passed over below.
    std::map<std::string, int> crcUses;
    for (const auto& rom : dat.roms) ++crcUses[rom.crc];
    // Roms of both kinds the DAT yields, each with a CRC no other rom shares.
    std::vector<DatRom> good, demo;
    for (const auto& rom : dat.roms) {
        if (crcUses[rom.crc] != 1) continue;
        // Everything whose code is not 'D' goes to good, so the type of those roms is worked out
        // again from their flags when the rows are checked.
        auto& kind = TypeCodeFromFlags(rom.name) == 'D' ? demo : good;
        // The first four of each kind in DAT order are kept, which makes the choice the same on
        // every run with the same DAT.
        if (kind.size() < 4) kind.push_back(rom);
    }
    // Indexes up to 3 are used below in both lists, so a DAT with too few fitting roms must end
    // the test here.
    ASSERT_EQ(good.size(), 4u);
    ASSERT_EQ(demo.size(), 4u);

    ScanFixture f(MakeRomdataText(dat, "Master System"), "Master System", ".sms");
    // Builds stand-alone content with the size and CRC that the DAT gives, reading the CRC text as
    // hexadecimal. The DAT entry must have a size, as it is dereferenced unchecked.
    auto bytesOf = [](const DatRom& rom) {
        return SizedBytesWithCrc(static_cast<uint32_t>(std::stoul(rom.crc, nullptr, 16)),
                                 static_cast<size_t>(*rom.hashes.size), rom.name);
    };
    const std::vector<DatRom> plain = {good[0], good[1], demo[0]};
    const std::vector<DatRom> zipped = {good[2], demo[1]};
    for (const auto& rom : plain) f.Rom(rom.name, bytesOf(rom));
    // The last four characters, the extension, give way to ".zip", while the rom inside keeps its
    // full DAT name. A rom "X.sms" is thus listed at "X.zip".
    for (const auto& rom : zipped)
        f.Rom(rom.name.substr(0, rom.name.size() - 4) + ".zip",
              MakeZipBytes({{rom.name, bytesOf(rom)}}));
    // The DAT does not know this content. The same bytes return below as "copies/Mystery
    // again.SMS", which checks that unknown roms are matched as duplicates too and that the
    // extension's case does not matter.
    f.Rom("Mystery.sms", "not a rom anyone dumped");
    f.Rom("notes.txt", "not collected at all");
    f.Rom("copies/copy of " + good[0].name, bytesOf(good[0]));
    f.Rom("copies/again.zip", MakeZipBytes({{"x.sms", bytesOf(demo[1])}}));
    f.Rom("copies/Mystery again.SMS", "not a rom anyone dumped");
    // These two roms are put nowhere else, so a scan that entered the hidden folder or the one
    // below it would show up as extra rows.
    f.Rom(".hidden/" + good[3].name, bytesOf(good[3]));
    f.Rom(".hidden/deeper/" + demo[3].name, bytesOf(demo[3]));
    f.session.options.includeSubfolders = true;

    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);

    // Where DAT entries share a CRC the last one wins, which does no harm here because the known
    // roms in the collection were picked for their unique CRCs.
    std::map<std::string, DatRom> byCrc;
    for (const auto& rom : dat.roms) byCrc[rom.crc] = rom;
    // Nine locations are expected: three plain roms, two zips, the unknown rom and three files in
    // copies/. The summary counts further down rest on the same sum.
    std::vector<std::string> expected, actual;
    for (const auto& rom : plain) expected.push_back(rom.name);
    for (const auto& rom : zipped)
        expected.push_back(rom.name.substr(0, rom.name.size() - 4) + ".zip");
    expected.push_back("Mystery.sms");
    for (const char* copy : {"copies/again.zip", "copies/Mystery again.SMS"})
        expected.push_back(copy);
    expected.push_back("copies/copy of " + good[0].name);
    EXPECT_EQ(Sorted(f.RowLocations()), Sorted(expected)) << "the hidden subfolder is left out";

    // Filled while the rows are walked in list order, so a duplicate listed ahead of its original
    // finds no entry and fails. The presence of the key is what is tested, not the row number.
    std::map<std::string, int> firstRowOfCrc;
    const ListedRoms& rows = f.session.romList;
    for (int i = 0; i < rows.Count(); ++i) {
        const RomRow row = rows.Row(i).ToRow();
        SCOPED_TRACE(row.location);
        const bool inCopies = row.location.find("/copies/") != std::string::npos;
        const auto known = byCrc.find(row.crc);
        // Each file in copies/ repeats the content of one in the root folder, so whether the DAT
        // knows it or not, its row must be a duplicate.
        if (inCopies) {
            EXPECT_EQ(row.icon, kKindDuplicate);
            EXPECT_EQ(row.type, "Duplicate");
            ASSERT_TRUE(firstRowOfCrc.count(row.crc)) << "a duplicate comes after its first copy";
        } else if (known == byCrc.end()) {
            EXPECT_EQ(row.name, "Unknown rom");
            EXPECT_EQ(row.type, "Unknown");
            EXPECT_EQ(row.icon, kKindUnknown);
            firstRowOfCrc[row.crc] = i;
        } else {
            const RomTypeInfo kind = TypeOfCode(TypeCodeFromFlags(known->second.name));
            EXPECT_EQ(row.type, kind.typeName);
            EXPECT_EQ(row.icon, kind.icon);
            firstRowOfCrc[row.crc] = i;
        }
        // Checked apart from the type because it holds for duplicates as well: a copy takes the
        // DAT name without its extension, whatever its own file is called, and a copy of an
        // unknown rom stays "Unknown rom".
        if (known != byCrc.end()) {
            const std::string& datName = known->second.name;
            EXPECT_EQ(row.name, datName.substr(0, datName.size() - 4));
        } else {
            EXPECT_EQ(row.name, "Unknown rom");
        }
    }
    EXPECT_EQ(SummaryCounts(f.host.statuses.back()), std::make_pair(9, 9));

    // A second scan of an unchanged folder must add nothing: 0 found, and still 9 in total.
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    EXPECT_EQ(SummaryCounts(f.host.statuses.back()), std::make_pair(0, 9));
    EXPECT_EQ(f.session.romList.Count(), 9);
}

TEST(Scan, FilesReachIdentificationZipsFirstThenByExtension)
{
    ScanFixture f(kTestFormatDatabase);
    // The files are created in the reverse of the expected order, and "b.AAA" has its extension in
    // capitals to show that it falls in the .aaa group.
    f.Rom("c.bbb", BytesWithCrc(0x33333333));
    f.Rom("b.AAA", BytesWithCrc(0x22222222));
    f.Rom("a.zip", MakeZipBytes({{"in.aaa", BytesWithCrc(0x11111111)}}));
    f.Rom("skip.txt", "x");
    // Folders whose names end like a zip or a rom must not be taken for files.
    std::filesystem::create_directories(f.roms.Path() + "folder.zip");
    std::filesystem::create_directories(f.roms.Path() + "folder.aaa");
    f.Rom("sub/d.aaa", BytesWithCrc(0x11111111, "d"));
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    EXPECT_EQ(f.RowLocations(), (std::vector<std::string>{"a.zip", "b.AAA", "c.bbb"}))
        << "subfolders are off: only the folder's own files";
}

TEST(Scan, ReadsTwoHundredBytesOfEachSimpleZip)
{
    ScanFixture f(kTestFormatDatabase);
    // Every zip holds a rom with a CRC of its own and is given 50000 bytes of filler, so a scan
    // that read more than the tail would be plain to see in the sizes.
    for (int i = 0; i < 20; ++i)
        f.Rom("z" + std::to_string(i) + ".zip",
              MakeZipBytes({{"rom" + std::to_string(i) + ".aaa",
                             BytesWithCrc(0x40000000u + i, std::string(50000, 'r'))}}));
    // Telling why each of these unknown roms is unknown would read them again.
    f.session.options.diagnoseUnknownRoms = false;
    // Made after the files are written and just before the scan, so the reads compared below are
    // those of the scan.
    TailReads reads;
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    EXPECT_EQ(f.session.romList.Count(), 20);
    // The vector is twenty entries of 200, so both a larger read and a second read of one zip
    // break the match.
    EXPECT_EQ(reads.sizes, std::vector<uint64_t>(20, 200));
}

TEST(Scan, StatusTextsLogLinesAndSummary)
{
    ScanFixture f(kTestFormatDatabase);
    f.Rom("a.aaa", BytesWithCrc(0x11111111));
    f.Rom("sub/b.aaa", BytesWithCrc(0x11111111, "b"));
    f.session.options.includeSubfolders = true;
    // Passing the folder without its final separator shows which texts use it as given and which
    // use the completed path: the first log line quotes root, while the status texts and the " -
    // scanning" lines end in a separator.
    const std::string root = f.roms.Path().substr(0, f.roms.Path().size() - 1);  // no separator
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, root), ScanOutcome::Done);

    // The count goes up by one per folder listed, here the root and sub/, before the first
    // "Scanning" text appears.
    EXPECT_EQ(f.host.statusTexts,
              (std::vector<std::string>{
                  "Building list of folders to scan...", "Building list of folders to scan (1)...",
                  "Building list of folders to scan (2)...", "Scanning " + f.roms.Path() + "...",
                  "Scanning " + f.roms.Path() + "sub/..."}));
    ASSERT_EQ(f.host.statuses.size(), 1u);
    // The two files share a CRC, so the second is a duplicate, yet it counts as found and gets a
    // row.
    EXPECT_EQ(SummaryCounts(f.host.statuses[0]), std::make_pair(2, 2));
    const auto& log = f.session.log.Lines();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0],
              "Scanning for \"Test format\" roms in \"" + root + "\" (including subfolders: True)");
    EXPECT_EQ(log[1], " - building folder list");
    EXPECT_EQ(log[2], " - scanning \"" + f.roms.Path() + "\"");
    EXPECT_EQ(log[3], " - scanning \"" + f.roms.Path() + "sub/\"");
    // The log gives the time in whole milliseconds and the total alone, unlike the status line,
    // which has seconds and a rate.
    EXPECT_TRUE(
        std::regex_match(log[4], std::regex(R"(Scan complete in \d+ms\. Total rom count: 2)")))
        << log[4];
    // The host is told twice, busy at the start and idle at the end. The scanning flag is set in
    // both, so the idle flag is what tells them apart.
    ASSERT_EQ(f.host.busyStates.size(), 2u);
    EXPECT_FALSE(f.host.busyStates[0].idle);
    EXPECT_TRUE(f.host.busyStates[0].scanning);
    EXPECT_TRUE(f.host.busyStates[1].idle);
    EXPECT_TRUE(f.host.busyStates[1].scanning);
    EXPECT_EQ(f.host.buttonUpdates, 1);
    EXPECT_EQ(f.host.asterisks, 1) << "Beep is the default after-scan signal";
    EXPECT_TRUE(f.host.boxes.empty());
}

// Two threads list the folders; every folder is still found, and counted once, in turn.
TEST(Scan, EveryFolderOfAWideTreeIsListedAndCountedInTurn)
{
    ScanFixture f(kTestFormatDatabase);
    // Three folders with six subfolders each make 18 files, one per innermost folder. With the
    // root the folders number 1 + 3 + 18 = 22, the last count expected below.
    for (const char* top : {"a", "b", "c"})
        for (int sub = 0; sub < 6; ++sub)
            f.Rom(std::string(top) + "/" + std::to_string(sub) + "/x.aaa",
                  BytesWithCrc(0x11111111, std::string(top) + std::to_string(sub)));
    f.session.options.includeSubfolders = true;
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);

    std::vector<std::string> counts;
    // The opening bracket in the prefix leaves out the first status text, which has no count.
    for (const std::string& text : f.host.statusTexts)
        if (text.rfind("Building list of folders to scan (", 0) == 0) counts.push_back(text);
    std::vector<std::string> expected;
    for (int read = 1; read <= 22; ++read)
        expected.push_back("Building list of folders to scan (" + std::to_string(read) + ")...");
    // Compared unsorted, so a count that is skipped, repeated or shown out of turn fails even when
    // the total is right.
    EXPECT_EQ(counts, expected);
    // The files share one CRC, but duplicates are listed too, so there is a row for each of the
    // 18.
    EXPECT_EQ(f.session.romList.Count(), 18);
}

TEST(Scan, AfterScanSignalFollowsTheOptions)
{
    ScanFixture f(kTestFormatDatabase);
    f.Rom("a.aaa", BytesWithCrc(0x11111111));
    // The beep is on by default and has to be turned off here, or the asterisk count would not
    // stay at 0.
    f.session.options.beepOnScan = false;
    f.session.options.messageBoxOnScan = true;
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    EXPECT_EQ(f.host.asterisks, 0);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].text, "Scan complete");
    EXPECT_EQ(f.host.boxes[0].caption, "Information");
    EXPECT_EQ(f.host.boxes[0].icon, Host::Icon::Information);
    // The box comes after the summary and the completion log line.
    EXPECT_EQ(f.host.boxes[0].logLines, f.session.log.Lines().size());
    const auto box = std::find(f.host.calls.begin(), f.host.calls.end(),
                               "messageBox: Information: Scan complete");
    // If no summary was shown, the search gives the end of the calls, which cannot come before the
    // box, so the comparison fails in that case as well.
    const auto summary =
        std::find_if(f.host.calls.begin(), f.host.calls.end(),
                     [](const std::string& call) { return call.rfind("showStatus:", 0) == 0; });
    EXPECT_LT(summary, box);

    // With both signals off a scan ends silently. The one box still counted is from the first
    // scan.
    f.session.options.messageBoxOnScan = false;
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    EXPECT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.asterisks, 0);
}

TEST(Scan, StopAfterTheNthFileEndsBeforeTheNextWithSummaryAndNoSignal)
{
    ScanFixture f(kTestFormatDatabase);
    for (int i = 0; i < 5; ++i)
        f.Rom("r" + std::to_string(i) + ".aaa", "content " + std::to_string(i));
    // Switched on so that the empty box list below proves that a stopped scan gives no signal,
    // rather than that none was asked for.
    f.session.options.messageBoxOnScan = true;
    f.host.StopAfterFiles(3);
    EXPECT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Stopped);
    // Three of the five files were handed over before the stop, and their rows stay in the list.
    // The summary reports the same three.
    EXPECT_EQ(f.session.romList.Count(), 3);
    EXPECT_EQ(f.host.filesHandedOver, 3);
    ASSERT_EQ(f.host.statuses.size(), 1u);
    EXPECT_EQ(SummaryCounts(f.host.statuses[0]), std::make_pair(3, 3));
    EXPECT_EQ(f.host.asterisks, 0);
    EXPECT_TRUE(f.host.boxes.empty());
    EXPECT_TRUE(f.host.busyStates.back().idle);
}

TEST(Scan, StopWhileListingFoldersEndsBeforeAnyIdentification)
{
    ScanFixture f(kTestFormatDatabase);
    f.Rom("a.aaa", BytesWithCrc(0x11111111));
    f.Rom("sub/b.aaa", BytesWithCrc(0x22222222));
    f.Rom("sub/deeper/c.aaa", BytesWithCrc(0x33333333));
    f.session.options.includeSubfolders = true;
    f.session.options.messageBoxOnScan = true;
    f.host.StopAtPump(1);  // once the root is listed, which found sub/ but not sub/deeper/
    EXPECT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Stopped);
    EXPECT_EQ(f.session.romList.Count(), 0);
    EXPECT_TRUE(f.host.progressRanges.empty()) << "no file was handed to identification";
    // The completion steps run for a stopped scan too, so there is a summary, with 0 found and 0
    // listed, and the host goes back to idle.
    ASSERT_EQ(f.host.statuses.size(), 1u);
    EXPECT_EQ(SummaryCounts(f.host.statuses[0]), std::make_pair(0, 0));
    EXPECT_TRUE(f.host.busyStates.back().idle);
    EXPECT_TRUE(f.host.boxes.empty()) << "no after-scan signal";
}

// Which copy of a rom is the first, and so the one Delete duplicates keeps, follows from the
// order the scan takes folders and files in; it must be the same on every machine, whatever
// order the file system lists them in.
TEST(Scan, FoldersAndFilesAreTakenInNameOrder)
{
    ScanFixture f(kTestFormatDatabase);
    // Created in an order unlike the wanted one, so creation order cannot pass for it.
    const std::vector<std::string> wanted = {
        "B.zip",       "a.zip",      "Z.aaa",       "b.aaa",
        "C.bbb",       "a.bbb",      "Alpha/x.aaa", "Alpha/deep/x.aaa",
        "alpha/x.aaa", "beta/x.aaa", "Gamma/x.aaa"};
    // In a folder the zips first, then each extension's group in the order of the extension
    // text, each by name ignoring case. Folders by path ignoring case, then exactly.
    const std::vector<std::string> expected = {"a.zip",       "B.zip",       "b.aaa",
                                               "Z.aaa",       "a.bbb",       "C.bbb",
                                               "Alpha/x.aaa", "alpha/x.aaa", "Alpha/deep/x.aaa",
                                               "beta/x.aaa",  "Gamma/x.aaa"};
    // Written from last to first. The names include "Alpha" and "alpha" side by side, so the test
    // needs a file system that tells case apart; elsewhere the two folders would be one.
    for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
        const bool zip = it->ends_with(".zip");
        // The CRC is the same for all the files while the name varies the content, so the first
        // file taken becomes the good dump and the order decides which one that is.
        const std::string bytes = BytesWithCrc(0x11111111, *it);
        f.Rom(*it, zip ? MakeZipBytes({{"in.aaa", bytes}}) : bytes);
    }
    f.session.options.includeSubfolders = true;
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    // "Alpha/" comes before "alpha/" because they are equal without case and the capital sorts
    // first, and "beta/" comes before "Gamma/" although a plain byte comparison would put the
    // capital G ahead.
    EXPECT_EQ(f.RowLocations(), expected);
    EXPECT_EQ(f.session.romList.Row(0).icon, kKindGoodDump) << "the first is the rom";
}

TEST(Scan, LinksToFoldersAreNotFollowed)
{
    ScanFixture f(kTestFormatDatabase);
    f.Rom("a.aaa", BytesWithCrc(0x11111111));
    TempFolder elsewhere;
    elsewhere.Write("far.aaa", BytesWithCrc(0x22222222));
    // One link leads to a folder outside with a rom not found here, the other back to the root.
    // Following the first would add a row, and following the second would list the same folder
    // again inside itself.
    std::filesystem::create_directory_symlink(elsewhere.Path(), f.roms.Path() + "far");
    std::filesystem::create_directory_symlink(f.roms.Path(), f.roms.Path() + "loop");
    f.session.options.includeSubfolders = true;
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    EXPECT_EQ(f.RowLocations(), std::vector<std::string>{"a.aaa"});
}

TEST(Scan, NoFolderMissingFolderAndUnreadableDatabase)
{
    ScanFixture f(kTestFormatDatabase);
    // An empty path is turned down with a warning before the host is told of any scan, so no busy
    // state is recorded.
    EXPECT_EQ(ScanSelectedFolder(f.session, f.host, ""), ScanOutcome::NoFolder);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].text, "Please choose a folder to scan");
    EXPECT_EQ(f.host.boxes[0].caption, "You can't scan that!");
    EXPECT_EQ(f.host.boxes[0].icon, Host::Icon::Warning);
    EXPECT_TRUE(f.host.busyStates.empty());

    f.Rom("a.aaa", BytesWithCrc(0x11111111));
    // A scan that works puts one row in the list first, so the failed scan after it must report 0
    // found and 1 in total, with the old row kept.
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    const std::string gone = f.roms.Path() + "gone";
    EXPECT_EQ(ScanSelectedFolder(f.session, f.host, gone), ScanOutcome::Failed);
    EXPECT_EQ(SummaryCounts(f.host.statuses.back()), std::make_pair(0, 1))
        << "the completion steps ran";
    EXPECT_EQ(f.host.boxes.back().text, "The folder \"" + gone + "\" does not exist.");
    EXPECT_EQ(f.host.boxes.back().icon, Host::Icon::Error);
    EXPECT_TRUE(f.host.busyStates.back().idle);
    EXPECT_EQ(f.host.asterisks, 1) << "only the scan that succeeded signalled";

    // The database is read before the scan starts, so this failure shows its box without a change
    // of busy state. The count is taken beforehand because the earlier scans have already left
    // entries.
    const size_t busyBefore = f.host.busyStates.size();
    f.session.currentFormat.fileName = "Missing.romdata";
    EXPECT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Failed);
    EXPECT_EQ(f.host.boxes.back().text, "Cannot open file " + f.home.Path() + "Missing.romdata");
    EXPECT_EQ(f.host.busyStates.size(), busyBefore) << "no scan took place";
}

TEST(Scan, ZipErrorRunsCompletionThenShowsTheError)
{
    ScanFixture f(kTestFormatDatabase);
    // Zips are taken before other files, so the error comes before b.aaa is reached and the
    // summary reads 0 found, 0 in total.
    const std::string zip = f.Rom("a.zip", MakeZipBytes({{"x.aaa", BytesWithCrc(0x22222222)}}));
    f.Rom("b.aaa", BytesWithCrc(0x11111111));
    // The zip goes away between the folder listing and its identification.
    f.host.onPump = [&zip](int pump) {
        // The first pump falls after the folder has been listed, so the scan still holds the name
        // of a file that no longer exists.
        if (pump == 1) std::filesystem::remove(zip);
    };
    // The after-scan box is asked for, so finding a single box shows that the error took its
    // place.
    f.session.options.messageBoxOnScan = true;
    EXPECT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Failed);
    ASSERT_EQ(f.host.boxes.size(), 1u) << "the error only, no after-scan box";
    EXPECT_EQ(f.host.boxes[0].text, "File not found");
    EXPECT_EQ(f.host.boxes[0].caption, "Error!");
    EXPECT_EQ(f.host.boxes[0].icon, Host::Icon::Error);
    ASSERT_EQ(f.host.statuses.size(), 1u);
    EXPECT_EQ(SummaryCounts(f.host.statuses[0]), std::make_pair(0, 0));
    EXPECT_EQ(f.host.asterisks, 0);
    EXPECT_TRUE(f.host.busyStates.back().idle);
}

TEST(Scan, AnyErrorRunsCompletionThenShowsTheError)
{
    // A system error stands for any exception with a message of its own, which the box must repeat
    // word for word. Running out of memory has the fixed text "Out of memory" instead.
    const std::system_error noThread(
        std::make_error_code(std::errc::resource_unavailable_try_again));
    for (const bool outOfMemory : {true, false}) {
        ScanFixture f(kTestFormatDatabase);
        f.Rom("a.aaa", BytesWithCrc(0x11111111));
        f.Rom("b.aaa", BytesWithCrc(0x22222222));
        f.session.options.messageBoxOnScan = true;
        // Thrown from inside the host's callback, the exception passes through the scan itself,
        // which has to catch it, finish up and return Failed.
        f.host.onPump = [&](int pump) {
            if (pump != 2) return;  // after the first file's row
            if (outOfMemory) throw std::bad_alloc();
            throw noThread;
        };
        EXPECT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Failed);
        ASSERT_EQ(f.host.boxes.size(), 1u) << "the error only, no after-scan box";
        EXPECT_EQ(f.host.boxes[0].text, outOfMemory ? "Out of memory" : noThread.what());
        EXPECT_EQ(f.host.boxes[0].caption, "Error!");
        ASSERT_EQ(f.host.statuses.size(), 1u);
        // The row of a.aaa was added before the throw and is kept, so the summary counts 1 found
        // and 1 in total.
        EXPECT_EQ(SummaryCounts(f.host.statuses[0]), std::make_pair(1, 1));
        EXPECT_TRUE(f.host.busyStates.back().idle);
        EXPECT_EQ(f.host.buttonUpdates, 1);
        // The progress bar must be back at 0 even though the scan broke off partway.
        EXPECT_EQ(f.host.progressPositions.back(), 0);
    }
}

TEST(Scan, TotalScanTimeAddsUpUntilTheListIsCleared)
{
    ScanFixture f(kTestFormatDatabase);
    f.Rom("a.aaa", BytesWithCrc(0x11111111));
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    const int64_t first = f.session.totalScanTimeMs;
    // Even a scan too quick to measure has to count as at least 1 ms, or the total could stay at
    // 0.
    EXPECT_GE(first, 1);
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    // The second scan finds nothing new, but its time is added all the same.
    EXPECT_GT(f.session.totalScanTimeMs, first);

    ClearLists(f.session, f.host);
    EXPECT_EQ(f.session.totalScanTimeMs, 0);
    EXPECT_EQ(f.session.romList.Count(), 0);
    // The CRCs have to go along with the rows. If one were left behind, the next scan would list
    // the same file as a duplicate rather than as a good dump.
    EXPECT_FALSE(f.session.romList.HoldsCrc("11111111"));
    EXPECT_EQ(f.session.log.Lines().back(), "List cleared");

    // Cleared, the same files are listed as at the first scan.
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    EXPECT_EQ(f.RowTexts(), std::vector<std::string>{"Good One|a.aaa|11111111|Good dump|0"});
}

TEST(Scan, ChoosingAFormatClearsTheListOnlyWhenItChanges)
{
    ScanFixture f(kTestFormatDatabase);
    f.Rom("a.aaa", BytesWithCrc(0x11111111));
    ASSERT_EQ(ScanSelectedFolder(f.session, f.host, f.roms.Path()), ScanOutcome::Done);
    // Noted before the call so that choosing the current format again can be shown to leave the
    // log alone as well as the list.
    const size_t logLines = f.session.log.Lines().size();
    EXPECT_FALSE(ChooseFormat(f.session, f.host, f.session.currentFormat));
    EXPECT_EQ(f.session.romList.Count(), 1);
    EXPECT_EQ(f.session.log.Lines().size(), logLines);

    const FormatInfo other{"Other", ".ccc", "Other.romdata"};
    EXPECT_TRUE(ChooseFormat(f.session, f.host, other));
    EXPECT_EQ(f.session.currentFormat, other);
    EXPECT_EQ(f.session.romList.Count(), 0);
    EXPECT_EQ(f.session.totalScanTimeMs, 0);
    const auto& log = f.session.log.Lines();
    // The two newest lines are compared in order: the list is cleared first, then the new format
    // is reported.
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"List cleared", "Scanning format set to Other"}));
}

// Files the scan cannot read get no row, but each gets a log line saying why and the summary
// counts them, also on a second scan, when the CRC cache knows the folder.
TEST(Scan, UnreadableArchivesAndOtherArchivesAreNamedAndCounted)
{
    ScanFixture f(kTestFormatDatabase);
    const std::string good = MakeZipBytes({{"g.aaa", BytesWithCrc(0x11111111)}});
    std::string damaged = good;
    // The end record is the last 22 bytes of a zip without a comment, and the size of the central
    // directory starts 12 bytes into it. Setting its lowest byte to 0x7F makes the size at least
    // 127 bytes, while the end record itself stays readable.
    damaged[damaged.size() - 22 + 12] = '\x7F';  // a directory larger than the file
    f.Rom("eight-bytes.zip", "12345678");
    f.Rom("empty.zip", MakeZipBytes({}));
    // Cutting 30 bytes takes away the whole 22-byte end record and 8 bytes before it, so the file
    // is no longer recognised as a zip.
    f.Rom("cut-off.zip", good.substr(0, good.size() - 30));
    f.Rom("damaged.zip", damaged);
    f.Rom("good.zip", good);
    // A sound zip without a rom gets neither a row nor a log line, so it is missing from the
    // expected lines and from the counts.
    f.Rom("readme.zip", MakeZipBytes({{"readme.txt", "no rom, but a zip all the same"}}));
    f.Rom("x.7z", "7z");
    f.Rom("y.gz", "gz");
    f.Rom("z.ARJ", "arj");
    // A folder named like an archive must not be reported as one.
    std::filesystem::create_directory(f.roms.Path() + "folder.rar");
    const std::string p = f.roms.Path();
    // The archive of a kind that is not read comes first, ahead of the name order the other lines
    // follow. Those six are of kinds that are read but have contents that cannot be, and 6 and 1
    // are the counts in the closing line.
    const std::vector<std::string> expected = {
        " - \"" + p + "z.ARJ\" not read: Romsift does not read .arj archives yet",
        " - \"" + p + "cut-off.zip\" not read: not a zip file",
        " - \"" + p + "damaged.zip\" not read: damaged central directory",
        " - \"" + p + "eight-bytes.zip\" not read: not a zip file",
        " - \"" + p + "empty.zip\" not read: empty zip",
        " - \"" + p + "x.7z\" not read: not a 7z archive",
        " - \"" + p + "y.gz\" not read: not a gzip file",
    };
    for (const char* scan : {"first", "second"}) {
        SCOPED_TRACE(scan);
        // Empties the log so that the positions below count from this scan's own first line in
        // both rounds.
        f.session.log.KeepFirstLines(0);
        ASSERT_EQ(ScanSelectedFolder(f.session, f.host, p), ScanOutcome::Done);
        EXPECT_EQ(f.RowLocations(), std::vector<std::string>{"good.zip"});
        const auto& log = f.session.log.Lines();
        // Three lines open the scan, seven name the files and two close it, 12 in all. The slice
        // below cuts away the same three and two.
        ASSERT_EQ(log.size(), 3 + expected.size() + 2);
        EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.end() - 2), expected);
        EXPECT_EQ(log.end()[-2].rfind("Scan complete in ", 0), 0u);
        EXPECT_EQ(log.back(),
                  "Not read: 6 archive(s) that cannot be read, 1 archive(s) of kinds "
                  "Romsift does not read");
    }
    // Unreadable files are reported in the log alone: the scan still ends as Done and opens no
    // box.
    EXPECT_TRUE(f.host.boxes.empty());
}
