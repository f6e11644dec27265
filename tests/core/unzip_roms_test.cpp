/*
 * Checks unzipping listed zips beside themselves, up to the deletion of each zip and the new scan
 * of what came out. A test writes real zips, adds a row for each, queues the user's answers on the
 * fake host and runs the operation. It then compares the files on disk, the rows of the list, and
 * the boxes and status texts the host recorded. The rule running through the tests is that a zip
 * is deleted only when everything in it was extracted, and that a file already there is left
 * unchanged. The last tests follow the file date from the zip entry to the extracted file.
 */
#include "ops/unzip_roms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>

#include "ops/zip_roms.h"
#include "support/listed_rows.h"
#include "support/ops_fixture.h"
#include "support/zip_bytes.h"
#include "support/zip_check.h"

namespace {

struct UnzipFixture : OpsFixture {
    UnzipFixture() : OpsFixture(RecordOf("rom a", ' ', "Alpha") + RecordOf("rom b", ' ', "Beta"))
    {
        // Answers the one confirmation that unzipping asks for. A test that runs a second
        // operation has to queue its own answers.
        host.answers = {Host::Answer::Yes};
    }
    OperationOutcome Unzip(bool selectedOnly = false)
    {
        return UnzipRoms(session, host, selectedOnly);
    }
    // Writes the zip and lists it in one step, without a scan. The caller passes the CRC because a
    // zip's row carries that of the rom inside, not that of the zip file.
    int AddZip(const std::string& relative, const std::vector<ZipSpecEntry>& entries,
               const std::string& crc, int kind = kKindGoodDump)
    {
        return AddRow(folder.Write(relative, MakeZipBytes(entries)), crc, "Zipped", kind);
    }
    std::vector<std::string> RowTexts() const
    {
        std::vector<std::string> rows;
        for (const RomRow& row : RowsOf(session.romList))
            rows.push_back(row.filename + "|" + row.type);
        return rows;
    }
};

// File times use their own clock, so the time is converted to the system clock first and then to
// whole seconds, which can be compared with mktime's result.
std::time_t ModifiedTime(const std::string& path)
{
    return std::chrono::system_clock::to_time_t(
        std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path)));
}

// The tm fields count years from 1900 and months from 0, so April 2003 is stored as 103 and 3. The
// -1 lets mktime work out whether daylight saving time applied on that date; a fixed 0 could be an
// hour off.
std::time_t LocalTimeOf(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace

TEST(UnzipRoms, ExtractsBesideTheZipWithoutFoldersDeletesItAndListsWhatCameOut)
{
    UnzipFixture f;
    // A row that is no zip: it is left out of the count of 3 in the question and keeps its place
    // in the list.
    f.AddRom("plain.sms", "plain", "Plain", kKindUnknown);
    f.AddZip("a.zip", {{"roms/a.sms", "rom a"}, {"readme.txt", "text"}, {"inner.zip", "zip"}},
             CrcOf("rom a"));
    f.folder.Write("b.sms", "was here first");
    f.AddZip("b.zip", {{"b.sms", "rom b"}, {"folder/", ""}}, CrcOf("rom b"));
    f.AddZip("folders.zip", {{"only/", ""}}, "00000000");

    const OperationOutcome outcome = f.Unzip();

    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(f.host.boxes[0].text,
              "Are you sure you want to unzip all 3 zipped rom(s)?\r\rNotes:\r"
              "- You can use the Stop Scan button to cancel the operation.\r"
              "- All files in the zips will be extracted, regardless of whether or not they're "
              "roms.\r"
              "- If successful, the zipfile will be deleted.\r"
              "- Any path information in the zipfile will be ignored.\r"
              "- This WILL unzip duplicates too.\r"
              "- No files will be overwritten.\r"
              "- Extracted files will then be re-scanned.");
    EXPECT_EQ(ReadBytes(f.Path("a.sms")), "rom a");
    EXPECT_EQ(ReadBytes(f.Path("readme.txt")), "text");
    EXPECT_EQ(ReadBytes(f.Path("b.sms")), "was here first")
        << "the file that was there keeps its name";
    EXPECT_EQ(ReadBytes(f.Path("b_.sms")), "rom b");
    EXPECT_FALSE(f.Exists(f.Path("a.zip")));
    EXPECT_FALSE(f.Exists(f.Path("b.zip")));
    EXPECT_FALSE(f.Exists(f.Path("folders.zip"))) << "nothing in it: wholly extracted";
    // The three zip rows are gone, and the extracted roms follow the row that stayed. Their kinds
    // come from the new scan, which finds both CRCs in the database.
    EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"plain.sms|Unknown", "a.sms|Good dump",
                                                      "b_.sms|Good dump"}))
        << "the text file is not listed; the nested zip holds no rom";
    // The first three status texts belong to the three zips, so the scan of the extracted files
    // comes fourth, at index 3.
    EXPECT_EQ(f.host.statusTexts[0], "Unzipping " + f.Path("a.zip") + " (file 1 of 3)...");
    EXPECT_EQ(f.host.statusTexts[3], "Scanning extracted files...");
    EXPECT_EQ(f.host.statuses.back().rfind("3 rom(s) unzipped in ", 0), 0u);
    EXPECT_TRUE(f.Logged(" - unzipping \"" + f.Path("a.zip") + "\""));
    // The total counts extracted bytes from every entry, roms or not: 5 for "rom a", 4 for "text",
    // 3 for "zip" and 5 for "rom b" make 17.
    EXPECT_EQ(f.session.log.Lines().back().rfind(
                  "Unzipping complete: 3 zipfiles unzipped (17 bytes in ", 0),
              0u);
}

