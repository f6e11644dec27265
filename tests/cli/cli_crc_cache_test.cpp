// The CRC cache seen from the command line: a file that changed is read again whatever the cache
// kept, a cache that cannot be used changes no row, and after every operation a rescan from the
// cache lists what a rescan without it lists.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/fault_fs.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/tsv_records.h"
#include "support/zip_bytes.h"

namespace fs = std::filesystem;

namespace {

// 512 header bytes before the clean rom, as the database record's "H512" describes, so that fix
// has something to remove.
const std::string kHeadered = std::string(512, 'H') + "alpha rom";

// A program folder whose database knows two roms, and a rom folder with work for every
// operation: a rom named wrongly, a headered rom, a duplicate and a zip whose rom has another
// name.
struct CacheFixture {
    // `home` must be declared before `program`, whose initializer reads its path.
    TempFolder home, roms;
    // The folder given as --home. It is kept apart from `home` so that a test can point the runs
    // at another folder, as the read-only case does.
    std::string program = home.Path();

    CacheFixture()
    {
        home.Write("Test.romdata", DatabaseText("Test", ".sms",
                                                RecordOf(kHeadered, 'F', "Alpha", "H512") +
                                                    RecordOf("alpha rom", ' ', "Alpha") +
                                                    RecordOf("beta rom", ' ', "Beta")));
        roms.Write("a.sms", "beta rom");
        roms.Write("h.sms", kHeadered);
        roms.Write("sub/copy.sms", "beta rom");
        // The fourth file and the only zip entry, which is why the tests expect counts of 4 and 1
        // after a scan.
        roms.Write("z.zip", MakeZipBytes({{"dir/zipped.sms", "alpha rom"}}));
        // The files' change times fall in an earlier tick of the clock than the first scan's
        // look at them; files changed in the same tick are not kept.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Extra flags go before the rom folder, which is the last word. --subfolders is given each
    // time, so sub/copy.sms takes part in every operation.
    CliResult Run(const std::string& command, std::vector<std::string> more = {})
    {
        std::vector<std::string> words = {"--home",   program, command,
                                          "--format", "Test",  "--subfolders"};
        words.insert(words.end(), more.begin(), more.end());
        words.push_back(roms.Path());
        return RunCli(words);
    }

    // "files", "zip entries" and "bytes" of cache info.
    int64_t CacheCount(const std::string& what)
    {
        // Calls RunCli directly, because Run would add a format and a rom folder. It still uses
        // `program`, so it asks about the same cache as the scans.
        const CliResult info = RunCli({"--home", program, "cache", "info"});
        EXPECT_EQ(info.status, 0) << info.err;
        for (const auto& record : TsvRecords(info.out))
            if (record.size() == 2 && record[0] == what) return std::stoll(record[1]);
        // The whole output goes into the failure, and the -1 cannot equal a count that a test
        // expects.
        ADD_FAILURE() << info.out;
        return -1;
    }
};

// Opening for both reading and writing keeps the existing file and does not truncate it, so the
// write changes bytes inside the same file. Bytes beyond the new text would stay.
void Overwrite(const std::string& path, const std::string& bytes)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(CliCrcCache, AFileChangedBehindTheCachesBackIsReadAgain)
{
    CacheFixture f;
    // Fills the cache with the old CRCs; without this scan the later one would have nothing stale
    // to be misled by.
    ASSERT_EQ(f.Run("scan").status, 0);
    EXPECT_EQ(f.CacheCount("files"), 4);
    EXPECT_EQ(f.CacheCount("zip entries"), 1);

    // Bytes changed in place, the size kept and the modification time put back.
    static_assert(sizeof("beta mod") == sizeof("beta rom"));
    const std::string inPlace = f.roms.Path() + "a.sms";
    const auto time = fs::last_write_time(inPlace);
    Overwrite(inPlace, "beta mod");
    // Has to come after the write, which would otherwise set a new modification time. Overwrite
    // has closed its stream by now, so nothing is written later.
    fs::last_write_time(inPlace, time);
    // Another file of the same size and time put in its place.
    const std::string replaced = f.roms.Path() + "sub/copy.sms";
    // Made inside the rom folder, so that the rename below stays on one file system and replaces
    // copy.sms in one step. "beta new" is 8 bytes long, like "beta rom".
    const std::string other = f.roms.Write("other", "beta new");
    // The time is set before the rename, which carries it along to the new place.
    fs::last_write_time(other, fs::last_write_time(replaced));
    fs::rename(other, replaced);

    const CliResult cached = f.Run("scan");
    ASSERT_EQ(cached.status, 0) << cached.err;
    // The CRC is searched for together with the file name, so a matching CRC in another file's row
    // cannot satisfy the check.
    EXPECT_NE(cached.out.find("a.sms\t" + CrcOf("beta mod")), std::string::npos) << cached.out;
    EXPECT_NE(cached.out.find("copy.sms\t" + CrcOf("beta new")), std::string::npos) << cached.out;
    EXPECT_EQ(cached.out, f.Run("scan", {"--no-cache"}).out);
}

TEST(CliCrcCache, ACacheThatCannotBeUsedChangesNoRow)
{
    // Takes an exclusive lock on the database and keeps it for up to 60 seconds. "held" is printed
    // only once the lock is taken, and it is flushed because output that goes to a file would
    // otherwise stay in the buffer during the sleep.
    const std::string lockHolder =
        "import sqlite3, sys, time\n"
        "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
        "db.execute('PRAGMA locking_mode=EXCLUSIVE')\n"
        "db.execute('BEGIN EXCLUSIVE')\n"
        "print('held', flush=True)\n"
        "time.sleep(60)\n";
    for (const std::string what : {"random bytes", "read-only folder", "held by another program"}) {
        SCOPED_TRACE(what);
        CacheFixture f;
        // Taken for each fixture, before its cache is spoiled, because the rows contain the paths
        // of that fixture's own folder.
        const std::string expected = f.Run("scan", {"--no-cache"}).out;
        const std::string cacheFile = f.home.Path() + "crc-cache.sqlite";
        SmallTmpfs readOnly;
        std::string holder;
        if (what == "random bytes") {
            // Bytes that do not begin with the SQLite file header, under the name the cache uses.
            f.home.Write("crc-cache.sqlite", std::string(4096, '\x7f') + "no database");
        } else if (what == "read-only folder") {
            f.program = f.home.Path() + "ro/";
            fs::create_directories(f.program);
            // The database is copied in after the mount, which hides what the folder held, and
            // before the file system becomes read-only, when no copy could be made.
            REQUIRE_FAULT(readOnly.Mount(f.program, 1 << 20), "a small tmpfs");
            fs::copy_file(f.home.Path() + "Test.romdata", f.program + "Test.romdata");
            ASSERT_TRUE(readOnly.MakeReadOnly());
        } else {
            // A normal scan first, so that the holder locks a cache that exists and has rows.
            ASSERT_EQ(f.Run("scan").status, 0);
            holder = f.home.Path() + "holder";
            f.home.Write("hold.py", lockHolder);
            // The shell puts the holder in the background and writes its process number to a file,
            // from which the kill below reads it.
            ASSERT_EQ(RunShell("python3 " + ShellQuote(f.home.Path() + "hold.py") + " " +
                               ShellQuote(cacheFile) + " > " + ShellQuote(holder) +
                               " 2>&1 & echo $! > " + ShellQuote(holder + ".pid")),
                      0);
            // Waits at most 100 times 50 ms, about 5 seconds, for the lock; scanning earlier could
            // find the cache still free.
            for (int i = 0; i < 100 && ReadBytes(holder) != "held\n"; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ASSERT_EQ(ReadBytes(holder), "held\n");
        }

        const CliResult result = f.Run("scan");
        // Ends the holder right after the scan, so that it does not sleep on when an expectation
        // below fails.
        if (!holder.empty()) RunShell("kill $(cat " + ShellQuote(holder + ".pid") + ")");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, expected);
        // Counts how often the text occurs in the error output, since finding it once would not
        // show that it was repeated.
        const auto said = [&](const std::string& text) {
            size_t count = 0;
            for (size_t at = result.err.find(text); at != std::string::npos;
                 at = result.err.find(text, at + 1))
                ++count;
            return count;
        };
        // One message for the whole scan, not one for each of the four files.
        EXPECT_EQ(said("The CRC cache "), 1u) << result.err;
        if (what == "random bytes") {
            EXPECT_EQ(said("was damaged"), 1u) << result.err;
            EXPECT_EQ(f.CacheCount("files"), 4) << "made again and filled";
        } else {
            EXPECT_EQ(said("cannot be used"), 1u) << result.err;
        }
    }
}

TEST(CliCrcCache, AfterEveryOperationTheCachedRescanListsWhatAFullRescanLists)
{
    // "ROMS" is replaced in the loop by the rom folder's path, which is not known here because
    // each operation gets a fixture of its own.
    const std::vector<std::vector<std::string>> operations = {
        {"rename"},
        {"fix"},
        {"rename-in-zips"},
        {"zip"},
        {"unzip"},
        {"delete-duplicates", "--permanently"},
        {"sort", "--to", "ROMS"},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation[0]);
        CacheFixture f;
        std::vector<std::string> flags(operation.begin() + 1, operation.end());
        for (std::string& flag : flags)
            if (flag == "ROMS") flag = f.roms.Path();
        flags.push_back("--yes");
        const CliResult run = f.Run(operation[0], flags);
        ASSERT_EQ(run.status, 0) << run.err;
        // A complaint about the cache would mean that the comparison below no longer tests it.
        EXPECT_EQ(run.err.find("The CRC cache"), std::string::npos) << run.err;

        const CliResult cached = f.Run("scan");
        ASSERT_EQ(cached.status, 0) << cached.err;
        EXPECT_EQ(cached.out, f.Run("scan", {"--no-cache"}).out);
    }
}

TEST(CliCrcCache, InfoAndClear)
{
    CacheFixture f;
    // Asking before any scan must give 0 and, as the next check shows, leave no file behind.
    EXPECT_EQ(f.CacheCount("files"), 0);
    EXPECT_FALSE(fs::exists(f.home.Path() + "crc-cache.sqlite")) << "info makes no cache";
    ASSERT_EQ(f.Run("scan", {"--no-cache"}).status, 0);
    EXPECT_FALSE(fs::exists(f.home.Path() + "crc-cache.sqlite"));
    ASSERT_EQ(f.Run("scan").status, 0);

    const CliResult info = RunCli({"--home", f.home.Path(), "cache", "info"});
    ASSERT_EQ(info.status, 0) << info.err;
    const auto records = TsvRecords(info.out);
    // Stops the test here if the count differs, because the lines below index the records
    // directly.
    ASSERT_EQ(records.size(), 5u) << info.out;
    EXPECT_EQ(records[0], (std::vector<std::string>{"path", f.home.Path() + "crc-cache.sqlite"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"files", "4"}));
    EXPECT_EQ(records[2], (std::vector<std::string>{"zip entries", "1"}));
    EXPECT_GT(std::stoll(records[3][1]), 0);
    EXPECT_EQ(records[4][0], "not used on");
    EXPECT_NE(records[4][1].find("exFAT, FAT, NTFS, FUSE and network file systems"),
              std::string::npos);

    const CliResult clear = RunCli({"--home", f.home.Path(), "cache", "clear"});
    EXPECT_EQ(clear.status, 0) << clear.err;
    EXPECT_EQ(f.CacheCount("files"), 0);
    EXPECT_EQ(f.CacheCount("zip entries"), 0);
    // An unknown word after "cache" is answered with exit status 2.
    EXPECT_EQ(RunCli({"--home", f.home.Path(), "cache", "drop"}).status, 2);
}
