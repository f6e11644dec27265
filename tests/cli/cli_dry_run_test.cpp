#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "support/cli_run.h"
#include "support/database_text.h"
#include "support/layout_files.h"
#include "support/temp_folder.h"
#include "support/tsv_records.h"
#include "support/zip_bytes.h"

namespace fs = std::filesystem;

namespace {

// Every file under the folder by its path below it, with its bytes; folders as "/".
using Picture = std::map<std::string, std::string>;

Picture PictureOf(const std::string& root)
{
    Picture picture;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(entry.path(), root).string();
        picture[relative] = entry.is_directory() ? "/" : ReadBytes(entry.path().string());
    }
    return picture;
}

// What the plan says the folder holds after the real run. Each line is one file's whole change,
// from where it was before the run to where it is after it, so the lines hold together: a chain
// of renames is as many lines as files. The paths whose bytes a line changes are marked, since
// their new bytes are for the run to make.
struct PlannedPicture {
    Picture files;
    std::set<std::string> rewritten;
};

PlannedPicture ApplyPlan(const Picture& before, const std::string& root, const std::string& plan)
{
    PlannedPicture after{before, {}};
    const auto relative = [&root](const std::string& path) {
        return fs::relative(path, root).string();
    };
    Picture arriving;
    for (const auto& record : TsvRecords(plan)) {
        EXPECT_EQ(record.size(), 3u) << plan;
        if (record.size() != 3) continue;
        const std::string& action = record[0];
        const std::string from = relative(record[1]);
        if (action == "mkdir") {
            arriving[from] = "/";
            continue;
        }
        EXPECT_TRUE(before.count(from)) << action << ' ' << from << " is not there";
        after.files.erase(from);
        if (action == "delete") {
            EXPECT_TRUE(record[2] == "trash" || record[2] == "delete") << record[2];
            continue;
        }
        const std::string to = relative(record[2]);
        EXPECT_FALSE(arriving.count(to)) << "two files end at " << to;
        arriving[to] = before.count(from) ? before.at(from) : "";
        if (action != "rename" && action != "move") after.rewritten.insert(to);
    }
    for (const auto& [path, bytes] : arriving) after.files[path] = bytes;
    return after;
}

const std::string kHeader(512, 'H');
const std::string kAlpha = "alpha rom";
const std::string kOver = "gamma rom, overdumped";
const std::string kEpsilon = "epsilon, wrong extension";
const std::string kRight = "right extension already";
const std::string kZeta = "zeta rom, zipped";
const std::string kEta = PlainRom(16 * 1024, "eta rom, interleaved");

// A program folder and a rom folder that give every operation work: names to change, a chain of
// renames, a chain of repairs that ends in a new extension, a new extension whose name is taken,
// a rom that has its right extension already, a duplicate, a zip whose rom has another name, and
// a rom in the SMD layout, which Fix writes in its plain form under the plain form's extension.
struct DryRunFixture {
    TempFolder home, roms, trash;

    DryRunFixture()
    {
        home.Write("Test.romdata",
                   DatabaseText("Test", ".sms.bin.md",
                                RecordOf(kAlpha, ' ', "Alpha") + RecordOf("beta rom", ' ', "Beta") +
                                    RecordOf(kHeader + kOver, 'F', "Gamma", "H512") +
                                    RecordOf(kOver, 'O', "Gamma", "9") +
                                    RecordOf(kOver.substr(0, 9), 'E', "Gamma", "sms") +
                                    RecordOf(kEpsilon, 'E', "Epsilon", "sms") +
                                    RecordOf(kRight, 'E', "Right", "sms") +
                                    RecordOf(kZeta, ' ', "Zeta") + RecordOf(kEta, ' ', "Eta")));
        roms.Write("a.sms", "beta rom");     // wants Beta.sms, which the next file holds
        roms.Write("Beta.sms", kAlpha);      // wants Alpha.sms
        roms.Write("sub/copy.sms", kAlpha);  // a duplicate
        roms.Write("chain.bin", kHeader + kOver);
        roms.Write("e.bin", kEpsilon);
        roms.Write("e.sms", "someone else's");
        roms.Write("right.sms", kRight);
        roms.Write("z.zip", MakeZipBytes({{"dir/zipped.sms", kZeta}}));
        roms.Write("s.smd", InLayout(LayoutNamed("SMD"), kEta));
    }