TEST(UnzipRoms, ADuplicateZipIsUnzippedAndItsRomListedAsADuplicateAgain)
{
    UnzipFixture f;
    f.AddRom("a.sms", "rom a", "Alpha", kKindGoodDump);
    f.AddZip("copy/a.zip", {{"a.sms", "rom a"}}, CrcOf("rom a"), kKindDuplicate);

    f.Unzip();

    EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"a.sms|Good dump", "a.sms|Duplicate"}));
    // Both rows show the same file name, so the location proves that the second rom came out in
    // its zip's own folder.
    EXPECT_EQ(f.session.romList.Row(1).location, f.Path("copy/a.sms"));
}

TEST(UnzipRoms, HostileNamesNeverLeaveTheZipsFolderNorChangeAFileAndTheZipStays)
{
    UnzipFixture f;
    f.folder.Write("x", "outside, mine");
    f.folder.Write("in/b.sms", "mine too");
    const std::string zip = f.Path("in/evil.zip");
    // The script passes through two levels of escaping: four backslashes here are two in Python
    // and one in the stored name. The link entry is marked as made on Unix, with the symbolic link
    // mode 0o120777 in the upper 16 bits of its attributes, so a plain extractor might create a
    // link to the path in its data.
    RunPythonZip(zip,
                 "z = zipfile.ZipFile(path, 'w')\n"
                 "for name in ['../x', '/abs', 'a/../../x', '..\\\\x', 'dots/..', 'b.sms', "
                 "'b.sms']:\n"
                 "    z.writestr(name, 'evil ' + name)\n"
                 "link = zipfile.ZipInfo('link.sms')\n"
                 "link.create_system = 3\n"
                 "link.external_attr = 0o120777 << 16\n"
                 "z.writestr(link, '/etc/passwd')\n"
                 "z.close()\n");
    f.AddRow(zip, "00000001", "Evil", kKindUnknown);

    const OperationOutcome outcome = f.Unzip();

    // Failures count zips, not entries: five entries are refused below, yet this is 1.
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(f.Files(),
              (std::vector<std::string>{f.Path("Test.romdata"), f.Path("in/abs"),
                                        f.Path("in/b.sms"), f.Path("in/b_.sms"),
                                        f.Path("in/evil.zip"), f.Path("in/x"), f.Path("x")}));
    EXPECT_EQ(ReadBytes(f.Path("x")), "outside, mine");
    EXPECT_EQ(ReadBytes(f.Path("in/b.sms")), "mine too");
    EXPECT_EQ(ReadBytes(f.Path("in/x")), "evil ../x") << "the first of the entries named x";
    // A name taken by a file that was on disk before gets an underscore, as for the first b.sms. A
    // name already used by an earlier entry of the same zip is refused instead, as for the second
    // b.sms.
    EXPECT_EQ(ReadBytes(f.Path("in/b_.sms")), "evil b.sms");
    EXPECT_FALSE(std::filesystem::is_symlink(f.Path("in/link.sms")));
    const auto& boxes = f.host.boxes;
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().caption, "Error!");
    EXPECT_EQ(boxes.back().text,
              "At least one file was not able to be successfully extracted from\r" + zip +
                  "\rThis zipfile won't be deleted.");
    EXPECT_EQ(boxes.back().icon, Host::Icon::Information);
    int refusals = 0;
    for (const auto& box : boxes) refusals += box.caption == "Zip error";
    EXPECT_EQ(refusals, 5) << "two more x, dots/.., the second b.sms and the link";
    EXPECT_EQ(f.host.statuses.back().rfind("0 rom(s) unzipped in ", 0), 0u);
}

