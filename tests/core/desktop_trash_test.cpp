/*
 * Checks MoveToDesktopTrash on real folders. A moved file ends up under files/ in the trash, and a
 * record of the same name under info/ says where it came from; the two must appear together or not
 * at all. The function returns 0 or an errno value, and after a failure the file has to be where
 * it was. The last test leaves the temporary folders for a second file system, where a different
 * trash is chosen, and therefore cleans up by itself.
 */
#include "platform/desktop_trash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct TrashFixture {
    TempFolder place;
    TempFolder data;
    // Built from data, so it must stay declared after it. Nothing here creates this folder: the
    // first move has to make it along with share/.
    std::string trash = data.Path() + "share/Trash/";

    std::string Info(const std::string& name) const
    {
        return ReadBytes(trash + "info/" + name + ".trashinfo");
    }
};

// The record's lines, with the deletion date checked for its form and then left out.
std::string RecordWithoutDate(const std::string& info)
{
    // Only the form of the date is checked, as the moment of the run is not known beforehand. It
    // must be the last line of the record. If it is missing, the expectation fails and the text
    // comes back unchanged.
    static const std::regex date("DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$");
    EXPECT_TRUE(std::regex_search(info, date)) << info;
    return std::regex_replace(info, date, "");
}

}  // namespace

TEST(DesktopTrash, MovesTheFileAndRecordsWhereItWasSoItCanBePutBack)
{
    TrashFixture f;
    // The blank, the letter outside ASCII and the percent sign each need escaping in the record,
    // while the name under files/ keeps them as they are.
    const std::string rom = f.place.Write("sub dir/Año 100%.sms", "rom");
    ASSERT_EQ(MoveToDesktopTrash(rom, f.trash), 0);
    EXPECT_FALSE(fs::exists(rom));
    EXPECT_EQ(ReadBytes(f.trash + "files/Año 100%.sms"), "rom");
    // Links in the path of the temporary folder are resolved here, so the comparison also holds
    // where that folder is reached through a link.
    const std::string folder = fs::canonical(f.place.Path()).string();
    // Escaping works byte by byte: the blank becomes %20, ñ is two bytes in UTF-8 and becomes
    // %C3%B1, and % becomes %25. The slashes between folders stay.
    EXPECT_EQ(RecordWithoutDate(f.Info("Año 100%.sms")),
              "[Trash Info]\nPath=" + folder + "/sub%20dir/A%C3%B1o%20100%25.sms\n");
    struct stat status {};
    ASSERT_EQ(::stat(f.trash.c_str(), &status), 0);
    // The mask removes the file type bits, leaving only the permissions to compare.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the trash is the user's alone";
}

TEST(DesktopTrash, KeepsEveryFileOfOneNameApart)
{
    TrashFixture f;
    for (const char* folder : {"a/", "b/", "c/"}) {
        // Each file holds the name of its own folder, so its bytes later tell which of the equally
        // named files it is.
        const std::string rom = f.place.Write(std::string(folder) + "x.sms", folder);
        ASSERT_EQ(MoveToDesktopTrash(rom, f.trash), 0) << folder;
    }
    // A file in the trash that no record announces is not overwritten either.
    f.data.Write("share/Trash/files/x.sms.4", "stray");
    const std::string rom = f.place.Write("d/x.sms", "d/");
    ASSERT_EQ(MoveToDesktopTrash(rom, f.trash), 0);

    // The first file keeps its name and later ones get the first free number from 2 on. The stray
    // file occupies 4, so d/x.sms becomes x.sms.5. A null folder marks the stray file, which has
    // no record to compare.
    const struct {
        const char* name;
        const char* bytes;
        const char* folder;
    } kept[] = {{"x.sms", "a/", "a"},
                {"x.sms.2", "b/", "b"},
                {"x.sms.3", "c/", "c"},
                {"x.sms.4", "stray", nullptr},
                {"x.sms.5", "d/", "d"}};
    const std::string place = fs::canonical(f.place.Path()).string();
    for (const auto& file : kept) {
        EXPECT_EQ(ReadBytes(f.trash + "files/" + file.name), file.bytes) << file.name;
        if (file.folder) {
            EXPECT_NE(f.Info(file.name).find("Path=" + place + "/" + file.folder + "/x.sms\n"),
                      std::string::npos)
                << file.name;
        }
    }
    EXPECT_FALSE(fs::exists(f.trash + "info/x.sms.4.trashinfo")) << "the failed try left no record";
}

