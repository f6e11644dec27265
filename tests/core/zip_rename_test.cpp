/*
 * Renames an entry inside zips made by common tools or built byte by byte, and checks the returned
 * status and reason, the raw bytes, and the names that other zip programs then read. Each case
 * works in its own temporary folder: a zip is written there, ZipRename gets the old name, the new
 * name and the path, and the file is read back. Renamed zips go through TestZipWithTools, while
 * refused and unmatched ones must equal the bytes written before. The helpers find headers by
 * signature and read or overwrite fields at fixed offsets, both to damage or flag a zip and to
 * read its flags afterwards.
 */
#include "zipops/zip_rename.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "support/zip_tool.h"

namespace {

using Status = ZipRenameResult::Status;

// Rom bytes that do not compress to nothing, so every tool stores real data.
std::string RomBytes(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& byte : bytes) {
        // The unsigned state wraps at 32 bits by definition, so every platform makes the same
        // bytes. The top byte is taken because the low bits of such a generator repeat after a few
        // steps. The first state is 3554416254, which gives the byte 0xD3.
        state = state * 1103515245 + 12345;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

void Patch(std::string& bytes, size_t at, const std::string& with)
{
    // As many bytes go as come, so the offsets stored in the zip still hold after a patch inside
    // it. The length is that of the string: a patch with zero bytes needs a std::string built with
    // an explicit length.
    bytes.replace(at, with.size(), with);
}

// Position of the n-th (from 0) occurrence of a signature.
size_t Nth(const std::string& bytes, const std::string& signature, int n)
{
    // n = 0 gives the first hit; for n = 1 the search resumes one byte after it. Callers ask only
    // for entries the zip has.
    size_t at = bytes.find(signature);
    while (n-- > 0) at = bytes.find(signature, at + 1);
    return at;
}

// These open each central directory header and the end of central directory record.
const std::string kCentral("PK\x01\x02", 4);
const std::string kEnd("PK\x05\x06", 4);

uint16_t U16At(const std::string& bytes, size_t at)
{
    // Zip fields are little-endian: the bytes 00 08 give 0x0800. Without the casts, a byte from
    // 0x80 up could be negative where char is signed, and would fill the high bits with ones.
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The general purpose flags of the n-th entry: its central header's, then its local header's.
std::pair<uint16_t, uint16_t> FlagsOf(const std::string& zip, int n)
{
    const size_t central = Nth(zip, kCentral, n);
    // Offset 42 of a central header holds the 32-bit position of its local header, read here as
    // two halves. The high half is widened to size_t first, since shifting a promoted int by 16
    // could overflow. The position is used as an index into the string, so it must count from the
    // zip's first byte.
    const size_t local = U16At(zip, central + 42) | size_t{U16At(zip, central + 44)} << 16;
    // The flags lie at offset 8 in a central header but at 6 in a local one, which lacks the
    // "version made by" field.
    return {U16At(zip, central + 8), U16At(zip, local + 6)};
}

// The first entry's name marked as UTF-8 in both its headers, as tools that write such names
// mark it.
std::string WithUtf8Flag(std::string zip)
{
    // Bit 11 is 0x0800, stored low byte first. The length is given because the string starts with
    // a zero byte. The whole flag word is replaced, so any other bit set in it would be lost.
    const std::string flag("\x00\x08", 2);
    // Offset 6 is right only because the first local header starts at byte 0 of the zip.
    Patch(zip, 6, flag);
    Patch(zip, Nth(zip, kCentral, 0) + 8, flag);
    return zip;
}

}  // namespace

// Zips as the tools users have write them, renamed to a name of the same length and of another,
// pass every tester and hold the new name; the comment and
// any bytes before the first entry are carried over.
TEST(ZipRename, ZipsMadeByToolsStayWholeWithNamesOfAnyLength)
{
    const struct {
        const char* what;
        ZipTool tool;
        ZipToolLayout layout;
        bool prefix;
    } cases[] = {
        {"Info-ZIP", ZipTool::InfoZip, ZipToolLayout::Usual, false},
        {"Info-ZIP with data descriptors", ZipTool::InfoZip, ZipToolLayout::DataDescriptors, false},
        {"Info-ZIP zip64", ZipTool::InfoZip, ZipToolLayout::Zip64, false},
        {"Info-ZIP after a stub", ZipTool::InfoZip, ZipToolLayout::Usual, true},
        {"7z", ZipTool::SevenZip, ZipToolLayout::Usual, false},
        {"Python", ZipTool::Python, ZipToolLayout::Usual, false},
        {"Python streamed", ZipTool::Python, ZipToolLayout::DataDescriptors, false},
    };
    const std::string rom = RomBytes(40000);
    const std::string stub(1000, 'S');
    for (const auto& c : cases) {
        // GTEST_SKIP leaves the whole test, not just this case: the cases after the first missing
        // tool do not run either.
        if (!ZipToolPresent(c.tool)) GTEST_SKIP() << ZipToolName(c.tool) << " is missing";
        // With a tool that writes no comment this stays empty, and the comparison of the zip's
        // tail below then holds trivially.
        const std::string comment = ZipToolWritesComments(c.tool) ? "made for a test" : "";
        // "Zelda II.SMS" is as long as "dir/Game.SMS".
        for (const std::string newName : {"Zelda II.SMS", "Game (Europe).SMS"}) {
            // The second name has 17 bytes against 12, so everything after the local name moves by
            // five and the stored offsets must follow. The first name needs no move.
            SCOPED_TRACE(std::string(c.what) + ", to " + newName);
            TempFolder folder;
            const std::string zip = folder.Path() + "game.zip";
            MakeZipWithTool(c.tool, zip, {{"dir/Game.SMS", rom}, {"readme.txt", "notes"}}, comment,
                            c.layout);
            if (c.prefix) {
                const std::string made = ReadBytes(zip);
                folder.Write("game.zip", stub + made);
                // "zip -A" adds the stub's length to the stored offsets. Without it they would be
                // 1000 bytes short, and ZipRename refuses such a zip, as a case of
                // RefusedZipsAreLeftByteIdentical shows.
                ASSERT_EQ(RunShell("zip -q -A " + ShellQuote(zip)), 0);
            }

            const ZipRenameResult result = ZipRename("dir/Game.SMS", newName, zip);

            EXPECT_EQ(result.status, Status::Renamed) << result.reason;
            EXPECT_EQ(result.entries, 1);
            const ZipTestersReport report = TestZipWithTools(zip);
            EXPECT_EQ(report.failures, "");
            EXPECT_EQ(report.names, (std::vector<std::string>{newName, "readme.txt"}));
            const std::string after = ReadBytes(zip);
            // The archive comment is the last field of a zip, so it must be the file's tail.
            EXPECT_EQ(after.substr(after.size() - comment.size()), comment);
            if (c.prefix) {
                EXPECT_EQ(after.substr(0, stub.size()), stub);
            }
            EXPECT_EQ(FilesUnder(folder.Path()),
                      (std::vector<std::string>{folder.Path() + "game.zip"}));
        }
    }
}

// Layouts no common tool writes, made byte by byte.
TEST(ZipRename, HandMadeLayoutsStayWhole)
{
    const std::string rom = RomBytes(3000);
    // A data descriptor follows the entry's data and has 12 bytes without its signature or 16 with
    // it, so a rename that moves data must tell the two apart. "GAME.SMS" finds "game.sms": names
    // match without regard to case.
    const struct {
        const char* what;
        std::vector<ZipSpecEntry> entries;
        std::string oldName, newName;
    } cases[] = {
        {"data descriptors without their signature",
         {{"x.txt", "first", {}, {}, ZipDescriptor::Unsigned},
          {"game.sms", rom, {}, {}, ZipDescriptor::Unsigned},
          {"y.txt", "last", {}, {}, ZipDescriptor::Unsigned}},
         "game.sms",
         "Game (World).sms"},
        {"data descriptors with their signature",
         {{"game.sms", rom, {}, {}, ZipDescriptor::Signed}, {"y.txt", "last"}},
         "GAME.SMS",
         "G.sms"},
        {"central extra fields and entry comments",
         {{"game.sms", rom,
           std::string("\x99\x99\x03\x00"
                       "abc",
                       7),
           "a comment"},
          {"y.txt", "last", std::string("\x98\x98\x00\x00", 4), "another"}},
         "game.sms",
         "Game (Japan).sms"},
        {"a local name unlike the central one",
         {{"game.sms", rom, {}, {}, ZipDescriptor::None, "dir/game.sms"}},
         "game.sms",
         "abcd.sms"},
    };
    // In the last case "abcd.sms" is as long as the central name, but the local name
    // "dir/game.sms" has 12 bytes. Comparing the new name with the central one alone would not
    // show that the local header changes its length.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string zip = folder.Write("t.zip", MakeZipBytes(c.entries, "the comment"));

        const ZipRenameResult result = ZipRename(c.oldName, c.newName, zip);

        EXPECT_EQ(result.status, Status::Renamed) << result.reason;
        const ZipTestersReport report = TestZipWithTools(zip);
        EXPECT_EQ(report.failures, "");
        std::vector<std::string> expected;
        for (const auto& entry : c.entries)
            expected.push_back(entry.name == "game.sms" ? c.newName : entry.name);
        EXPECT_EQ(report.names, expected);
        EXPECT_EQ(FilesUnder(folder.Path()), (std::vector<std::string>{folder.Path() + "t.zip"}));
    }
}

TEST(ZipRename, SameLengthNameDifferingInCaseChangesOnlyTheNameBytes)
{
    TempFolder folder;
    const std::string before = MakeZipBytes({{"readme.txt", "r"}, {"game.sms", RomBytes(500)}});
    const std::string zip = folder.Write("t.zip", before);

    const ZipRenameResult result = ZipRename("game.sms", "Game.sms", zip);

    EXPECT_EQ(result.status, Status::Renamed);
    const std::string after = ReadBytes(zip);
    // The loop below indexes both strings by the new size, so equal sizes are a precondition.
    ASSERT_EQ(after.size(), before.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back(i);
    // Only the 'g' differs from 'G', so exactly one byte changes per header. The local headers
    // come before the central directory: find gives the local name and rfind the central one.
    EXPECT_EQ(changed, (std::vector<size_t>{before.find("game.sms"), before.rfind("game.sms")}))
        << "the local and the central name";
    const ZipTestersReport report = TestZipWithTools(zip);
    EXPECT_EQ(report.failures, "");
    EXPECT_EQ(report.names, (std::vector<std::string>{"readme.txt", "Game.sms"}));
}

TEST(ZipRename, ZipWithoutTheOldNameIsNotTouched)
{
    // The second zip has no entries at all, which is valid and must give NotFound rather than
    // Refused.
    for (const std::string& bytes : {MakeZipBytes({{"other.sms", "x"}}), MakeZipBytes({})}) {
        TempFolder folder;
        const std::string zip = folder.Write("t.zip", bytes);
        EXPECT_EQ(ZipRename("game.sms", "Game (World).sms", zip).status, Status::NotFound);
        EXPECT_EQ(ReadBytes(zip), bytes);
    }
}

// A zip whose layout does not check out, or whose rename would leave two entries of one name,
// is refused before anything is written.
TEST(ZipRename, RefusedZipsAreLeftByteIdentical)
{
    const std::string rom = RomBytes(2000);
    const std::string two = MakeZipBytes({{"game.sms", rom}, {"b.txt", "b"}});
    std::string badSignature = two;
    Patch(badSignature, Nth(two, kCentral, 1), "PK\x01\x03");
    std::string overlapping = two;
    // The second entry's local header position becomes 0, where "game.sms" already starts, so two
    // entries claim the same bytes.
    Patch(overlapping, Nth(two, kCentral, 1) + 42, std::string(4, '\0'));
    std::string lostHeader = two;
    // Position 1 lies inside the first local header, one byte past its signature.
    Patch(lostHeader, Nth(two, kCentral, 0) + 42, std::string("\x01\0\0\0", 4));
    std::string severalDisks = two;
    // Offset 4 of the end record is the number of this disk; anything but 0 means a zip split over
    // several.
    Patch(severalDisks, two.rfind(kEnd) + 4, std::string("\x01\0", 2));
    std::string badDescriptor =
        MakeZipBytes({{"game.sms", rom, {}, {}, ZipDescriptor::Signed}, {"b.txt", "b"}});
    // The CRC comes right after the descriptor's signature, so it no longer equals the one in the
    // central header.
    Patch(badDescriptor, badDescriptor.find("PK\x07\x08") + 4, "BAD!");
    std::string cutShort = two;
    // The first local header and its name take 30 + 8 bytes, so bytes 100 to 109 are rom data. The
    // central directory then starts ten bytes before the place the end record gives.
    cutShort.erase(100, 10);

    // The two clashes differ in kind: "B.TXT" meets "b.txt" of another entry, while "Game.sms"
    // would go to both entries that match the old name. The last name has 70004 bytes, and a zip's
    // 16-bit length field ends at 65535.
    const struct {
        const char* what;
        std::string bytes;
        std::string oldName, newName;
        std::string reason;
    } cases[] = {
        {"no end record", "not a zip at all, just some text that is long enough", "game.sms",
         "Game (World).sms", "it has no end of central directory record"},
        {"several disks", severalDisks, "game.sms", "Game (World).sms", "it spans several disks"},
        {"a bad central signature", badSignature, "game.sms", "Game (World).sms",
         "its central directory is damaged"},
        {"two entries at one place", overlapping, "game.sms", "Game (World).sms",
         "its entries overlap"},
        {"no local header where the central one points", lostHeader, "game.sms", "Game (World).sms",
         "the local header of \"game.sms\" is damaged"},
        {"bytes before the first entry not counted in the offsets", "stub" + two, "game.sms",
         "Game (World).sms", "its central directory is damaged"},
        {"a zip cut short", cutShort, "game.sms", "Game (World).sms",
         "its central directory is damaged"},
        {"a data descriptor unlike the central header", badDescriptor, "game.sms",
         "Game (World).sms",
         "the data descriptor of \"game.sms\" does not match its central header"},
        {"a new name another entry has", two, "game.sms", "B.TXT",
         "two of its entries would be named \"B.TXT\""},
        {"several entries with the old name", MakeZipBytes({{"game.sms", "1"}, {"GAME.SMS", "2"}}),
         "game.sms", "Game.sms", "two of its entries would be named \"Game.sms\""},
        {"a name too long for a zip", two, "game.sms", std::string(70000, 'n') + ".sms",
         "the new name is too long for a zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string zip = folder.Write("t.zip", c.bytes);

        const ZipRenameResult result = ZipRename(c.oldName, c.newName, zip);

        EXPECT_EQ(result.status, Status::Refused);
        EXPECT_EQ(result.reason, c.reason);
        // EXPECT_TRUE on a comparison keeps a failure from printing the binary content, as
        // EXPECT_EQ would.
        EXPECT_TRUE(ReadBytes(zip) == c.bytes);
        EXPECT_EQ(FilesUnder(folder.Path()), (std::vector<std::string>{folder.Path() + "t.zip"}));
    }
}

// Readers take a name beyond ASCII as code page 437 unless both headers carry the UTF-8 flag
// (bit 11): "Pokémon" would read as "Pok├⌐mon". The flag follows the new name; every other bit and
// every other entry stay as they were.
TEST(ZipRename, UtfEightFlagFollowsTheNewName)
{
    const std::string rom = RomBytes(2000);
    const std::string plain = MakeZipBytes({{"game.sms", rom}, {"b.txt", "b"}});
    const std::string described = MakeZipBytes({{"game.sms", rom, {}, {}, ZipDescriptor::Signed}});
    const std::string flagged = WithUtf8Flag(MakeZipBytes({{"Pokémon.sms", rom}, {"b.txt", "b"}}));
    const uint16_t utf8 = 0x800;
    // With a data descriptor, bit 3 (value 8) is set as well, so 0x808 is expected. In the last
    // case the byte E9 would need two continuation bytes in UTF-8 but is followed by 'm'. The flag
    // must go, and code page 437 shows E9 as "Θ".
    const struct {
        const char* what;
        std::string bytes;
        std::string oldName, newName;
        uint16_t flags;     // of the renamed entry, in both headers
        std::string shown;  // the name as Python's zipfile reads it
    } cases[] = {
        {"a name beyond ASCII gets the flag", plain, "game.sms", "Pokémon (Japan).sms", utf8,
         "Pokémon (Japan).sms"},
        {"beside the data descriptor's bit", described, "game.sms", "Pokémon.sms", utf8 | 8,
         "Pokémon.sms"},
        {"an ASCII name keeps the flag it had", flagged, "Pokémon.sms", "Pokemon (Japan).sms", utf8,
         "Pokemon (Japan).sms"},
        {"an ASCII name over one without the flag", plain, "game.sms", "Game (World).sms", 0,
         "Game (World).sms"},
        {"a name that is not UTF-8 loses it", flagged, "Pokémon.sms", "Pok\xE9mon.sms", 0,
         "PokΘmon.sms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string zip = folder.Write("t.zip", c.bytes);

        const ZipRenameResult result = ZipRename(c.oldName, c.newName, zip);

        ASSERT_EQ(result.status, Status::Renamed) << result.reason;
        const std::string after = ReadBytes(zip);
        // Both headers must agree, so the pair is compared with the same value twice.
        EXPECT_EQ(FlagsOf(after, 0), std::make_pair(c.flags, c.flags));
        // The described zip has a single entry, so there is no second one to look up.
        if (c.bytes != described) {
            EXPECT_EQ(FlagsOf(after, 1), FlagsOf(c.bytes, 1)) << "the other entry";
        }
        const ZipTestersReport report = TestZipWithTools(zip);
        EXPECT_EQ(report.failures, "");
        // names[0] is read next, and an empty report must fail here instead of being indexed.
        ASSERT_FALSE(report.names.empty());
        EXPECT_EQ(report.names[0], c.shown);
    }
}