TEST(UnzipRoms, AnEntryWithABadCrcIsNotWrittenAndItsZipComesBackAsARow)
{
    UnzipFixture f;
    std::string bytes = MakeZipBytes({{"a.sms", "rom a"}, {"b.sms", "rom b"}});
    // The entry is stored without compression, so its text can be found in the zip's bytes.
    // Neither entry name contains "rom b", so the first match is the data.
    bytes[bytes.find("rom b")] = 'R';  // the data no longer has its stored CRC
    f.AddRow(f.folder.Write("ab.zip", bytes), CrcOf("rom a"), "Alpha", kKindGoodDump);

    f.Unzip();

    EXPECT_EQ(ReadBytes(f.Path("a.sms")), "rom a");
    EXPECT_FALSE(f.Exists(f.Path("b.sms")));
    EXPECT_TRUE(f.Exists(f.Path("ab.zip")));
    // Box 0 is the confirmation, box 1 the CRC error and box 2 the notice that the zip stays. The
    // assertion guards the indexes used below.
    ASSERT_GE(f.host.boxes.size(), 3u);
    EXPECT_EQ(f.host.boxes[1].text, "CRC error extracting b.sms from " + f.Path("ab.zip"));
    EXPECT_EQ(f.host.boxes[1].caption, "Zip error");
    EXPECT_TRUE(
        f.Logged("Zip error - CRC error extracting \"b.sms\" from \"" + f.Path("ab.zip") + "\""));
    EXPECT_EQ(f.host.boxes[2].caption, "Error!");
    // The zip is scanned again after the extracted file. Its rom is then already listed as a.sms,
    // so the zip comes back as a duplicate.
    EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"a.sms|Good dump", "ab.zip|Duplicate"}));
    EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), f.Path("a.sms"),
                                                   f.Path("ab.zip")}));
}

TEST(UnzipRoms, AStopLeavesTheZipsNotYetBegunAndListsWhatCameOut)
{
    UnzipFixture f;
    f.AddZip("a.zip", {{"a.sms", "rom a"}}, CrcOf("rom a"));
    f.AddZip("b.zip", {{"b.sms", "rom b"}}, CrcOf("rom b"));
    // The stop arrives at the host's second pump, when the first zip is done and the second not
    // yet begun.
    f.host.StopAtPump(2);

    const OperationOutcome outcome = f.Unzip();

    EXPECT_TRUE(outcome.stopped);
    EXPECT_TRUE(f.Exists(f.Path("b.zip")));
    EXPECT_FALSE(f.Exists(f.Path("b.sms")));
    // The row of the zip that was not reached keeps its place, and the rom from the finished zip
    // is added after it.
    EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"b.zip|Good dump", "a.sms|Good dump"}));
}