TEST(DesktopTrash, AFileThatCannotGoStaysAndLeavesNoRecord)
{
    TrashFixture f;
    EXPECT_EQ(MoveToDesktopTrash(f.place.Path() + "gone.sms", f.trash), ENOENT);

    const std::string rom = f.place.Write("x.sms", "rom");
    // A plain file called share makes it impossible to create share/Trash below it. The exact
    // error is left open; what counts is that one is returned and the rom stays.
    f.data.Write("share", "a file where the trash's folder should be");
    EXPECT_NE(MoveToDesktopTrash(rom, f.trash), 0);
    EXPECT_EQ(ReadBytes(rom), "rom");

    // A second fixture is needed because the trash path of the first is now blocked.
    TrashFixture g;
    const std::string kept = g.place.Write("locked/x.sms", "rom");
    // Moving a file out of a folder needs write permission on that folder. It is given back right
    // after the move, before any check, so that the temporary folder can be removed.
    fs::permissions(g.place.Path() + "locked", fs::perms::owner_write, fs::perm_options::remove);
    const int error = MoveToDesktopTrash(kept, g.trash);
    fs::permissions(g.place.Path() + "locked", fs::perms::owner_write, fs::perm_options::add);
    // Permission bits do not hold back root, for whom the move may succeed. EACCES is therefore
    // expected only of other users, and the checks below apply only if the move failed.
    if (::geteuid() != 0) {
        EXPECT_EQ(error, EACCES);
    }
    if (error != 0) {
        EXPECT_EQ(ReadBytes(kept), "rom");
        EXPECT_TRUE(fs::is_empty(g.trash + "info")) << "no record of a file still in its place";
    }
}

// A file on another file system goes to the trash at its top folder, recorded relative to it.
TEST(DesktopTrash, AFileOnAnotherFileSystemGoesToTheTrashAtItsTop)
{
    TrashFixture f;
    const fs::path top = "/dev/shm";
    const fs::path ownTrash = top / (".Trash-" + std::to_string(::geteuid()));
    struct stat topStatus {
    }, placeStatus{};
    // An existing trash folder also skips the test, since the clean-up below removes that folder
    // with everything in it.
    if (::stat(top.c_str(), &topStatus) != 0 || ::access(top.c_str(), W_OK) != 0 ||
        ::stat(f.data.Path().c_str(), &placeStatus) != 0 ||
        topStatus.st_dev == placeStatus.st_dev || fs::exists(ownTrash))
        GTEST_SKIP() << "needs a writable " << top << " on a file system of its own, without "
                     << ownTrash;
    // The process id keeps the folders of two simultaneous runs apart.
    const fs::path folder = top / ("romsift-test-" + std::to_string(::getpid()));
    fs::create_directories(folder / "roms");
    const std::string rom = (folder / "roms/x.sms").string();
    // The stream is a temporary, so it is closed at the end of this statement and the bytes are
    // written before the move.
    std::ofstream(rom) << "rom";
    const int error = MoveToDesktopTrash(rom, f.trash);
    const std::string moved = ReadBytes((ownTrash / "files/x.sms").string());
    const std::string info = ReadBytes((ownTrash / "info/x.sms.trashinfo").string());
    struct stat trashStatus {};
    ::stat(ownTrash.c_str(), &trashStatus);
    // Everything needed was read above, so the clean-up comes before the first ASSERT, which would
    // otherwise leave the function with both folders still there.
    fs::remove_all(ownTrash);
    fs::remove_all(folder);

    ASSERT_EQ(error, 0);
    EXPECT_EQ(moved, "rom");
    // The path starts at the top folder and has no leading slash, for example
    // romsift-test-123/roms/x.sms for process 123.
    EXPECT_EQ(RecordWithoutDate(info),
              "[Trash Info]\nPath=" + folder.filename().string() + "/roms/x.sms\n");
    EXPECT_EQ(trashStatus.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(f.trash)) << "the user's own trash is for its own file system";
}
