// Every operation that changes files is killed (SIGKILL, through ROMSIFT_KILL_AT) just before each
// of its steps that write, rename or remove a file, and the folder is then looked at: every rom
// must still be whole, under its old name or its new one or inside a zip that `unzip -t` passes
// (or another archive that reads whole),
// and at most one temporary file (named "*.tmp") may be left. A second run must then do the work
// without tripping on what the first left.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "archive/archive_listing.h"
#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/fault_fs.h"
#include "support/layout_files.h"
#include "support/scoped_environment.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "zip/crc32.h"
#include "zipops/zip_reader.h"

namespace {

// Far more steps than any of the small runs below takes: a run that never ends is a failure.
constexpr int kMaxSteps = 200;
// How a run killed by SIGKILL shows through the shell.
constexpr int kKilledStatus = 128 + 9;

std::string Patched(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

const std::string kHeadered = std::string(512, 'H') + "alpha rom";
const std::string kClean = "alpha rom";
const std::string kFootered = "gamma rom" + std::string(64, 'F');
const std::string kOverdump = "delta rom" + std::string(100, 'O');
const std::string kBadDump = "beta rom, badly dumped";
const std::string kGoodDump = Patched(Patched(kBadDump, 0, 'B'), 9, 'B');
const std::string kPlain = std::string(3000, 'p') + "plain rom";
// Roms in the layouts that Fix writes in their plain form.
const std::string kSmdPlain = PlainRom(32 * 1024, "epsilon");
const std::string kSmd = InLayout(LayoutNamed("SMD"), kSmdPlain);
const std::string kN64Plain = PlainRom(8 * 1024, kN64FirstWord);
const std::string kV64 = InLayout(LayoutNamed("V64"), kN64Plain);

// Every rom of the cases and what it is when fixed.
const std::string kDatabase =
    DatabaseText("Test", ".sms",
                 RecordOf(kHeadered, 'F', "Alpha", "H512") + RecordOf(kClean, ' ', "Alpha") +
                     RecordOf(kFootered, 'F', "Gamma") + RecordOf("gamma rom", ' ', "Gamma") +
                     RecordOf(kOverdump, 'O', "Delta", "9") + RecordOf("delta rom", ' ', "Delta") +
                     RecordOf(kBadDump, 'B', "Beta", "0=42&9=42") +
                     RecordOf(kGoodDump, ' ', "Beta") + RecordOf(kPlain, ' ', "Plain") +
                     RecordOf(kSmdPlain, ' ', "Epsilon") + RecordOf(kN64Plain, ' ', "Zeta"));

struct CrashCase {
    const char* what;
    std::string command;
    std::vector<std::string> flags;  // "OUT" stands for the folder on the other file system
    std::vector<std::pair<std::string, std::string>> files;  // relative path, bytes
    // Each rom's bytes as they may be found: before the work, and after it when they change.
    std::vector<std::vector<std::string>> roms;
    std::vector<std::string> doneFiles;  // what a whole run leaves, relative to the rom folder
    bool otherFileSystem = false;        // "out/" is a tmpfs of its own
};

// An archive that a real writer makes of the files (relative path, bytes): `command` is run among
// them, with $A the archive's path.
std::string ArchiveOf(const std::vector<std::pair<std::string, std::string>>& files,
                      const std::string& command)
{
    TempFolder folder;
    for (const auto& [path, bytes] : files) folder.Write(path, bytes);
    const std::string archive = folder.Path() + "made.archive";
    EXPECT_EQ(RunShell("cd " + ShellQuote(folder.Path()) + " && A=" + ShellQuote(archive) +
                       " && (" + command + ") >/dev/null"),
              0);
    return ReadBytes(archive);
}

std::vector<CrashCase> Cases()
{
    const std::string zippedHeadered = MakeZipBytes({{"h.sms", kHeadered}});
    return {
        {"rename",
         "rename",
         {},
         {{"a.sms", kClean}, {"p.sms", kPlain}},
         {{kClean}, {kPlain}},
         {"Alpha.sms", "Plain.sms"}},
        {"fix: header, footer, overdump and patch",
         "fix",
         {},
         {{"h.sms", kHeadered}, {"f.sms", kFootered}, {"o.sms", kOverdump}, {"b.sms", kBadDump}},
         {{kHeadered, kClean},
          {kFootered, "gamma rom"},
          {kOverdump, "delta rom"},
          {kBadDump, kGoodDump}},
         {"h.sms", "f.sms", "o.sms", "b.sms"}},
        {"fix: the plain form of files in layouts",
         "fix",
         {},
         {{"e.sms", kSmd}, {"z.sms", kV64}},
         {{kSmd, kSmdPlain}, {kV64, kN64Plain}},
         {"e.sms", "z.sms"}},
        {"zip",
         "zip",
         {},
         {{"a.sms", kClean}, {"p.sms", kPlain}},
         {{kClean}, {kPlain}},
         {"a.zip", "p.zip"}},
        {"unzip",
         "unzip",
         {},
         {{"a.zip", MakeZipBytes({{"a.sms", kClean}, {"readme.txt", "notes"}})},
          {"p.zip", MakeZipBytes({{"p.sms", kPlain}})}},
         {{kClean}, {kPlain}, {"notes"}},
         {"a.sms", "readme.txt", "p.sms"}},
        // "Plain.sms" is as long as "plain.sms": a name of the same length too.
        {"rename inside zips",
         "rename-in-zips",
         {},
         {{"a.zip", MakeZipBytes({{"a.sms", kClean}, {"readme.txt", "notes"}})},
          {"p.zip", MakeZipBytes({{"plain.sms", kPlain}})}},
         {{kClean}, {kPlain}, {"notes"}},
         {"a.zip", "p.zip"}},
        {"fix of a zipped rom",
         "fix",
         {},
         {{"h.zip", zippedHeadered}, {"p.sms", kPlain}},
         {{kHeadered, kClean}, {kPlain}},
         {"h.zip", "p.sms"}},
        // The trash is a folder of its own on the same disk; a rom in it is a copy kept.
        {"delete duplicates to the trash",
         "delete-duplicates",
         {"--to-trash", "--subfolders"},
         {{"a.sms", kClean}, {"copies/a.sms", kClean}, {"p.sms", kPlain}, {"copies/p.sms", kPlain}},
         {{kClean}, {kPlain}},
         {"a.sms", "p.sms"}},
        {"delete duplicates permanently",
         "delete-duplicates",
         {"--permanently", "--subfolders"},
         {{"a.sms", kClean},
          {"copies/a.sms", kClean},
          {"p.sms", kPlain},
          {"copies/p.sms", kPlain},
          {"zipped/p.zip", MakeZipBytes({{"p.sms", kPlain}})}},
         {{kClean}, {kPlain}},
         {"a.sms", "p.sms"}},
        {"extract a 7z and a gzip file",
         "unzip",
         {},
         {{"a.7z", ArchiveOf({{"a.sms", kClean}, {"readme.txt", "notes"}}, "7z a -t7z \"$A\" *")},
          {"p.sms.gz", ArchiveOf({{"p.sms", kPlain}}, "gzip -c p.sms > \"$A\"")}},
         {{kClean}, {kPlain}, {"notes"}},
         {"a.sms", "readme.txt", "p.sms"}},
        {"recompress a 7z to a zip",
         "zip",
         {"--recompress"},
         {{"a.7z", ArchiveOf({{"a.sms", kClean}}, "7z a -t7z \"$A\" a.sms")}},
         {{kClean}},
         {"a.zip"}},
        {"sort onto another file system",
         "sort",
         {"--to", "OUT"},
         {{"a.sms", kClean}, {"p.sms", kPlain}},
         {{kClean}, {kPlain}},
         {"out/a.sms", "out/p.sms"},
         true},
    };
}

bool IsTemporary(const std::string& path)
{
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".tmp") == 0;
}

// What is wrong with the folders after a run: empty when every rom is whole somewhere and at
// most one temporary file is left. A trash's records of what it holds are no roms.
std::string ProblemsIn(const std::vector<std::string>& folders, const CrashCase& c)
{
    std::set<std::string> whole;
    for (const auto& rom : c.roms)
        for (const std::string& bytes : rom) whole.insert(CrcOf(bytes));
    std::set<std::string> found;
    std::string problems;
    int temporary = 0;
    std::vector<std::string> paths;
    for (const std::string& folder : folders)
        for (const std::string& path : FilesUnder(folder))
            if (std::filesystem::path(path).extension() != ".trashinfo") paths.push_back(path);
    for (const std::string& path : paths) {
        if (IsTemporary(path)) {
            ++temporary;
        } else if (IsArchivePath(path) && std::filesystem::path(path).extension() != ".zip") {
            const ArchiveListing listing = ListArchive(path);
            if (!listing.problem.empty()) problems += path + ": " + listing.problem + "\n";
            for (const ZipDirectoryEntry& entry : listing.entries) {
                const std::string crc = CrcText(entry.crc);
                if (!whole.count(crc)) problems += path + ": " + entry.name + " is no whole rom\n";
                found.insert(crc);
            }
        } else if (std::filesystem::path(path).extension() == ".zip") {
            if (RunShell("unzip -tqq " + ShellQuote(path) + " >/dev/null 2>&1") != 0)
                problems += path + ": unzip -t fails\n";
            ZipReader zip(path);
            for (const ZipEntryInfo& entry : zip.Entries()) {
                const std::string crc = CrcText(entry.crc);
                if (!whole.count(crc)) problems += path + ": " + entry.name + " is no whole rom\n";
                found.insert(crc);
            }
        } else {
            const std::string crc = CrcOf(ReadBytes(path));
            if (!whole.count(crc)) problems += path + " is no whole rom\n";
            found.insert(crc);
        }
    }
    if (temporary > 1) problems += std::to_string(temporary) + " temporary files are left\n";
    for (const auto& rom : c.roms) {
        bool any = false;
        for (const std::string& bytes : rom) any = any || found.count(CrcOf(bytes));
        if (!any) problems += "the rom of CRC " + CrcOf(rom.front()) + " is lost\n";
    }
    return problems;
}

struct CrashRun {
    TempFolder home;
    TempFolder work;  // the system's temporary folder for the run
    TempFolder roms;
    TempFolder data;  // the desktop's data folder, with its trash
    SmallTmpfs other;