    CliResult Run(const std::string& command, const std::vector<std::string>& more)
    {
        std::vector<std::string> words = {"--home",   home.Path(), command,
                                          "--format", "Test",      "--subfolders"};
        words.insert(words.end(), more.begin(), more.end());
        words.push_back(roms.Path());
        return RunCli(words);
    }
};

// The trash of the desktop, for the command line's children: one of the test's own.
class TrashFolder final {
public:
    explicit TrashFolder(const std::string& path)
    {
        const char* before = std::getenv("XDG_DATA_HOME");
        m_saved = before ? std::optional<std::string>(before) : std::nullopt;
        ::setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~TrashFolder()
    {
        if (m_saved)
            ::setenv("XDG_DATA_HOME", m_saved->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<std::string> m_saved;
};

struct DryRunCase {
    std::string command;
    std::vector<std::string> flags;
    size_t planLines;
};

// A case per command that offers --dry-run, and one per choice that changes what it does.
const DryRunCase kDryRunCases[] = {
    {"rename", {}, 7},
    {"rename-in-zips", {}, 1},
    {"fix", {}, 3},
    {"delete-duplicates", {"--permanently"}, 1},
    {"delete-duplicates", {"--to-trash"}, 1},
    {"remove", {"--select", "*"}, 0},
    {"sort", {"--to", "ROMS"}, 11},  // the Automatic layout in the rom folder itself
    {"zip", {}, 7},                  // e.bin and e.sms both want e.zip
    {"unzip", {}, 2},                // the rom out, the zip gone
    {"test", {}, 0},
};

}  // namespace

TEST(CliDryRun, ThePlanIsWhatTheRealRunThenDoes)
{
    for (const DryRunCase& c : kDryRunCases) {
        SCOPED_TRACE(c.command + (c.flags.empty() ? "" : " " + c.flags[0]));
        DryRunFixture f;
        const TrashFolder trash(f.trash.Path());
        const Picture before = PictureOf(f.roms.Path());
        std::vector<std::string> flags = c.flags;
        std::replace(flags.begin(), flags.end(), std::string("ROMS"), f.roms.Path());
        std::vector<std::string> dryFlags = flags;
        dryFlags.push_back("--dry-run");
        const CliResult plan = f.Run(c.command, dryFlags);
        ASSERT_EQ(plan.status, 0) << plan.err;
        EXPECT_EQ(PictureOf(f.roms.Path()), before) << "a dry run changes nothing";
        EXPECT_EQ(PictureOf(f.trash.Path()), Picture{});
        EXPECT_EQ(TsvRecords(plan.out).size(), c.planLines) << plan.out;
        EXPECT_EQ(plan.err.find("Are you sure"), std::string::npos) << "a dry run asks nothing";
        EXPECT_NE(plan.err.find("nothing was changed"), std::string::npos) << plan.err;

        std::vector<std::string> realFlags = flags;
        realFlags.push_back("--yes");
        const CliResult real = f.Run(c.command, realFlags);
        ASSERT_EQ(real.status, 0) << real.err;
        const Picture after = PictureOf(f.roms.Path());
        const PlannedPicture planned = ApplyPlan(before, f.roms.Path(), plan.out);
        std::vector<std::string> plannedPaths, realPaths;
        for (const auto& [path, bytes] : planned.files) plannedPaths.push_back(path);
        for (const auto& [path, bytes] : after) realPaths.push_back(path);
        ASSERT_EQ(realPaths, plannedPaths) << plan.out;
        for (const auto& [path, bytes] : after) {
            if (planned.rewritten.count(path))
                EXPECT_NE(bytes, planned.files.at(path)) << path << " was to be rewritten";
            else
                EXPECT_EQ(bytes, planned.files.at(path)) << path;
        }
    }
}

// A command that offers --dry-run without a case above would print a plan nobody has held
// against its real run.
TEST(CliDryRun, EveryCommandThatOffersItHasACase)
{
    const CliResult list = RunCli({"--help"});
    ASSERT_EQ(list.status, 0);
    const std::string commandsHeading = "commands:\n";
    std::istringstream lines(
        list.out.substr(list.out.find(commandsHeading) + commandsHeading.size()));
    std::set<std::string> offering;
    for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        const CliResult help = RunCli({"help", command});
        ASSERT_EQ(help.status, 0) << command;
        if (help.out.find("--dry-run") != std::string::npos) offering.insert(command);
    }
    std::set<std::string> covered;
    for (const DryRunCase& c : kDryRunCases) covered.insert(c.command);
    EXPECT_EQ(offering, covered) << list.out;
}
