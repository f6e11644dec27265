/*
 * Checks how settings are read from an ini file into SavedSettings and how they are written back
 * to disk. The reading cases put a small text into a temporary folder, read it with a fixed
 * program path and compare the result with the defaults or with listed values. The writing cases
 * start from a SavedSettings value and inspect the keys, the lines or the raw content of the file,
 * often reading it again to close the circle. Writing merges into an existing file, so cases about
 * absent keys write to a new one. The last write cases make the file system refuse, and expect the
 * old content to survive.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/option_switches.h"
#include "platform/text_lines.h"
#include "support/fault_fs.h"
#include "support/temp_folder.h"
#include "text/romsift_error.h"

namespace {

constexpr char kProgram[] = "/opt/romsift/romsift";

// Uses the same file name for each call, so a test that calls it repeatedly in one folder reads
// the text of the latest call.
SavedSettings ReadText(const TempFolder& folder, const std::string& content)
{
    return ReadSettings(folder.Write("Romsift.ini", content), kProgram);
}

// The directory comes from the program path given to ReadSettings, so a default-constructed value
// would not match until it is filled in here. The other fields keep what SavedSettings starts
// with.
SavedSettings Defaults()
{
    SavedSettings settings;
    settings.directory = kProgram;
    return settings;
}

// The key of every "key=value" line, in file order, prefixed with its section.
std::vector<std::string> KeysInFile(const std::string& path)
{
    std::vector<std::string> keys;
    std::string section;
    for (const auto& line : ReadTextLines(path)) {
        // The brackets stay in the prefix, so the key Left under [Settings] becomes
        // "[Settings]Left", spelled as the file spells it.
        if (line.starts_with("[")) section = line;
        const size_t equals = line.find('=');
        // Cutting at the first equals sign keeps the key intact when the value contains another
        // one. Blank lines and comments without an equals sign add nothing to the list.
        if (equals != std::string::npos) keys.push_back(section + line.substr(0, equals));
    }
    return keys;
}

}  // namespace

// The file is never created, and reading must still give a complete value instead of an error. The
// single fields are checked as well, because comparing with Defaults() would still pass if a
// default changed on both sides.
TEST(SettingsFile, MissingFileGivesTheDefaults)
{
    TempFolder folder;
    const SavedSettings settings = ReadSettings(folder.Path() + "Romsift.ini", kProgram);
    EXPECT_EQ(settings, Defaults());
    EXPECT_EQ(settings.width, 565);
    EXPECT_EQ(settings.height, 330);
    EXPECT_EQ(settings.columnWidths[1], 20) << "the Location column starts narrow";
    EXPECT_EQ(settings.columnWidths[3], 0) << "the CRC column starts with no width";
    EXPECT_EQ(settings.fontName, "Verdana");
    EXPECT_TRUE(settings.options.deletePermanently);
}

// Comparing the whole value shows that a maximised window leaves the stored position and size at
// their defaults.
TEST(SettingsFile, MaximisedAloneKeepsEveryOtherDefault)
{
    TempFolder folder;
    SavedSettings expected = Defaults();
    expected.maximised = true;
    EXPECT_EQ(ReadText(folder, "[Settings]\nMaximised=1\n"), expected);
}

TEST(SettingsFile, ValuesReadAsTheirTypes)
{
    // Each line sets one of the two fields, and the other column then holds that field's default:
    // 100 for left, false for includeSubfolders.
    struct Case {
        const char* line;
        int left;
        bool includeSubfolders;
    };
    // Numbers may be negative or hexadecimal with either case of the prefix: 0x1F is 16 + 15 = 31.
    // "12abc" is rejected whole, not read as 12, and 99999999999 does not fit a 32-bit int, so
    // both give 100. Spaces around key and value are dropped. A switch is on for a number other
    // than zero, such as 2, while "yes" is no number and gives the default.
    const Case cases[] = {
        {"Left=250", 250, false},
        {"Left=-40", -40, false},
        {"Left=0x1F", 31, false},
        {"Left=0XfF", 255, false},
        {"Left=12abc", 100, false},
        {"Left=", 100, false},
        {"Left=99999999999", 100, false},
        {"  left  =  7  ", 7, false},
        {"Include subdirectories=yes", 100, false},
        {"Include subdirectories=2", 100, true},
        {"INCLUDE SUBDIRECTORIES=0x1", 100, true},
        {"Include subdirectories=0", 100, false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // The section name is in lower case here and capitalised in other tests, so these cases
        // also rely on section names matching without regard to case.
        const SavedSettings settings =
            ReadText(folder, std::string("[settings]\n") + c.line + "\n");
        EXPECT_EQ(settings.left, c.left) << c.line;
        EXPECT_EQ(settings.options.includeSubfolders, c.includeSubfolders) << c.line;
    }
    // A value that is not a number gives the default, also when the default is true.
    EXPECT_TRUE(
        ReadText(folder, "[Options menu]\nUpdate while scanning=no\n").options.updateWhileScanning);
    // The counterpart to the line above: a real zero does switch the option off, so the true
    // result for "no" came from the default and not from an ignored key.
    EXPECT_FALSE(
        ReadText(folder, "[Options menu]\nUpdate while scanning=0\n").options.updateWhileScanning);
}

// A text of 1500 characters is cut to its first 1023 without an error. The quotes around the font
// name are removed, but the two spaces before and the one after the word stay, which is how a
// value can keep spaces at its ends.
TEST(SettingsFile, TextsAreCutAndUnquoted)
{
    TempFolder folder;
    const std::string longName(1500, 'n');
    const SavedSettings settings =
        ReadText(folder, "[Settings]\nFormat=" + longName + "\nFont name=\"  Spaced \"\n");
    EXPECT_EQ(settings.format, std::string(1023, 'n'));
    EXPECT_EQ(settings.fontName, "  Spaced ");
}

// Beep and message box are alternatives, so reading must not leave both on: the message box key
// comes second and switches the beep off. Two zeros are accepted as they are, and no choice is
// forced.
TEST(SettingsFile, LaterRadioKeyWinsWhenBothAreSet)
{
    TempFolder folder;
    const SavedSettings settings = ReadText(folder,
                                            "[Options menu]\n"
                                            "Beep on scan completion=1\n"
                                            "Message box on scan completion=1\n"
                                            "Beep after operations=0\n"
                                            "Message box after operations=0\n");
    EXPECT_FALSE(settings.options.beepOnScan);
    EXPECT_TRUE(settings.options.messageBoxOnScan);
    EXPECT_FALSE(settings.options.beepAfterOperations) << "a group may have nothing ticked";
    EXPECT_FALSE(settings.options.messageBoxAfterOperations);
}

// 0x22C17C51 is 583105617 in hexadecimal, so the first two reads hold the same number in two
// spellings. The third is larger by one and must not be recognised.
TEST(SettingsFile, SecretNumberIsReadButNeverWritten)
{
    TempFolder folder;
    EXPECT_TRUE(ReadText(folder, "[Settings]\nSecret number=583105617\n").secretNumberKnown);
    EXPECT_TRUE(ReadText(folder, "[Settings]\nSecret number=0x22C17C51\n").secretNumberKnown);
    EXPECT_FALSE(ReadText(folder, "[Settings]\nSecret number=583105618\n").secretNumberKnown);

    // A new file is needed for this check, because writing keeps keys that an existing file
    // already holds and a leftover key would look like a written one.
    const std::string path = folder.Path() + "fresh.ini";
    SavedSettings settings = Defaults();
    settings.secretNumberKnown = true;
    WriteSettings(path, settings);
    for (const auto& key : KeysInFile(path)) EXPECT_NE(key, "[Settings]Secret number");
}

// The settings written at the end carry the three addresses that were read, so the writer has
// something it must leave out. Without a [Links] section the website address is empty.
TEST(SettingsFile, LinkAddressesAreReadButNeverWritten)
{
    TempFolder folder;
    const SavedSettings settings = ReadText(folder,
                                            "[Links]\nWebsite=https://romsift.example.org/"
                                            "\nCommunity site=https://omblix.example.net/"
                                            "\nUpdate page=https://omblix.example.net/u.htm\n");
    EXPECT_EQ(settings.websiteAddress, "https://romsift.example.org/");
    EXPECT_EQ(settings.communityAddress, "https://omblix.example.net/");
    EXPECT_EQ(settings.updatePageAddress, "https://omblix.example.net/u.htm");
    EXPECT_EQ(ReadText(folder, "").websiteAddress, "");

    // This is a different file from the one ReadText filled, so a [Links] key found in it could
    // only have come from WriteSettings.
    const std::string path = folder.Path() + "fresh.ini";
    WriteSettings(path, settings);
    for (const auto& key : KeysInFile(path)) EXPECT_FALSE(key.starts_with("[Links]")) << key;
}

TEST(SettingsFile, FontStyleAndCompressionComeBackAsRead)
{
    TempFolder folder;
    const std::string path =
        folder.Write("Romsift.ini", "[Settings]\nFont style=3\nZip compression=5\n");
    const SavedSettings settings = ReadSettings(path, kProgram);
    // The style is a set of bits, so the stored 3 stands for both flags at once.
    EXPECT_EQ(settings.fontStyle, kFontStyleBold | kFontStyleItalic);
    EXPECT_EQ(settings.options.zipCompression, 5);

    WriteSettings(path, settings);
    const auto lines = ReadTextLines(path);
    // A count of one shows that the existing line was overwritten; a second copy appended to the
    // section would make it two.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Font style=3"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Zip compression=5"), 1);
    EXPECT_EQ(ReadSettings(path, kProgram), settings);
}

// Reads back a value with many fields changed at once and compares it whole, so a field written
// under one key and read under another shows up as a difference.
TEST(SettingsFile, EveryValueSurvivesARoundTrip)
{
    TempFolder folder;
    SavedSettings settings;
    settings.left = -3;
    settings.top = 7;
    settings.width = 800;
    settings.height = 600;
    settings.minimised = true;
    settings.verticalSplitPosition = 250;
    settings.format = "Game Gear";
    // The spaces inside the path and the slash at its end must come back unchanged.
    settings.directory = "/media/roms/ Game Gear /";
    settings.columnWidths = {1, 2, 3, 4, 5};
    settings.fontName = "DejaVu Sans";
    settings.fontSize = 11;
    settings.fontStyle = kFontStyleItalic;
    settings.options.includeSubfolders = true;
    settings.options.updateWhileScanning = false;
    settings.options.highlightAddedItems = true;
    settings.options.beepOnScan = false;
    settings.options.messageBoxOnScan = true;
    settings.options.deletePermanently = false;
    settings.options.logActivities = true;
    settings.options.appendLog = true;
    settings.options.diagnoseUnknownRoms = false;
    settings.options.useCrcCache = false;
    settings.options.zipCompression = 9;
    settings.showButtonCaptions = false;
    settings.listStyleToolbarButtons = true;
    // Toolbars 2 and 0 trade indexes, so the five positions stay distinct while their order
    // differs from the default.
    settings.toolbars[2] = {120, 0, true};
    settings.toolbars[0] = {80, 2, false};
    // An ampersand is doubled in the key, and a doubled one reads as a single one. A folder whose
    // real name contains two therefore needs four in the file, or it would come back as
    // "/roms/A&B".
    settings.favourites = {"/roms/R&D", "/roms/A&&B", "/roms/plain"};

    const std::string path = folder.Path() + "Romsift.ini";
    WriteSettings(path, settings);
    EXPECT_EQ(ReadSettings(path, kProgram), settings);
}

TEST(SettingsFile, EverySwitchIsKeptUnderItsOwnKey)
{
    TempFolder folder;
    const std::string path = folder.Path() + "Romsift.ini";
    std::set<std::string> keys;
    for (const OptionSwitch& option : OptionSwitches()) {
        // insert reports false for a key already in the set, which catches two switches sharing
        // one key. They would overwrite each other's value in the file.
        EXPECT_TRUE(keys.insert(std::string(option.settingsKey)).second) << option.settingsKey;
        // Both values are tried because one of them equals the default, and reading would return
        // that one even if the key had never been stored.
        for (const bool value : {false, true}) {
            SavedSettings settings;
            // The table names each switch by a pointer to a member of the options, so a switch
            // added to it is covered here without a change to the test.
            settings.options.*option.member = value;
            WriteSettings(path, settings);
            const std::vector<std::string> written = KeysInFile(path);
            EXPECT_NE(std::find(written.begin(), written.end(),
                                "[Options menu]" + std::string(option.settingsKey)),
                      written.end());
            EXPECT_EQ(ReadSettings(path, kProgram).options.*option.member, value)
                << option.settingsKey;
        }
    }
}

// The folder is the key and its value stays empty, which is why the expected line ends in an
// equals sign. Reading halves the ampersands again and gives the folder's real name.
TEST(SettingsFile, FavouriteKeysDoubleTheAmpersand)
{
    TempFolder folder;
    const std::string path = folder.Path() + "Romsift.ini";
    SavedSettings settings = Defaults();
    settings.favourites = {"/home/me/R&D roms", "/home/me/R&D roms"};
    WriteSettings(path, settings);

    const auto lines = ReadTextLines(path);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "/home/me/R&&D roms="), 1)
        << "the same folder added twice is one key";
    EXPECT_EQ(ReadSettings(path, kProgram).favourites,
              std::vector<std::string>{"/home/me/R&D roms"});
}

// A key written by hand with a single "&" reads as itself; it is written back under the same key,
// not joined by its doubled form, which would read as the favourite a second time. The second
// file is a fuzzer's: its stray carriage return ends a line, so the rest becomes such a key.
TEST(SettingsFile, HandWrittenFavouriteKeysAreWrittenBackAsTheyStand)
{
    // In "/roms/C&D&&E" the single ampersand stays and the pair becomes one, giving "/roms/C&D&E".
    // In the second file "/a" and "ZOption[settings]" have no equals sign and so are no
    // favourites, which leaves "&WIDTH" without the space that followed it.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"[Favourite folders]\r\n/roms/R&D=\r\n/roms/A&&B=\r\n/roms/C&D&&E=\r\n",
         {"/roms/R&D", "/roms/A&B", "/roms/C&D&E"}},
        {"[Favourite folders]\n/a\nZOption[settings]\r&WIDTH = 0x100\r\n", {"&WIDTH"}},
    };
    for (const auto& [content, favourites] : cases) {
        TempFolder folder;
        const SavedSettings read = ReadText(folder, content);
        EXPECT_EQ(read.favourites, favourites) << content;
        // This is the file ReadText has just filled, so the write meets the hand-written keys
        // where they stand.
        const std::string path = folder.Path() + "Romsift.ini";
        WriteSettings(path, read);
        EXPECT_EQ(ReadSettings(path, kProgram).favourites, favourites) << ReadBytes(path);
    }
}

TEST(SettingsFile, FavouritesStopAt8192BytesOfKeyNames)
{
    TempFolder folder;
    // 81 keys of 100 characters take 81 * 101 + 1 = 8182 bytes; the 82nd no longer fits.
    std::string content = "[Favourite folders]\n";
    std::vector<std::string> expected;
    for (int i = 0; i < 90; ++i) {
        // One slash, 95 letters and four digits make 100 characters. Counting from 1000 keeps the
        // number at four digits for all 90 keys, so each takes the same room.
        std::string key = "/" + std::string(95, 'f') + std::to_string(1000 + i);
        content += key + "=\n";
        // The 82nd key would bring the total to 8182 + 101 = 8283 bytes, over the limit of 8192.
        // It is dropped whole, as are those after it.
        if (i < 81) expected.push_back(key);
    }
    EXPECT_EQ(ReadText(folder, content).favourites, expected);
}

// Pins the exact order and spelling of the keys in a new file. "Log activites" is part of the file
// format as it stands: under another spelling, the value in an existing file would no longer be
// found.
TEST(SettingsFile, FreshFileHoldsTheKeysInWritingOrder)
{
    TempFolder folder;
    const std::string path = folder.Path() + "Romsift.ini";
    SavedSettings settings = Defaults();
    settings.favourites = {"/a"};
    // Toolbar sections are written by index and not by toolbar number, so swapping the first and
    // last index gives the order 4, 1, 2, 3, 0 in the list below.
    settings.toolbars[4].index = 0;
    settings.toolbars[0].index = 4;
    WriteSettings(path, settings);

    const std::vector<std::string> expected = {
        "[Settings]Maximised",
        "[Settings]Minimised",
        "[Settings]Top",
        "[Settings]Left",
        "[Settings]Width",
        "[Settings]Height",
        "[Settings]Vertical split position",
        "[Settings]Format",
        "[Settings]Directory",
        "[Settings]Include subdirectories",
        "[Settings]Name column width",
        "[Settings]Location column width",
        "[Settings]Filename column width",
        "[Settings]CRC column width",
        "[Settings]Type column width",
        "[Settings]Font name",
        "[Settings]Font size",
        "[Settings]Font style",
        "[Settings]Zip compression",
        "[Favourite folders]/a",
        "[Options menu]Update while scanning",
        "[Options menu]Highlight added items",
        "[Options menu]Update during operations",
        "[Options menu]Highlight during operations",
        "[Options menu]Beep on scan completion",
        "[Options menu]Message box on scan completion",
        "[Options menu]Show results on scan completion",
        "[Options menu]Beep after operations",
        "[Options menu]Message box after operations",
        "[Options menu]Delete files permanently",
        "[Options menu]Log activites",
        "[Options menu]Append log",
        "[Options menu]Diagnose unknown roms",
        "[Options menu]Scan files of any extension",
        "[Options menu]Use CRC cache",
        "[Options menu]Verify with SHA-1",
        "[Options menu]Recompress archives to zip",
        "[Options menu]Show button captions",
        "[Options menu]Show toolbar captions",
        "[Options menu]List style toolbar buttons",
        "[Toolbars]Toolbar 4 width",
        "[Toolbars]Toolbar 4 index",
        "[Toolbars]Toolbar 4 break",
        "[Toolbars]Toolbar 1 width",
        "[Toolbars]Toolbar 1 index",
        "[Toolbars]Toolbar 1 break",
        "[Toolbars]Toolbar 2 width",
        "[Toolbars]Toolbar 2 index",
        "[Toolbars]Toolbar 2 break",
        "[Toolbars]Toolbar 3 width",
        "[Toolbars]Toolbar 3 index",
        "[Toolbars]Toolbar 3 break",
        "[Toolbars]Toolbar 0 width",
        "[Toolbars]Toolbar 0 index",
        "[Toolbars]Toolbar 0 break",
    };
    EXPECT_EQ(KeysInFile(path), expected);
    const auto lines = ReadTextLines(path);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Directory=/opt/romsift/romsift"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Maximised=0"), 1);
}

TEST(SettingsFile, ExistingKeysAreOverwrittenInPlaceAndNothingIsRemoved)
{
    TempFolder folder;
    // Mixes what the writer must leave alone (comments, an unknown key, the [Icons] section) with
    // a known key in other capitals and a favourite that the new settings no longer contain.
    const std::string path = folder.Write("Romsift.ini",
                                          "; kept by hand\n"
                                          "[Settings]\n"
                                          "Old key=still here\n"
                                          "; about the width\n"
                                          "WIDTH=640\n"
                                          "Secret number=583105617\n"
                                          "[Icons]\n"
                                          "Game Gear=3\n"
                                          "[Favourite folders]\n"
                                          "/gone=\n"
                                          "; at the very end\n");
    SavedSettings settings = ReadSettings(path, kProgram);
    settings.width = 700;
    settings.favourites = {"/new"};
    WriteSettings(path, settings);

    const auto keys = KeysInFile(path);
    // Stops the test here if the list is too short, since the next lines index into it.
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(keys[0], "[Settings]Old key");
    EXPECT_EQ(keys[1], "[Settings]WIDTH") << "overwritten where it stood, spelled as it was";
    EXPECT_EQ(keys[2], "[Settings]Secret number");
    EXPECT_EQ(keys[3], "[Settings]Maximised") << "new keys follow the section's old ones";

    const auto lines = ReadTextLines(path);
    // Asks for exactly one match, so a line that was duplicated fails the check just as a lost one
    // does.
    auto has = [&lines](const std::string& line) {
        return std::count(lines.begin(), lines.end(), line) == 1;
    };
    EXPECT_TRUE(has("; kept by hand"));
    EXPECT_TRUE(has("; about the width"));
    EXPECT_TRUE(has("Old key=still here"));
    EXPECT_TRUE(has("WIDTH=700"));
    EXPECT_TRUE(has("Secret number=583105617"));
    EXPECT_TRUE(has("[Icons]"));
    EXPECT_TRUE(has("Game Gear=3"));
    // Dropping a favourite from the settings does not take its key out of the file, so the next
    // read returns "/gone" again beside "/new".
    EXPECT_TRUE(has("/gone="));
    EXPECT_TRUE(has("/new="));
    EXPECT_TRUE(has("; at the very end"));
    EXPECT_EQ(IconRow(path, "Game Gear.romdata"), 3);

    const auto before = ReadWholeFile(path);
    WriteSettings(path, settings);
    EXPECT_EQ(ReadWholeFile(path), before) << "writing the same values again changes nothing";
}

// The first path treats a regular file as a folder and the second names a folder that does not
// exist. Neither is created or repaired: the caller gets an error with the full path in its text,
// which is why the message is compared and not just the type.
TEST(SettingsFile, FailedWriteNamesTheFile)
{
    TempFolder folder;
    const std::string notAFolder = folder.Write("file", "x");
    for (const std::string& path :
         {notAFolder + "/Romsift.ini", folder.Path() + "missing/Romsift.ini"}) {
        try {
            WriteSettings(path, Defaults());
            ADD_FAILURE() << "no error for " << path;
        } catch (const RomsiftError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
        }
    }
}

// The file refuses writing as it stands: permission bits stop an ordinary user, and the immutable
// flag stops root as well.
TEST(SettingsFile, ReadOnlyFileIsNotWrittenAndKeepsItsContent)
{
    TempFolder folder;
    const std::string path = folder.Write("Romsift.ini", "[Settings]\nLeft=5\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    ImmutableFlag stuck;
    // Opening for append tests for write access without emptying the file. If the open fails, the
    // permission bits are enough and the flag is never set; if it succeeds, as it does for root,
    // the immutable flag is tried.
    const bool unwritable = !std::ofstream(path, std::ios::app) || stuck.Set(path);
    REQUIRE_FAULT(unwritable, "a read-only file");
    try {
        WriteSettings(path, Defaults());
        ADD_FAILURE() << "no error";
    } catch (const RomsiftError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(ReadWholeFile(path), "[Settings]\nLeft=5\n");
    // A failed write must not leave its temporary file beside the settings.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(SettingsFile, FullDiskKeepsTheOldFileWhole)
{
    TempFolder folder;
    const std::string disk = folder.Path() + "disk/";
    std::filesystem::create_directories(disk);
    SmallTmpfs tmpfs;
    REQUIRE_FAULT(tmpfs.Mount(disk, 64 * 1024), "a small tmpfs");
    const std::string path = disk + "Romsift.ini";
    const std::string old = "[Settings]\nLeft=5\n[Favourite folders]\n/roms/a=\n";
    // The old settings go in before the filler takes the remaining room. The unnamed stream closes
    // at the end of this statement, so the text is in the file before the disk fills up.
    std::ofstream(path, std::ios::binary) << old;
    {
        // Whatever room is left goes to another file.
        std::ofstream filler(disk + "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // The flush pushes each block out of the stream's buffer; without it a full disk would go
        // unnoticed for a while. The loop ends at the first block that does not fit.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    SavedSettings settings = Defaults();
    // The letter repeats after 26 folders, but the number at the end keeps all 60 names different.
    for (int i = 0; i < 60; ++i)  // some 6 KiB, two pages of the tmpfs
        settings.favourites.push_back("/roms/" + std::string(100, static_cast<char>('a' + i % 26)) +
                                      std::to_string(i));

    EXPECT_THROW(WriteSettings(path, settings), RomsiftError);
    EXPECT_EQ(ReadWholeFile(path), old) << "every setting and favourite is still there";
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    std::filesystem::remove(disk + "filler");
    WriteSettings(path, settings);
    // The 60 new favourites join "/roms/a", which was already in the file. With one byte after
    // each name and one at the end they take about 6.5 KB, below the 8192 bytes at which reading
    // stops.
    EXPECT_EQ(ReadSettings(path, kProgram).favourites.size(), 61u) << "written once there is room";
}

TEST(SettingsFile, IconRows)
{
    struct Case {
        const char* content;
        const char* database;
        int row;
    };
    // Without icon numbers in the file, built-in rows apply, such as 4 for Mega Drive. A number
    // for one database turns them off for the others, so "Game Gear=3" leaves Mega Drive at 0,
    // while an empty value does not. Text or a negative number gives 0. The key is the database
    // name without ".romdata" in any capitals, but an upper-case extension stays part of the key.
    const Case cases[] = {
        {"", "Game Gear.romdata", 1},
        {"", "Mega Drive.romdata", 4},
        {"", "SC-3000.romdata", 2},
        {"", "Unknown.romdata", 0},
        {"[Icons]\nGame Gear=\n", "Mega Drive.romdata", 4},
        {"[Icons]\nGame Gear=3\n", "Mega Drive.romdata", 0},
        {"[Icons]\nGame Gear=3\n", "game gear.romdata", 3},
        {"[icons]\nMega Drive=two\n", "Mega Drive.romdata", 0},
        {"[Icons]\nMega Drive=-1\n", "Mega Drive.romdata", 0},
        {"[Icons]\nMega Drive.ROMDATA=2\n", "Mega Drive.ROMDATA", 2},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Write("Romsift.ini", c.content);
        EXPECT_EQ(IconRow(path, c.database), c.row) << c.content << " / " << c.database;
    }
    EXPECT_EQ(IconRow(folder.Path() + "none.ini", "Game Gear.romdata"), 1);
}
