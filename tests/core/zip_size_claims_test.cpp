// A zip's directory may claim any size for an entry: reading, testing and unzipping such a zip
// must take memory by what is really there, fail with a message, and leave the zip as it was.
#include <gtest/gtest.h>

#include <fstream>

#include "ops/unzip_roms.h"
#include "support/ops_fixture.h"
#include "support/zip_tool.h"
#include "zipops/zip_reader.h"

namespace {

constexpr size_t kLocalSizes = 18;    // compressed, then uncompressed size
constexpr size_t kCentralSizes = 20;  // likewise
// Far more than a test may take without notice; the claims are larger.
constexpr long kMaxGrowthKb = 64 * 1024;

void Put32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// The zip of one entry with its sizes in both headers replaced by the claims (0 keeps one).
std::string Claiming(std::string zip, uint32_t compressed, uint32_t size)
{
    for (const auto& [signature, offset] : {std::pair{std::string("PK\3\4", 4), kLocalSizes},
                                            std::pair{std::string("PK\1\2", 4), kCentralSizes}}) {
        const size_t header = zip.find(signature);
        if (compressed) Put32(zip, header + offset, compressed);
        if (size) Put32(zip, header + offset + 4, size);
    }
    return zip;
}

// The most address space the process has held: memory taken counts even where it is never
// touched, as the system may refuse it (no overcommit, a limit on the address space).
long PeakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmPeak:", 0) == 0) return std::stol(line.substr(7));
    return 0;
}

struct Claim {
    const char* what;
    uint32_t compressed;
    uint32_t size;
    // A false compressed size alone does not stop the data: the deflate stream ends by itself.
    bool readable;
};

const Claim kClaims[] = {
    {"200 MB from a few hundred bytes", 0, 200u << 20, false},
    {"nearly 4 GB", 0, 0xF0000000u, false},
    {"200 MB of compressed data in a small file", 200u << 20, 0, true},
    {"both sizes nearly 4 GB", 0xF0000000u, 0xF0000000u, false},
};

}  // namespace

TEST(ZipSizeClaims, ReadingAnEntryTakesMemoryByItsDataNotByTheClaim)
{
    if (!ZipToolPresent(ZipTool::Python)) GTEST_SKIP() << "python3 is missing";
    TempFolder folder;
    const std::string zip = folder.Path() + "made.zip";
    MakeZipWithTool(ZipTool::Python, zip, {{"game.sms", std::string(100000, 'a')}});
    const std::string made = ReadBytes(zip);
    for (const Claim& claim : kClaims) {
        SCOPED_TRACE(claim.what);
        folder.Write("claims.zip", Claiming(made, claim.compressed, claim.size));
        const long before = PeakMemoryKb();

        ZipReader reader(folder.Path() + "claims.zip");
        const std::string problem = reader.FirstProblem();

        EXPECT_EQ(problem.empty(), claim.readable) << problem;
        EXPECT_LT(PeakMemoryKb() - before, kMaxGrowthKb);
    }
}

TEST(ZipSizeClaims, UnzipOfAZipThatClaimsTooMuchKeepsItAndWritesNothing)
{
    if (!ZipToolPresent(ZipTool::Python)) GTEST_SKIP() << "python3 is missing";
    for (const Claim& claim : kClaims) {
        if (claim.readable) continue;
        SCOPED_TRACE(claim.what);
        OpsFixture f;
        const std::string zip = f.Path("game.zip");
        MakeZipWithTool(ZipTool::Python, zip, {{"game.sms", std::string(100000, 'a')}});
        const std::string bytes = Claiming(ReadBytes(zip), claim.compressed, claim.size);
        f.AddRow(f.folder.Write("game.zip", bytes), "12345678", "Game", kKindGoodDump);
        f.host.answers = {Host::Answer::Yes};

        EXPECT_EQ(UnzipRoms(f.session, f.host, false).failures, 1);

        EXPECT_TRUE(ReadBytes(zip) == bytes);
        EXPECT_EQ(f.Files(), (std::vector<std::string>{f.Path("Test.romdata"), zip}));
        EXPECT_TRUE(std::any_of(f.host.boxes.begin(), f.host.boxes.end(),
                                [](const auto& box) { return box.caption == "Zip error"; }));
    }
}
