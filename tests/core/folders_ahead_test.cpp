/*
 * Checks that folders prepared ahead come back with their matching files, and that the callback
 * giving the CRC cache runs once at the first need, or not at all.
 */
#include "scan/folders_ahead.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/zip_bytes.h"

TEST(FoldersAhead, CacheIsAskedForOnceAFolderHasFilesAndServesEveryFolderWithFiles)
{
    TempFolder roms, cacheFolder;
    roms.Write("empty/readme.txt", "not a rom");
    roms.Write("one/a.aaa", BytesWithCrc(0x11111111u));
    roms.Write("two/b.aaa", BytesWithCrc(0x22222222u));
    const std::vector<std::string> folders = {roms.Path() + "empty/", roms.Path() + "one/",
                                              roms.Path() + "two/"};
    // Declared outside the block, so the count is read after the FoldersAhead object using it has
    // been destroyed.
    int asked = 0;
    {
        FoldersAhead ahead(folders, ".aaa", [&] {
            ++asked;
            return std::make_shared<CrcCache>(cacheFolder.Path());
        });
        // The readme does not match ".aaa", so this folder counts as empty and is not looked up.
        const PreparedFolder empty = ahead.Take(0);
        EXPECT_TRUE(empty.files.empty());
        EXPECT_FALSE(empty.looked);
        for (size_t i = 1; i < folders.size(); ++i) {
            const PreparedFolder folder = ahead.Take(i);
            ASSERT_EQ(folder.files.size(), 1u);
            EXPECT_TRUE(folder.looked) << "looked up in the cache, whichever thread found it";
        }
    }
    EXPECT_EQ(asked, 1);

    // Folders without files never open the cache.
    asked = 0;
    // The callback can return a null cache here because it is expected not to run.
    const std::vector<std::string> emptyOnly = {folders[0]};
    {
        FoldersAhead ahead(emptyOnly, ".aaa", [&] {
            ++asked;
            return std::shared_ptr<CrcCache>();
        });
        EXPECT_TRUE(ahead.Take(0).files.empty());
    }
    EXPECT_EQ(asked, 0);
}
