/*
 * Checks a plan that answers questions about files as if its changes had been made, while the real
 * files stay as they were. Moves, new folders, removals and rewrites go into the plan, later calls
 * see their effect, and Lines() sums up the outcome. Each test ends by looking at the disk to
 * confirm that nothing there has changed.
 */
#include "ops/planned_file_changes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include "support/ops_fixture.h"

using Line = PlannedFileChanges::Line;

// How gtest shows a line that differs.
void PrintTo(const Line& line, std::ostream* out)
{
    *out << line.action << ' ' << line.path << " -> " << line.newPath;
}

TEST(PlannedFileChanges, PathsChangeOnlyInThePlanAndEachFileKeepsOneLine)
{
    OpsFixture f;
    const std::string a = f.folder.Write("a.sms", "a");
    const std::string b = f.folder.Write("b.sms", "b");
    const std::vector<std::string> before = f.Files();
    PlannedFileChanges plan;

    EXPECT_EQ(plan.Move(a, f.Path("A_.sms")), 0);
    EXPECT_EQ(plan.Move(f.Path("A_.sms"), f.Path("A.sms")), 0) << "a second pass";
    EXPECT_FALSE(plan.Exists(a));
    EXPECT_TRUE(plan.Exists(f.Path("A.sms")));
    // Gives the real path where the bytes are to be read: still the old one, since the file has
    // moved only in the plan.
    EXPECT_EQ(plan.ContentsOf(f.Path("A.sms")), a);
    // The first move's target is free again because the second pass moved the file on from it.
    EXPECT_EQ(plan.FreePathLike(f.Path("A.sms")), f.Path("A_.sms"));
    EXPECT_EQ(plan.Move(b, f.Path("A.sms")), EEXIST);
    EXPECT_EQ(plan.Move(b, f.Path("sub/b.sms")), ENOENT) << "no such folder yet";
    EXPECT_EQ(plan.Move(f.Path("gone.sms"), f.Path("c.sms")), ENOENT);
    EXPECT_TRUE(plan.CreateFolder(f.Path("sub/deeper/")));
    EXPECT_TRUE(plan.FolderExists(f.Path("sub")));
    EXPECT_FALSE(plan.CreateFolder(b + "/x")) << "a file stands in the way";
    EXPECT_EQ(plan.Move(b, f.Path("sub/deeper/b.sms")), 0);
    std::string why;
    // Would give a reason to keep the file if it were asked.
    const auto keepAll = [](const std::string&) { return std::string("kept"); };
    EXPECT_EQ(plan.RemoveCopy(f.Path("A.sms"), false, keepAll, why), 0)
        << "the plan checks nothing";
    EXPECT_EQ(plan.RemoveCopy(f.Path("gone.sms"), false, keepAll, why), ENOENT);
    EXPECT_FALSE(plan.Exists(f.Path("A.sms")));

    // The two moves and the removal of a.sms come down to one delete under its real path. Creating
    // sub/deeper/ gives a line for each missing level, outer folder first and both ahead of the
    // move that needs them.
    EXPECT_EQ(plan.Lines(),
              (std::vector<Line>{{"delete", a, "trash"},
                                 {"mkdir", f.Path("sub"), f.Path("sub")},
                                 {"mkdir", f.Path("sub/deeper"), f.Path("sub/deeper")},
                                 {"move", b, f.Path("sub/deeper/b.sms")}}));
    EXPECT_EQ(f.Files(), before);
    EXPECT_FALSE(f.Exists(f.Path("sub")));
}

TEST(PlannedFileChanges, RewritesChangeAPrivateCopyThatLaterLooksRead)
{
    OpsFixture f;
    const std::string rom = f.folder.Write("r.bin", "abcdef");
    std::string copyFolder;
    {
        // The inner block ends the plan's life early, so that the checks after it can see what its
        // destruction leaves behind.
        PlannedFileChanges plan;
        // Makes a step that cuts the file it is given to a size and returns true to report a
        // change.
        const auto cut = [](size_t size) {
            return [size](const std::string& file) {
                std::filesystem::resize_file(file, size);
                return true;
            };
        };
        EXPECT_FALSE(plan.Rewrite(rom, "fix", [](const std::string&) { return false; }));
        EXPECT_TRUE(plan.Lines().empty()) << "a step that changed nothing is no change";
        EXPECT_TRUE(plan.Rewrite(rom, "fix", cut(4)));
        // The second cut starts from the result of the first: six bytes become "abcd", then "abc".
        EXPECT_TRUE(plan.Rewrite(rom, "fix", cut(3)));
        EXPECT_EQ(plan.Move(rom, f.Path("r.sms")), 0);
        const std::string contents = plan.ContentsOf(f.Path("r.sms"));
        EXPECT_NE(contents, rom);
        EXPECT_EQ(ReadBytes(contents), "abc") << "both cuts, on one copy";
        EXPECT_EQ(plan.ContentsOf(rom), "");
        // The rewrites and the move share one line, which keeps the action "fix" and takes the new
        // path.
        EXPECT_EQ(plan.Lines(), (std::vector<Line>{{"fix", rom, f.Path("r.sms")}}));
        EXPECT_THROW(plan.Rewrite(f.Path("missing.bin"), "fix",
                                  [](const std::string& file) {
                                      if (!std::filesystem::exists(file))
                                          throw std::runtime_error("");
                                      return true;
                                  }),
                     std::runtime_error)
            << "a missing file is missing to the step too";
        // Two levels above the copy lies the folder to look for once the plan is gone. It has to
        // be noted now, while the copy's path can still be asked for.
        copyFolder = std::filesystem::path(contents).parent_path().parent_path().string();
    }
    EXPECT_EQ(ReadBytes(rom), "abcdef");
    EXPECT_FALSE(f.Exists(f.Path("r.sms")));
    EXPECT_FALSE(f.Exists(copyFolder)) << "the copies go with the plan";
}
