// The zip component's pieces: new zips from our own writer, names of extracted entries, and
// adding to a zip through a temporary copy.
#include "zipops/zip_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/ops_fixture.h"
#include "support/zip_bytes.h"
#include "support/zip_check.h"
#include "zip/crc32.h"
#include "zipops/entry_file_name.h"
#include "zipops/new_zip.h"

namespace {

// The fixed seed gives the same bytes on every run, and random bytes are what deflate cannot make
// smaller.
std::string RandomBytes(size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

}  // namespace

TEST(NewZip, EveryLevelWritesAZipThatRealClientsPassAndThatHoldsTheFile)
{
    const struct {
        const char* what;
        std::string bytes;
    } contents[] = {
        {"compressible", OpsFixture::RomBytes(300 * 1024)},
        {"incompressible, stored", RandomBytes(64 * 1024)},
        {"empty", ""},
    };
    // Four levels and three contents make twelve runs, each in its own new folder, so no run finds
    // a zip left by another.
    for (const int level : {1, 3, 6, 9}) {
        for (const auto& content : contents) {
            SCOPED_TRACE(std::string(content.what) + " at level " + std::to_string(level));
            TempFolder folder;
            const std::string rom = folder.Write("Game (Europe).sms", content.bytes);
            const std::string zip = folder.Path() + "Game (Europe).zip";

            const NewZipResult result = WriteNewZip(rom, zip, level);

            ASSERT_EQ(result.error, "");
            EXPECT_EQ(result.fileSize, content.bytes.size());
            EXPECT_EQ(result.zipSize, std::filesystem::file_size(zip));
            EXPECT_EQ(RealClientsReject(zip), "");
            // The listing has one line per entry with its name, size and CRC. This proves that the
            // rom is the only entry, stored under its file name without the folder.
            EXPECT_EQ(PythonListing(zip), "Game (Europe).sms " +
                                              std::to_string(content.bytes.size()) + " " +
                                              CrcOf(content.bytes) + "\n");
            EXPECT_EQ(ReadBytes(rom), content.bytes) << "the file itself is left alone";
            // Counts the folder's entries; the two are the rom and its zip.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                    std::filesystem::directory_iterator()),
                      2)
                << "no temporary file stays";
        }
    }
}

TEST(NewZip, FailsWithoutTouchingAnythingWhenTheNameIsTakenOrTheFileIsGone)
{
    TempFolder folder;
    const std::string rom = folder.Write("a.sms", "rom");
    const std::string taken = folder.Write("a.zip", "not mine");

    // An existing target is an error, not something to replace, so the other file's content must
    // survive the call.
    EXPECT_NE(WriteNewZip(rom, taken, 6).error, "");
    EXPECT_EQ(ReadBytes(taken), "not mine");
    EXPECT_NE(WriteNewZip(folder.Path() + "gone.sms", folder.Path() + "gone.zip", 6).error, "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "gone.zip"));
    // Still only the two files written above, so neither failure left a partial zip behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

// Zip roms deletes a rom only once this check passes its new zip: anything but the one entry
// holding the rom's very bytes fails it.
TEST(NewZip, TheCheckBeforeTheRomGoesPassesOnlyTheOneEntryWithTheRomsBytes)
{
    const std::string rom = "the rom's bytes";
    const uint32_t crc = Crc32Update(0, rom.data(), rom.size());
    std::string damaged = MakeZipBytes({{"a.sms", rom}});
    // Changes the first letter of "rom's" in the stored data and leaves the CRC in the headers as
    // it was. The name, size and recorded CRC still match the rom, so only reading the data itself
    // can show the difference.
    damaged[damaged.find("rom's")] = 'R';
    const struct {
        const char* what;
        std::string zip;
        bool passes;
    } cases[] = {
        {"the rom alone", MakeZipBytes({{"a.sms", rom}}), true},
        {"another name", MakeZipBytes({{"b.sms", rom}}), false},
        {"other bytes", MakeZipBytes({{"a.sms", "other bytes"}}), false},
        {"a second entry", MakeZipBytes({{"a.sms", rom}, {"b.txt", "b"}}), false},
        {"damaged data under the right CRC", damaged, false},
        {"no zip", rom, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string zip = folder.Write("a.zip", c.zip);
        // The check returns a text that is empty when the zip passes. It is given the name, size
        // and CRC expected of the one entry.
        EXPECT_EQ(CheckSingleEntryZip(zip, "a.sms", rom.size(), crc).empty(), c.passes);
    }
}

TEST(EntryFileName, KeepsOnlyTheLastPartOfAStoredNameAndRefusesNamesOfNoFile)
{
    // Both kinds of slash separate folders, whatever system made the zip. What follows the last
    // one is the name, so "a/../../x" gives "x". An empty result means that there is no file to
    // write: "folder/" has nothing after its slash, and the last part of "a/.." is a folder
    // reference.
    const struct {
        const char* stored;
        const char* name;
    } cases[] = {
        {"game.sms", "game.sms"},
        {"roms/eu/game.sms", "game.sms"},
        {"../x", "x"},
        {"/abs", "abs"},
        {"a/../../x", "x"},
        {"..\\x", "x"},
        {"C:\\roms\\g.sms", "g.sms"},
        {"folder/", ""},
        {"a/..", ""},
        {".", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EntryFileName(c.stored), c.name) << c.stored;
}

TEST(ZipComponent, AddFilesPutsAFileInTheOldEntrysPlaceAndNeverTakesAnotherEntrysName)
{
    OpsFixture f;
    const std::string zip = f.Path("set.zip");
    // The zip holds the entry to be replaced and, beside it, another entry that already has the
    // wanted new name. The comment is there to show that it outlives the rewriting.
    RunPythonZip(zip,
                 "z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)\n"
                 "z.writestr('readme.txt', 'read me')\n"
                 "z.writestr('roms/a.bin', 'old rom')\n"
                 "z.writestr('roms/a.sms', 'another rom')\n"
                 "z.comment = b'kept'\n"
                 "z.close()\n");
    const std::string repaired = f.folder.Write("work/a.sms", "repaired rom");
    ZipComponent component(f.session, f.host);

    // The three values are the file on disk, the name wanted in the zip and the entry it replaces.
    // Since roms/a.sms belongs to another entry, the new one becomes roms/a_.sms and stands
    // second, where roms/a.bin was.
    ASSERT_TRUE(component.AddFiles(zip, {{repaired, "roms/a.sms", "roms/a.bin"}}));

    EXPECT_EQ(PythonListing(zip), "readme.txt 7 " + CrcOf("read me") + "\nroms/a_.sms 12 " +
                                      CrcOf("repaired rom") + "\nroms/a.sms 11 " +
                                      CrcOf("another rom") + "\n");
    EXPECT_EQ(RealClientsReject(zip), "");
    // The assert runs inside Python; if the comment were lost the script would fail, and the
    // expectation is that this call does not throw.
    EXPECT_NO_THROW(RunPythonZip(zip, "assert zipfile.ZipFile(path).comment == b'kept'\n"));
    EXPECT_FALSE(f.Exists(repaired)) << "moved into the zip";
    EXPECT_TRUE(f.host.boxes.empty());
    EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), zip}))
        << "no temporary file stays";
}
