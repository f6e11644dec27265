// zipinfo on zips written by other programs, whose extra fields, compression and layout we do
// not choose: every case is made by each tool and answered both by the command line and, for
// the reads it takes, by the directory reader itself.
#include <gtest/gtest.h>

#include <random>

#include "support/cli_run.h"
#include "support/tail_reads.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "support/zip_tool.h"
#include "zip/zip_view.h"

namespace {

const std::string kMegaDrive = "Mega Drive";
const std::string kMegaDriveExtensions = ".md.bin";
// Bytes that do not compress, so that a zip holding them is larger than the 65535-byte window.
std::string RomBytes()
{
    std::mt19937 random(7);
    std::string bytes(100000, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random());
    return BytesWithCrc(0x5A0C3D1E, bytes);
}

const std::string kRom = RomBytes();
const std::string kRomAnswer = "5A0C3D1E\t100004\t";
const std::string kNotFound = "*\tError\tError";

// The tail reads the directory reader must take to answer.
enum class Reads {
    Unchecked,
    FirstWindowOnly,     // one 200-byte read
    CommentWindow,       // 200 bytes, then 65535 to find the end record behind the comment
    FromDirectoryStart,  // 200 bytes, then exactly the central directory and the end record
};

struct InteropCase {
    const char* zip;
    std::vector<ZipToolFile> files;  // in archive order, which is name order for 7z
    std::string archiveComment;
    std::string answer;  // CRC, size and stored name
    Reads reads;
};

std::vector<InteropCase> Cases()
{
    std::vector<ZipToolFile> manyNotes;
    for (int i = 100; i < 250; ++i)
        manyNotes.push_back({"readme-" + std::to_string(i) + ".txt", "n"});
    manyNotes.push_back({"zool.md", kRom});
    const std::string longName = std::string(150, 'd') + "/" + std::string(146, 'n') + ".md";
    const std::string sonic = "Sonic The Hedgehog (USA, Europe).md";
    return {
        {"one-rom.zip", {{sonic, kRom}}, "", kRomAnswer + sonic, Reads::FirstWindowOnly},
        {"comment.zip",
         {{"zool.md", kRom}},
         std::string(1000, 'c'),
         kRomAnswer + "zool.md",
         Reads::CommentWindow},
        // 151 entries: a central directory of 9,000 to 14,500 bytes, depending on the tool's
        // extras.
        {"long-directory.zip", manyNotes, "", kRomAnswer + "zool.md", Reads::FromDirectoryStart},
        {"readme-first.zip",
         {{"readme.txt", "hello"}, {"zool.md", kRom}},
         "",
         kRomAnswer + "zool.md",
         Reads::Unchecked},
        {"two-roms.zip",
         {{"first.md", kRom}, {"second.bin", "123456789"}},
         "",
         kRomAnswer + "first.md",
         Reads::Unchecked},
        {"readme-only.zip", {{"readme.txt", "hello"}}, "", kNotFound, Reads::Unchecked},
        {"empty.zip", {}, "", kNotFound, Reads::Unchecked},
        {"long-name.zip", {{longName, kRom}}, "", kRomAnswer + longName, Reads::Unchecked},
    };
}

// The central directory's size from the end record, which these archives end with.
uint64_t DirectorySize(const std::string& zip)
{
    const std::string tail = ReadFileTail(zip, 22);
    const auto* p = reinterpret_cast<const unsigned char*>(tail.data() + 12);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint64_t>(p[3]) << 24);
}

std::vector<uint64_t> ExpectedReads(Reads reads, const std::string& zip)
{
    switch (reads) {
        case Reads::Unchecked:
            return {};
        case Reads::FirstWindowOnly:
            return {200};
        case Reads::CommentWindow:
            return {200, 65535};
        case Reads::FromDirectoryStart:
            return {200, DirectorySize(zip) + 22};
    }
    return {};
}

class ZipInterop : public testing::TestWithParam<ZipTool> {};

}  // namespace

TEST_P(ZipInterop, ZipinfoAnswersZipsOfOtherPrograms)
{
    const ZipTool tool = GetParam();
    if (!ZipToolPresent(tool)) GTEST_SKIP() << ZipToolName(tool) << " is not installed";
    TempFolder folder;
    for (const auto& c : Cases()) {
        if (!c.archiveComment.empty() && !ZipToolWritesComments(tool)) continue;
        SCOPED_TRACE(std::string(ZipToolName(tool)) + " " + c.zip);
        const std::string zip = folder.Path() + c.zip;
        MakeZipWithTool(tool, zip, c.files, c.archiveComment);

        const CliResult result = RunCli({"zipinfo", "--format", kMegaDrive, zip});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.answer + "\t" + zip + "\n");

        if (c.reads == Reads::Unchecked) continue;
        const std::vector<uint64_t> expected = ExpectedReads(c.reads, zip);
        TailReads reads;
        EXPECT_EQ(ZipEntryCrc(zip, kMegaDriveExtensions), c.answer.substr(0, 8));
        EXPECT_EQ(reads.sizes, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ZipInterop,
                         testing::Values(ZipTool::InfoZip, ZipTool::SevenZip, ZipTool::Python),
                         [](const auto& info) { return std::string(ZipToolName(info.param)); });

// A zip without a rom of the format is answered; a file that is no zip fails, named on standard
// error, and the others are still answered.
TEST(ZipInterop, FileThatIsNoZipFailsAndZipWithoutRomHasNone)
{
    TempFolder folder;
    const std::string notZip = folder.Write("x.zip", "0123456789");
    const std::string noRom = folder.Write("y.zip", MakeZipBytes({{"readme.txt", "text"}}));
    const CliResult result = RunCli({"zipinfo", "--format", kMegaDrive, notZip, noRom});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "romsift-cli zipinfo: " + notZip + ": not a zip file\n");
    EXPECT_EQ(result.out, kNotFound + "\t" + noRom + "\n");
}
