// The CRC cache gives back only what was kept for the same path and stamp, keeps entries true
// through moves, and makes itself again when its file is damaged or another version's.
#include "storage/crc_cache.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "support/fault_fs.h"
#include "support/kept_zip_entries.h"
#include "support/temp_folder.h"
#include "text/romsift_error.h"

namespace {

// The change time lies 100 ms after the modification time, and the stamp is settled, so entries
// may be kept under it. The same four numbers stand as literals in the SQL of the first-version
// test: if one is changed here and not there, the rows there no longer match.
const FileStamp kStamp{100, 1'700'000'000'123'456'789, 42, 1'700'000'000'223'456'789, true};
// The number of entries matters: the count asked of Info() and the list of digests given per entry
// both rely on there being two.
const std::vector<ZipDirectoryEntry> kEntries{{"readme.txt", 0x11111111, 10},
                                              {"Game (Europe).sms", 0xDEADBEEF, 1u << 20}};

// Open may be called again on the same folder, which is how a test reads back what an earlier
// cache wrote. The tests declare the fixture before the cache, so the cache closes and writes its
// file before the folder object is destroyed.
struct CacheFixture {
    TempFolder folder;

    std::unique_ptr<CrcCache> Open() { return std::make_unique<CrcCache>(folder.Path()); }
    std::string CacheFile() const { return folder.Path() + CrcCache::kFileName; }
};

// Prepares the cache's file through SQLite itself, before a CrcCache opens it. The file is created
// when missing, and sql may hold several statements parted by semicolons. A failed ASSERT leaves
// only this function, not the test that called it.
void RunSql(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST(CrcCache, GivesBackWhatWasKeptOnlyForTheSamePathStampAndKind)
{
    CacheFixture f;
    {
        auto cache = f.Open();
        cache->KeepFileCrc("/roms/a.sms", kStamp, 0xCAFEF00D);
        cache->KeepZipEntries("/roms/b.zip", kStamp, kEntries);
        // An entry under an unsettled stamp must not be kept: the lookup below asks with the
        // settled stamp, equal in its other fields, and finds nothing.
        FileStamp unsettled = kStamp;
        unsettled.settled = false;
        cache->KeepFileCrc("/roms/just-written.sms", unsettled, 1);
    }
    // Kept entries are written when the cache closes, and read by the next one.
    auto cache = f.Open();
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/roms/a.sms", kStamp), 0xCAFEF00D);
    EXPECT_EQ(KeptZipEntries(*cache, "/roms/b.zip", kStamp), kEntries);
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/roms/just-written.sms", kStamp), std::nullopt);
    // The kinds stay apart: a path kept as a zip has no CRC as a plain file, and the other way
    // round. The next path differs from a kept one by its case alone.
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/roms/b.zip", kStamp), std::nullopt);
    EXPECT_EQ(KeptZipEntries(*cache, "/roms/a.sms", kStamp), std::nullopt);
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/roms/A.sms", kStamp), std::nullopt);

    // Each change moves one field by a single step, one nanosecond for the two times, so a lookup
    // has to compare the four fields exactly. The lambdas capture nothing and so convert to plain
    // function pointers.
    const std::vector<std::pair<const char*, void (*)(FileStamp&)>> changes{
        {"size", [](FileStamp& s) { ++s.size; }},
        {"modification time", [](FileStamp& s) { ++s.modifiedNs; }},
        {"inode", [](FileStamp& s) { ++s.inode; }},
        {"change time", [](FileStamp& s) { ++s.changedNs; }},
    };
    for (const auto& [what, change] : changes) {
        FileStamp other = kStamp;
        change(other);
        EXPECT_EQ(cache->Snapshot("/").FileCrc("/roms/a.sms", other), std::nullopt) << what;
        EXPECT_EQ(KeptZipEntries(*cache, "/roms/b.zip", other), std::nullopt) << what;
    }
    EXPECT_TRUE(cache->TakeReports().empty());
}

// A folder's snapshot holds its files and zips side by side with those of its subfolders, in the
// order of their paths' bytes (names beyond ASCII among them): each path gets its own entries.
TEST(CrcCache, AFolderSnapshotGivesEachFileItsOwnEntries)
{
    CacheFixture f;
    const std::vector<std::string> names{"a.zip",
                                         "a.zip.sms",
                                         "b.sms",
                                         "sub/c.zip",
                                         "z.zip",
                                         "\xC3\xA9t\xC3\xA9.zip",
                                         "\xC3\xA9t\xC3\xA9.sms"};
    // Gives i % 3 + 1 entries with the CRCs i * 10 + n, so that the zips can be told apart: index
    // 4 gives two entries with the CRCs 40 and 41, index 5 gives three from 50 on.
    auto entriesOf = [](size_t i) {
        std::vector<ZipDirectoryEntry> entries;
        for (size_t n = 0; n <= i % 3; ++n)
            entries.push_back({"entry " + std::to_string(i) + "." + std::to_string(n),
                               static_cast<uint32_t>(i * 10 + n), n});
        return entries;
    };
    auto cache = f.Open();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].ends_with(".zip"))
            cache->KeepZipEntries("/roms/" + names[i], kStamp, entriesOf(i));
        else
            cache->KeepFileCrc("/roms/" + names[i], kStamp, static_cast<uint32_t>(i));
    }
    // The same file name in a folder outside the snapshot: it must not be found there, nor mix
    // with /roms/a.zip.
    cache->KeepZipEntries("/other/a.zip", kStamp, entriesOf(9));
    // Taken without a Flush or a new opening, so it must already hold what was just kept.
    const CrcCacheSnapshot snapshot = cache->Snapshot("/roms/");
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string path = "/roms/" + names[i];
        if (names[i].ends_with(".zip")) {
            const auto entries = snapshot.ZipEntries(path, kStamp);
            ASSERT_TRUE(entries) << path;
            EXPECT_EQ(std::vector(entries->begin(), entries->end()), entriesOf(i)) << path;
            EXPECT_EQ(snapshot.FileCrc(path, kStamp), std::nullopt) << path;
        } else {
            EXPECT_EQ(snapshot.FileCrc(path, kStamp), i) << path;
        }
    }
    EXPECT_EQ(snapshot.ZipEntries("/other/a.zip", kStamp), std::nullopt);
    EXPECT_EQ(snapshot.FileCrc("/roms/c.zip", kStamp), std::nullopt);
}

