/*
 * Runs the main window on a whole install laid out in a temporary folder, from finding the folders
 * to closing. The lookup gets its environment from a map, so the HOME and XDG values defined here
 * are the ones it is handed.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <map>

#include "app/program_folders.h"
#include "support/database_text.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

// An installed window in a clean home: the shipped databases and the user's side by side, the
// settings folder made on the first close, and nothing written beside the program.
TEST(InstalledWindow, ReadsBothDatabaseFoldersAndMakesItsSettingsFolderOnClose)
{
    TempFolder root;
    root.Write("usr/share/romsift/Alpha.romdata", DatabaseText("Alpha", ".aaa", ""));
    root.Write("usr/share/romsift/Beta.romdata", DatabaseText("Beta", ".bbb", ""));
    // Same file name as the shipped Beta but another display name, so the format list reveals
    // which of the two was read. Three files on disk must give two entries.
    root.Write("data/romsift/Beta.romdata", DatabaseText("My Beta", ".bbb", ""));
    std::filesystem::create_directories(root.Path() + "usr/bin");
    const std::map<std::string, std::string> environment = {
        {"HOME", root.Path() + "home"},
        {"XDG_DATA_HOME", root.Path() + "data"},
        {"XDG_CONFIG_HOME", root.Path() + "config"}};
    const ProgramFolders folders =
        FindProgramFolders({{},
                            root.Path() + "usr/bin/",
                            [&](const char* name) {
                                // A variable that is not in the map reads as an empty string.
                                const auto found = environment.find(name);
                                return found == environment.end() ? std::string() : found->second;
                            },
                            [] { return std::string(); }});
    // Taken before the window exists, to be compared once it has closed.
    const std::vector<std::string> shipped = FilesUnder(root.Path() + "usr/");

    MainWindow window(folders, {});
    // Answers each message box at once, so none can hold up the test.
    window.WindowHost().SetMessageBoxResponder(
        [](const QtHost::MessageBoxCall&) { return Host::Answer::Ok; });
    window.show();
    const QComboBox* formats = window.ToolBars().FormatComboBox();
    ASSERT_EQ(formats->count(), 2);
    EXPECT_EQ(formats->itemText(0).toStdString(), "Alpha");
    EXPECT_EQ(formats->itemText(1).toStdString(), "My Beta") << "the user's database wins";

    ASSERT_TRUE(window.close());
    EXPECT_FALSE(ReadBytes(root.Path() + "config/romsift/Romsift.ini").empty());
    EXPECT_EQ(FilesUnder(root.Path() + "usr/"), shipped);
}