    explicit CrashRun(const CrashCase& c)
    {
        home.Write("Test.romdata", kDatabase);
        for (const auto& [path, bytes] : c.files) roms.Write(path, bytes);
    }

    bool MountOther()
    {
        std::filesystem::create_directories(roms.Path() + "out");
        return other.Mount(roms.Path() + "out", 1 << 20);
    }

    CliResult Run(const CrashCase& c)
    {
        const ScopedEnvironment temp("TMPDIR", work.Path());
        const ScopedEnvironment dataHome("XDG_DATA_HOME", data.Path());
        std::vector<std::string> words = {"--home", home.Path(), c.command, "--format", "Test"};
        for (const std::string& flag : c.flags)
            words.push_back(flag == "OUT" ? roms.Path() + "out" : flag);
        words.push_back("--yes");
        words.push_back(roms.Path());
        return RunCli(words);
    }

    std::string Problems(const CrashCase& c) const
    {
        return ProblemsIn({roms.Path(), data.Path()}, c);
    }
};

}  // namespace

TEST(CliCrashSafety, EveryStopLeavesEveryRomWholeAndALaterRunFinishesTheWork)
{
    for (const CrashCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        bool finished = false;
        for (int step = 1; step <= kMaxSteps && !finished; ++step) {
            SCOPED_TRACE("killed before step " + std::to_string(step));
            CrashRun run(c);
            if (c.otherFileSystem) {
                REQUIRE_FAULT(run.MountOther(), "a tmpfs");
            }
            CliResult killed;
            {
                const ScopedEnvironment killAt("ROMSIFT_KILL_AT", std::to_string(step));
                killed = run.Run(c);
            }
            finished = killed.status != kKilledStatus && killed.status != -1;
            if (finished) {
                EXPECT_EQ(killed.status, 0) << killed.err;
                EXPECT_EQ(run.Problems(c), "");
                for (const std::string& file : c.doneFiles)
                    EXPECT_TRUE(std::filesystem::exists(run.roms.Path() + file)) << file;
                EXPECT_EQ(FilesUnder(run.work.Path()), std::vector<std::string>{})
                    << "the work folder is cleared";
                break;
            }
            EXPECT_EQ(run.Problems(c), "");

            const CliResult again = run.Run(c);
            EXPECT_EQ(again.status, 0) << again.err;
            EXPECT_EQ(run.Problems(c), "") << "after the second run";
        }
        EXPECT_TRUE(finished) << "no run ended by itself within " << kMaxSteps << " steps";
    }
}