TEST(CrcCache, AnEntryFollowsAMoveOnlyWhenItWasTrueJustBefore)
{
    CacheFixture f;
    auto cache = f.Open();
    // A rename alters a file's change time, so the stamp after a move differs from the one before
    // it.
    FileStamp renamed = kStamp;
    renamed.changedNs += 1000;
    // One nanosecond off the kept stamp: the file changed after its entry was kept, so the entry
    // was no longer true when the move began.
    FileStamp changedMeanwhile = kStamp;
    changedMeanwhile.changedNs += 1;

    cache->KeepFileCrc("/a/one.sms", kStamp, 1);
    cache->KeepZipEntries("/a/two.zip", kStamp, kEntries);
    cache->KeepFileCrc("/a/three.sms", kStamp, 3);
    cache->KeepFileCrc("/b/taken.sms", kStamp, 4);
    // Not flushed: moves and forgetting write what was kept first.
    cache->Moved("/a/one.sms", "/b/one.sms", kStamp, renamed);
    // The target already has an entry as a plain file with CRC 4. The moved zip's entries replace
    // it, and the old CRC is then not found even under its old stamp.
    cache->Moved("/a/two.zip", "/b/taken.sms", kStamp, renamed);
    // The stamp before the move does not match the kept one, so the entry is dropped: it is
    // neither carried to the new path nor left at the old one.
    cache->Moved("/a/three.sms", "/b/three.sms", changedMeanwhile, renamed);

    EXPECT_EQ(cache->Snapshot("/").FileCrc("/b/one.sms", renamed), 1u);
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/a/one.sms", kStamp), std::nullopt);
    EXPECT_EQ(KeptZipEntries(*cache, "/b/taken.sms", renamed), kEntries);
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/b/taken.sms", kStamp), std::nullopt);
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/b/three.sms", renamed), std::nullopt);
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/a/three.sms", kStamp), std::nullopt);

    // Source and target are one path, so only the stamp is exchanged. Clearing the target before
    // reading the source would lose the entry.
    cache->Moved("/b/one.sms", "/b/one.sms", renamed, kStamp);
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/b/one.sms", kStamp), 1u);
    cache->Forget("/b/one.sms");
    EXPECT_EQ(cache->Snapshot("/").FileCrc("/b/one.sms", kStamp), std::nullopt);

    // Left are /b/taken.sms and its two zip entries: one.sms was forgotten, and three.sms was
    // dropped at its move.
    EXPECT_EQ(cache->Info().files, 1);
    EXPECT_EQ(cache->Info().zipEntries, 2);
    cache->Clear();
    EXPECT_EQ(cache->Info().files, 0);
    EXPECT_EQ(KeptZipEntries(*cache, "/b/taken.sms", renamed), std::nullopt);
}

