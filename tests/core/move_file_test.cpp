// Moving a file never replaces another and never loses the one it moves: within a file system
// it is a rename, across file systems a copy that is checked before the source goes.
#include <gtest/gtest.h>

#include <cerrno>

#include "ops/file_steps.h"
#include "support/fault_fs.h"
#include "support/ops_fixture.h"

namespace {

// "disk/" is the test folder's own file system, "other/" a tmpfs mounted in it.
struct MoveFixture : OpsFixture {
    SmallTmpfs other;
    bool mounted = false;

    MoveFixture()
    {
        std::filesystem::create_directories(Path("disk"));
        std::filesystem::create_directories(Path("other"));
        mounted = other.Mount(Path("other"), 1 << 20);
    }
};

}  // namespace

TEST(MoveFile, RefusesToReplaceAFileThatAppearedAtTheTargetOnEitherFileSystem)
{
    MoveFixture f;
    REQUIRE_FAULT(f.mounted, "a small tmpfs");
    for (const std::string target : {"disk/taken.sms", "other/taken.sms"}) {
        f.folder.Write("disk/rom.sms", "the rom");
        f.folder.Write(target, "someone else's");

        EXPECT_EQ(MoveFile(f.Path("disk/rom.sms"), f.Path(target)), EEXIST) << target;

        EXPECT_EQ(ReadBytes(f.Path(target)), "someone else's") << target;
        EXPECT_EQ(ReadBytes(f.Path("disk/rom.sms")), "the rom") << target;
    }
}

TEST(MoveFile, AcrossFileSystemsTheCopyGoesWhenTheSourceCannotBeRemoved)
{
    MoveFixture f;
    REQUIRE_FAULT(f.mounted, "a small tmpfs");
    f.folder.Write("other/rom.sms", "the rom");
    ASSERT_TRUE(f.other.MakeReadOnly());

    EXPECT_EQ(MoveFile(f.Path("other/rom.sms"), f.Path("disk/rom.sms")), EROFS);

    EXPECT_EQ(ReadBytes(f.Path("other/rom.sms")), "the rom");
    EXPECT_FALSE(f.Exists(f.Path("disk/rom.sms"))) << "one copy only, where it was";
}

TEST(MoveFile, AVanishedSourceFailsWithoutLeavingAnything)
{
    MoveFixture f;
    REQUIRE_FAULT(f.mounted, "a small tmpfs");
    for (const std::string target : {"disk/rom.sms", "other/rom.sms"}) {
        EXPECT_EQ(MoveFile(f.Path("disk/gone.sms"), f.Path(target)), ENOENT) << target;
        EXPECT_FALSE(f.Exists(f.Path(target))) << target;
    }
}
