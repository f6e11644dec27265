#include "scan/folder_files.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "text/text_case.h"

namespace {

// The order the system lists a folder in is its own; the scan's is the names' order without
// regard to letter case, then by the bytes, and every archive before the roms.
TEST(FolderFiles, EachGroupIsInTheNamesOrderWhateverTheirLetterCase)
{
    TempFolder folder;
    const std::vector<std::string> names = {"b.sms", "B.sms", "a.SMS",    "_x.sms",
                                            "Z.sms", "é.sms", "a10.sms",  "A1.sms",
                                            "c.zip", "A.7z",  "b.sms.gz", "notes.txt"};
    for (const std::string& name : names) folder.Write(name, "x");
    std::vector<std::string> files;
    ListFolderFiles(folder.Path(), {"sms"}, files);
    std::vector<std::string> listed;
    for (const std::string& path : files) listed.push_back(path.substr(folder.Path().size()));
    const std::vector<std::string> expected = {"A.7z",  "b.sms.gz", "c.zip",   "_x.sms",
                                               "a.SMS", "A1.sms",   "a10.sms", "B.sms",
                                               "b.sms", "Z.sms",    "é.sms"};
    EXPECT_EQ(listed, expected);
    // The roms in the order LessInListingOrder gives their names.
    for (size_t i = 4; i < expected.size(); ++i) {
        EXPECT_TRUE(LessInListingOrder()(expected[i - 1], expected[i])) << expected[i];
    }
}

}  // namespace