TEST(CrcCache, ADamagedOrForeignFileIsMadeAgainAndSaysSoOnce)
{
    const std::vector<std::pair<const char*, std::string>> cases{
        {"random bytes", ""},
        {"another version", "CREATE TABLE files(path TEXT, crc TEXT); PRAGMA user_version=7;"},
        {"another program", "CREATE TABLE notes(text TEXT);"},
    };
    for (const auto& [what, sql] : cases) {
        CacheFixture f;
        if (sql.empty())
            f.folder.Write(CrcCache::kFileName, std::string(8192, '\x5a') + "not a database");
        else
            RunSql(f.CacheFile(), sql);

        auto cache = f.Open();
        // One report for each file made again. The steps after it show that the new cache keeps
        // and finds entries and is not switched off.
        EXPECT_EQ(cache->TakeReports().size(), 1u) << what;
        cache->KeepFileCrc("/roms/a.sms", kStamp, 7);
        cache->Flush();
        EXPECT_EQ(cache->Snapshot("/").FileCrc("/roms/a.sms", kStamp), 7u) << what;
        EXPECT_FALSE(cache->Off()) << what;
    }
}

TEST(CrcCache, AFolderThatCannotBeWrittenSaysWhy)
{
    CacheFixture f;
    std::filesystem::create_directories(f.folder.Path() + "ro");
    // Declared after the fixture, so it is destroyed before the folder it is mounted in. A
    // read-only mount refuses writes even to root, whom a folder's permission bits would not stop.
    SmallTmpfs tmpfs;
    REQUIRE_FAULT(tmpfs.Mount(f.folder.Path() + "ro", 1 << 20) && tmpfs.MakeReadOnly(),
                  "a read-only tmpfs");
    try {
        CrcCache cache(f.folder.Path() + "ro/");
        FAIL() << "opened";
    } catch (const RomsiftError& error) {
        EXPECT_NE(std::string(error.what()).find("ro/crc-cache.sqlite cannot be used"),
                  std::string::npos)
            << error.what();
    }
}

// A first version's file opens with its zips' directories; its plain files' CRCs go, since it
// kept the own CRC of files that a scan now reads through a header or byte order.
TEST(CrcCache, KeepsDigestsAndOpensAFirstVersionFileWithItsZips)
{
    CacheFixture f;
    // The first version's tables, as its programs wrote them.
    RunSql(f.CacheFile(),
           "CREATE TABLE files(path BLOB PRIMARY KEY, size INTEGER NOT NULL, "
           "modified_ns INTEGER NOT NULL, inode INTEGER NOT NULL, changed_ns INTEGER NOT NULL, "
           "crc INTEGER) WITHOUT ROWID;"
           "CREATE TABLE zip_entries(path BLOB NOT NULL, position INTEGER NOT NULL, "
           "name BLOB NOT NULL, crc INTEGER NOT NULL, size INTEGER NOT NULL, "
           "PRIMARY KEY(path, position)) WITHOUT ROWID;"
           "INSERT INTO files VALUES(X'2F726F6D732F6F6C642E736D73', 100, "
           "1700000000123456789, 42, 1700000000223456789, 77);"
           "INSERT INTO files VALUES(X'2F726F6D732F6F6C642E7A6970', 100, "
           "1700000000123456789, 42, 1700000000223456789, NULL);"
           "INSERT INTO zip_entries VALUES(X'2F726F6D732F6F6C642E7A6970', 0, X'612E736D73', 55, "
           "10);"
           "PRAGMA application_id=1382896486; PRAGMA user_version=1;");
    RomHashes digests;
    digests.sha1 = Sha1FromHex("a9993e364706816aba3e25717850c26c9cd0d89d");
    digests.md5 = Md5FromHex("900150983cd24fb0d6963f7d28e17f72");
    {
        auto cache = f.Open();
        EXPECT_TRUE(cache->TakeReports().empty()) << "nothing was made again";
        cache->KeepFileCrc("/roms/a.sms", kStamp, 0xCAFEF00D, digests);
        // The digests go by the entry's position: none for the first, both for the second.
        cache->KeepZipEntries("/roms/b.zip", kStamp, kEntries, {RomHashes{}, digests});
    }
    auto cache = f.Open();
    const CrcCacheSnapshot known = cache->Snapshot("/");
    EXPECT_FALSE(known.FileCrc("/roms/old.sms", kStamp)) << "read once more";
    const auto oldZip = known.ZipEntries("/roms/old.zip", kStamp);
    ASSERT_TRUE(oldZip);
    ASSERT_EQ(oldZip->size(), 1u);
    EXPECT_EQ((*oldZip)[0].crc, 55u);
    // The first version's tables have no column for digests, so a zip carried over from them has
    // none.
    EXPECT_EQ(known.ZipEntryDigests("/roms/old.zip", kStamp, 0), RomHashes{});
    EXPECT_EQ(known.FileDigests("/roms/a.sms", kStamp), digests);
    EXPECT_EQ(known.ZipEntryDigests("/roms/b.zip", kStamp, 1), digests);
    EXPECT_EQ(known.ZipEntryDigests("/roms/b.zip", kStamp, 0), RomHashes{});
    FileStamp other = kStamp;
    ++other.modifiedNs;
    EXPECT_EQ(known.FileDigests("/roms/a.sms", other), RomHashes{}) << "the stamp rules hold";
}
