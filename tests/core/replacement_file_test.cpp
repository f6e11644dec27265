/*
 * Exercises ReplacementFile, which gathers new content in a temporary file beside the target and
 * puts it in the target's place on Commit. Content comes from Write and from AppendFrom, which
 * copies a range of an opened ReadOnlyFile. Until Commit the target keeps its old bytes, and an
 * object destroyed without it takes its temporary file along.
 */
#include "platform/replacement_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fault_fs.h"
#include "support/temp_folder.h"
#include "text/romsift_error.h"

namespace {

}  // namespace

TEST(ReplacementFile, CommitPutsTheNewContentInPlaceWithTheFilesPermissions)
{
    TempFolder folder;
    const std::string target = folder.Write("game.zip", "old content");
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    // Whatever already has the temporary name is someone else's and stays as it is.
    folder.Write("game.zip.tmp", "not ours");
    {
        ReplacementFile file(target);
        // The plain ".tmp" name is occupied, so an underscore is put in before it.
        EXPECT_EQ(file.TempPath(), folder.Path() + "game.zip_.tmp");
        file.Write("new ", 4);
        ReadOnlyFile source;
        ASSERT_EQ(source.Open(target), 0);
        // The source is the very file being replaced. Offset 4 and length 7 pick "content" out of
        // "old content", which follows "new " to make "new content". This works only because the
        // target is untouched until the commit.
        file.AppendFrom(source, 4, 7);
        EXPECT_EQ(ReadBytes(target), "old content") << "nothing replaced before the commit";
        file.Commit();
    }
    EXPECT_EQ(ReadBytes(target), "new content");
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(ReadBytes(folder.Path() + "game.zip.tmp"), "not ours");
    EXPECT_EQ(
        FilesUnder(folder.Path()),
        (std::vector<std::string>{folder.Path() + "game.zip", folder.Path() + "game.zip.tmp"}));
}

TEST(ReplacementFile, CommitMakesAFileThatWasNotThere)
{
    TempFolder folder;
    const std::string target = folder.Path() + "Romsift.ini";
    // There is no old file to take permissions from or to replace, and that must not make the
    // commit fail.
    ReplacementFile file(target);
    file.Write("new", 3);
    file.Commit();
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(FilesUnder(folder.Path()), std::vector<std::string>{target});
}

TEST(ReplacementFile, WithoutACommitTheFileStaysAndTheCopyGoes)
{
    TempFolder folder;
    const std::string target = folder.Write("game.zip", "old content");
    ReadOnlyFile source;
    ASSERT_EQ(source.Open(target), 0);
    try {
        ReplacementFile file(target);
        file.Write("new", 3);
        // The source has 11 bytes, so only 7 remain after offset 4 when 100 are asked for. The
        // exception leaves the try block and destroys file on the way, which removes the temporary
        // copy.
        file.AppendFrom(source, 4, 100);  // past the end of the source
        FAIL() << "a source that ends early must fail";
    } catch (const RomsiftError& error) {
        EXPECT_STREQ(error.what(), "I/O error 5");
    }
    EXPECT_EQ(ReadBytes(target), "old content");
    EXPECT_EQ(FilesUnder(folder.Path()), (std::vector<std::string>{folder.Path() + "game.zip"}));
}

// Between two file systems the kernel does not copy; the bytes go through the program instead.
TEST(ReplacementFile, AppendsFromAnotherFileSystem)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "disk");
    SmallTmpfs disk;
    REQUIRE_FAULT(disk.Mount(folder.Path() + "disk", 1 << 20), "a small tmpfs");
    std::string bytes(100000, '\0');
    // The pattern repeats every 251 bytes, which does not divide the usual power-of-two buffer
    // sizes, so a block that is lost, repeated or shifted changes the result.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    const std::string source = folder.Write("source.bin", bytes);
    const std::string target = folder.Write("disk/target.bin", "old");

    ReadOnlyFile input;
    ASSERT_EQ(input.Open(source), 0);
    ReplacementFile file(target);
    // Starting at offset 1 checks that the fallback copy honours the offset too; 99999 bytes
    // should arrive.
    file.AppendFrom(input, 1, bytes.size() - 1);
    file.Commit();

    // Compared inside EXPECT_TRUE so that a failure does not print 100000 bytes.
    EXPECT_TRUE(ReadBytes(target) == bytes.substr(1));
}
