/*
 * Checks the reading of a DAT as a plain file and out of a zip. ReadDatFile takes a path and, for
 * a zip with several DATs, the name of the one wanted; DatsInZip lists the names to choose from.
 * The tests compare a zipped DAT with the same DAT read plainly, then go through the refusals by
 * their messages, which ReadError catches as text. Apart from one zip made by an outside tool, the
 * zips are built in memory and written to a temporary folder.
 */
#include "zipops/dat_file_reader.h"

#include <gtest/gtest.h>

#include "platform/text_lines.h"
#include "romdb/dat_import.h"
#include "support/dat_files.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "support/zip_tool.h"
#include "text/romsift_error.h"

namespace {

const char kTinyDat[] =
    "clrmamepro (\n\tname \"Maker - Console\"\n)\n"
    "game (\n\tname \"A\"\n\trom ( name \"Alpha (World).md\" size 4 crc 0a1b2c3d )\n)\n";

// Gives "no error" when the reading succeeds, so that a case expected to fail shows up as a wrong
// message. Exceptions of other types pass through.
std::string ReadError(const std::string& path)
{
    try {
        ReadDatFile(path);
    } catch (const RomsiftError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

// DAT groups hand their files out zipped: the zip's one DAT reads as the DAT itself would.
TEST(DatFileReader, AZippedDatReadsAsTheDatItHolds)
{
    const std::string name = "Sega - Game Gear.dat";
    READ_SHARED_DAT(content, name);
    TempFolder folder;
    const std::string zip = folder.Path() + "Sega - Game Gear (20240101).zip";
    ASSERT_TRUE(ZipToolPresent(ZipTool::InfoZip));
    MakeZipWithTool(ZipTool::InfoZip, zip, {{name, *content}});
    const DatFile zipped = ReadDatFile(zip);
    const DatFile plain = ReadDatFile(DatFilePath(name));
    EXPECT_EQ(zipped.name, plain.name);
    // Without this, two empty readings would agree as well.
    EXPECT_GT(zipped.roms.size(), 100u);
    EXPECT_EQ(MakeRomdataText(zipped, "X"), MakeRomdataText(plain, "X"));

    // Folders and other files beside the one DAT are no matter; the name's case is none either.
    const std::string mixed =
        folder.Write("mixed.zip", MakeZipBytes({{"readme.txt", "about"},
                                                {"dats/", ""},
                                                {"dats/T.XML",
                                                 "<datafile><game name=\"g\"><rom name=\"g.md\" "
                                                 "crc=\"12345678\"/></game></datafile>"}}));
    ASSERT_EQ(ReadDatFile(mixed).roms.size(), 1u);
    EXPECT_EQ(ReadDatFile(mixed).roms[0].crc, "12345678");
}

TEST(DatFileReader, WhatCannotBeImportedSaysWhy)
{
    TempFolder folder;
    const std::pair<std::string, std::string> cases[] = {
        {folder.Write("two.zip", MakeZipBytes({{"a.dat", kTinyDat}, {"sub/b.xml", kTinyDat}})),
         "the zip holds 2 DAT files: a.dat, sub/b.xml"},
        {folder.Write("none.zip", MakeZipBytes({{"readme.txt", kTinyDat}})),
         "the zip holds no DAT file (.dat or .xml)"},
        {folder.Write("empty.zip", MakeZipBytes({})), "the zip holds no DAT file (.dat or .xml)"},
        {folder.Write("broken.zip", MakeZipBytes({{"b.dat", "game (\n name \"x\"\n"}})),
         "b.dat: line 3: missing \")\""},
        {folder.Write("cut.zip", MakeZipBytes({{"a.dat", kTinyDat}}).substr(0, 60)),
         "the zip cannot be read: "},
        // A DAT whose roms carry only sizes, or are all undumped, gives no record.
        {folder.Write("sizes.dat", "game (\n name \"g\"\n rom ( name \"g.md\" size 1 )\n)\n"),
         "no rom in this DAT has a CRC-32, SHA-1 or MD5"},
        {folder.Write("nodump.dat",
                      "<datafile><game name=\"g\"><rom name=\"g.md\" status=\"nodump\"/></game>"
                      "</datafile>"),
         "no rom in this DAT has a CRC-32, SHA-1 or MD5"},
        {folder.Write("nodump.zip", MakeZipBytes({{"n.dat", "game ( name \"g\" )\n"}})),
         "no rom in this DAT has a CRC-32, SHA-1 or MD5"},
        {folder.Path() + "missing.dat", "Cannot open file " + folder.Path() + "missing.dat"},
    };
    // Only the beginning is compared, since the reason for cut.zip is given here no further than
    // its colon.
    for (const auto& [path, reason] : cases)
        EXPECT_TRUE(ReadError(path).starts_with(reason)) << path << ": " << ReadError(path);
}

// A group's pack: each DAT of the zip is offered by its name, and read when named.
TEST(DatFileReader, EachDatOfAZipIsOfferedAndReadByItsName)
{
    TempFolder folder;
    // Five tab-separated fields with the SHA-1 and MD5 left empty. Only the last part of the path,
    // S (World).md, becomes the rom's name.
    const std::string smdb = std::string(64, 'a') + "\tx/S (World).md\t\t\t0a1b2c3d\n";
    const std::string pack = folder.Write(
        "pack.zip",
        MakeZipBytes(
            {{"a.dat", kTinyDat}, {"dir/", ""}, {"readme.txt", "r"}, {"dir/S.DAT", smdb}}));
    // The names keep their folder and case, as they are what ReadDatFile takes to pick a DAT.
    EXPECT_EQ(DatsInZip(pack), (std::vector<std::string>{"a.dat", "dir/S.DAT"}));
    EXPECT_EQ(ReadDatFile(pack, "a.dat").name, "Maker - Console");
    const DatFile zipped = ReadDatFile(pack, "dir/S.DAT");
    ASSERT_EQ(zipped.roms.size(), 1u);
    EXPECT_EQ(zipped.roms[0].name, "S (World).md");
    EXPECT_EQ(ReadError(pack), "the zip holds 2 DAT files: a.dat, dir/S.DAT");
    try {
        // It is in the zip, but its extension is not a DAT's, so naming it does not get it read.
        ReadDatFile(pack, "readme.txt");
        FAIL() << "read a file that is no DAT";
    } catch (const RomsiftError& error) {
        EXPECT_STREQ(error.what(), "the zip holds no DAT named readme.txt");
    }
    // A plain DAT is no zip: it offers nothing, and is read without being named.
    const std::string plain = folder.Write("plain.dat", kTinyDat);
    EXPECT_EQ(DatsInZip(plain), std::vector<std::string>{});
    EXPECT_THROW(DatsInZip(folder.Path() + "missing.zip"), RomsiftError);
}