// The extended timestamp field (0x5455) holds the time exact to the second, in UTC; the DOS date
// and time, in steps of two seconds, are local time.
TEST(UnzipRoms, ExtractedFilesTakeTheDateTheirEntryStores)
{
    // Builds a script that writes one entry with a fixed DOS date. The argument is pasted in as
    // Python source, so it must be a bytes expression such as b''.
    const auto madeByPython = [](const std::string& extra) {
        return "import struct\n"
               "z = zipfile.ZipFile(path, 'w')\n"
               "info = zipfile.ZipInfo('a.sms', date_time=(2003, 4, 5, 6, 7, 8))\n"
               "info.extra = " +
               extra +
               "\n"
               "z.writestr(info, 'rom a')\n"
               "z.close()\n";
    };
    std::string zeroDate = MakeZipBytes({{"a.sms", "rom a"}});
    // The date is held twice, at offset 12 of the local header and at offset 14 of the central
    // directory header, and both copies are cleared so that they agree. Zero means month 0 and day
    // 0 of 1980, which mktime would turn into 30 November 1979.
    zeroDate.replace(12, 2, std::string(2, '\0'));
    zeroDate.replace(zeroDate.find("PK\x01\x02") + 14, 2, std::string(2, '\0'));
    const std::time_t dosTime = LocalTimeOf(2003, 4, 5, 6, 7, 8);
    const std::time_t odd = 1000000001;  // 2001-09-09 01:46:41 UTC
    // In the extra field, UT is the tag 0x5455 in little-endian order, 5 is the length of one flag
    // byte and a four-byte time, and bit 0 of the flags says that a modification time is present.
    // Flags of 2 lack that bit, so the time must be ignored and the DOS date used.
    const struct {
        const char* what;
        std::string python;  // writes the zip, when the bytes are not given
        std::string bytes;
        std::optional<std::time_t> expected;  // none: the time it was written
    } cases[] = {
        {"the DOS date and time alone, as local time", madeByPython("b''"), {}, dosTime},
        {"the extended timestamp before the DOS date",
         madeByPython("b'UT\\x05\\x00\\x01' + struct.pack('<i', 1000000001)"),
         {},
         odd},
        {"an extended timestamp without a modification time",
         madeByPython("b'UT\\x05\\x00\\x02' + struct.pack('<i', 1000000001)"),
         {},
         dosTime},
        {"a zero DOS date, which is no date", {}, zeroDate, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnzipFixture f;
        const std::string zip = f.Path("a.zip");
        if (c.bytes.empty())
            RunPythonZip(zip, c.python);
        else
            f.folder.Write("a.zip", c.bytes);
        f.AddRow(zip, CrcOf("rom a"), "Alpha", kKindGoodDump);
        const std::time_t before = std::time(nullptr);

        const OperationOutcome outcome = f.Unzip();

        EXPECT_EQ(outcome.failures, 0);
        ASSERT_EQ(ReadBytes(f.Path("a.sms")), "rom a");
        if (c.expected) {
            EXPECT_EQ(ModifiedTime(f.Path("a.sms")), *c.expected);
        } else {
            // The start was noted before unzipping. The 60 seconds leave room for coarse file
            // times, while a date read from the zero field would fall decades short.
            EXPECT_GE(ModifiedTime(f.Path("a.sms")), before - 60) << "not a day of 1979";
        }
    }
}

TEST(UnzipRoms, ZipRomsThenUnzipRomsKeepsTheRomsDate)
{
    UnzipFixture f;
    f.AddRom("a.sms", "rom a", "Alpha", kKindGoodDump);
    // DOS times have steps of two seconds.
    const std::time_t date = LocalTimeOf(2003, 4, 5, 6, 7, 8);
    std::filesystem::last_write_time(
        f.Path("a.sms"),
        std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(date)));
    // One answer for zipping and one for unzipping, used in that order.
    f.host.answers = {Host::Answer::Yes, Host::Answer::Yes};

    // These are assertions because the last checks mean something only if the rom really went into
    // the zip and its file was deleted in between.
    ASSERT_EQ(ZipRoms(f.session, f.host, false).failures, 0);
    ASSERT_TRUE(f.Exists(f.Path("a.zip")));
    ASSERT_FALSE(f.Exists(f.Path("a.sms")));
    ASSERT_EQ(f.Unzip().failures, 0);

    EXPECT_EQ(ReadBytes(f.Path("a.sms")), "rom a");
    EXPECT_EQ(ModifiedTime(f.Path("a.sms")), date);
}
