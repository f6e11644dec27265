/*
 * Checks, from a table of paths, which archive kind ArchiveKindOf gives for the end of a name.
 */
#include "archive/archive_kind.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiveKind, TheNamesEndTellsTheKindWhateverItsLetterCase)
{
    // The longer ending wins: "a.tar.gz" is Tar, though "Game.sms.gz" is Gzip. Only the very end
    // counts, so "a.tar.gz.sms" is None, and so is a bare "gz" without its dot.
    const struct {
        const char* path;
        ArchiveKind kind;
    } cases[] = {
        {"/r/a.7z", ArchiveKind::SevenZip},
        {"/r/A.7Z", ArchiveKind::SevenZip},
        {"/r/a.rar", ArchiveKind::Rar},
        {"/r/a.tar", ArchiveKind::Tar},
        {"/r/a.tar.gz", ArchiveKind::Tar},
        {"/r/A.TGZ", ArchiveKind::Tar},
        {"/r/a.Tar.Bz2", ArchiveKind::Tar},
        {"/r/a.tbz", ArchiveKind::Tar},
        {"/r/a.tar.xz", ArchiveKind::Tar},
        {"/r/a.TAR.ZST", ArchiveKind::Tar},
        {"/r/a.tzst", ArchiveKind::Tar},
        {"/r/Game.sms.gz", ArchiveKind::Gzip},
        {"/r/a.GZ", ArchiveKind::Gzip},
        {"/r/a.zip", ArchiveKind::Zip},
        {"/r/A.ZIP", ArchiveKind::Zip},
        {"/r/a.sms", ArchiveKind::None},
        {"/r/a.gzx", ArchiveKind::None},
        {"gz", ArchiveKind::None},
        {"", ArchiveKind::None},
        {"/r/a.tar.gz.sms", ArchiveKind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(ArchiveKindOf(c.path), c.kind) << c.path;
}

}  // namespace
