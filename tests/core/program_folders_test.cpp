/*
 * Checks where the program looks for its databases, settings, cache and shared files, and how a
 * user folder is made. FindProgramFolders is given the executable's folder and two lookups, for
 * environment variables and the account's home, so the outcome depends on the test's values and
 * not on the machine. It settles either on one portable folder for everything or on an installed
 * layout with a shared folder and per-user folders. MakeUserFolder is tried on a real temporary
 * folder.
 */
#include "app/program_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "platform/user_folder.h"
#include "support/temp_folder.h"
#include "text/romsift_error.h"

namespace {

using Environment = std::map<std::string, std::string>;

// An executable's folder "bin/" inside a temporary root, with chosen files beside it.
struct InstallRoot {
    TempFolder root;
    // Initialised from root, so it must stay declared after it.
    std::string bin = root.Path() + "bin/";

    // The files are empty: their presence alone decides whether the copy is portable.
    explicit InstallRoot(const std::vector<std::string>& besideExecutable = {})
    {
        std::filesystem::create_directories(bin);
        for (const auto& name : besideExecutable) root.Write("bin/" + name, "");
    }

    ProgramFolders Find(const Environment& environment, const std::string& named = {},
                        const std::string& accountHome = {}) const
    {
        // A variable that is not in the map reads as an empty string, which is how the lookup
        // reports one that is unset. Both lookups hold their own copies of the values.
        return FindProgramFolders({named, bin,
                                   [environment](const char* name) {
                                       const auto found = environment.find(name);
                                       return found == environment.end() ? std::string()
                                                                         : found->second;
                                   },
                                   [accountHome] { return accountHome; }});
    }
};

}  // namespace

TEST(ProgramFolders, APortableCopyKeepsEverythingInItsOneFolder)
{
    struct Case {
        const char* what;
        std::vector<std::string> beside;
        std::string named;
        Environment environment;
        std::string expected;  // the program folder; "bin" for the executable's own
    };
    // The first case sets all three signs at once to show that the named folder wins over
    // ROMSIFT_HOME and the settings file. A missing slash at the end is added, so "/named" becomes
    // "/named/".
    const std::vector<Case> cases = {
        {"--home names one", {"Romsift.ini"}, "/named", {{"ROMSIFT_HOME", "/env"}}, "/named/"},
        {"ROMSIFT_HOME names one", {}, "", {{"ROMSIFT_HOME", "/env/"}}, "/env/"},
        {"a settings file beside the program", {"Romsift.ini"}, "", {{"HOME", "/h"}}, "bin"},
        {"a portable marker beside the program", {"portable"}, "", {{"HOME", "/h"}}, "bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InstallRoot install(c.beside);
        const ProgramFolders folders = install.Find(c.environment, c.named);
        // The executable's own folder lies in a temporary root and is known only now, so the table
        // uses "bin" for it.
        const std::string folder = c.expected == "bin" ? install.bin : c.expected;
        EXPECT_TRUE(folders.portable);
        // The user's and the shared folder are the same here, and it must be listed only once.
        EXPECT_EQ(folders.databaseFolders, std::vector<std::string>{folder});
        for (const std::string& each : {folders.userDataFolder, folders.settingsFolder,
                                        folders.cacheFolder, folders.sharedFolder})
            EXPECT_EQ(each, folder);
        EXPECT_EQ(folders.SettingsFile(), folder + "Romsift.ini");
        EXPECT_EQ(folders.LogFile(), folder + "Romsift.log");
        EXPECT_EQ(folders.ReadmeFile(), folder + "readme.txt");
    }
}

TEST(ProgramFolders, AnInstalledProgramUsesTheSharedFolderAndTheUsersXdgFolders)
{
    struct Case {
        const char* what;
        Environment environment;
        std::string accountHome;
        std::string data, config, cache;
    };
    // Each folder is settled on its own: in the last case the cache follows its XDG variable while
    // data and settings fall back to the account's home. The "HOME alone" case also gives an
    // account home, to show that HOME comes first.
    const std::vector<Case> cases = {
        {"XDG variables",
         {{"HOME", "/h"},
          {"XDG_DATA_HOME", "/x/data"},
          {"XDG_CONFIG_HOME", "/x/config/"},
          {"XDG_CACHE_HOME", "/x/cache"}},
         "",
         "/x/data/romsift/",
         "/x/config/romsift/",
         "/x/cache/romsift/"},
        {"HOME alone",
         {{"HOME", "/h"}},
         "/account",
         "/h/.local/share/romsift/",
         "/h/.config/romsift/",
         "/h/.cache/romsift/"},
        {"relative XDG paths are passed over",
         {{"HOME", "/h/"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "./data"}},
         "",
         "/h/.local/share/romsift/",
         "/h/.config/romsift/",
         "/h/.cache/romsift/"},
        {"no HOME: the account's home folder",
         {{"XDG_CACHE_HOME", "/x/cache"}},
         "/account",
         "/account/.local/share/romsift/",
         "/account/.config/romsift/",
         "/x/cache/romsift/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InstallRoot install;
        const ProgramFolders folders = install.Find(c.environment, {}, c.accountHome);
        // The shared folder is found from the executable's place: from "<root>/bin/" it is
        // "<root>/share/romsift/". The test never creates it, so the path is given whether or not
        // the folder exists.
        const std::string shared = install.root.Path() + "share/romsift/";
        EXPECT_FALSE(folders.portable);
        EXPECT_EQ(folders.userDataFolder, c.data);
        EXPECT_EQ(folders.settingsFolder, c.config);
        EXPECT_EQ(folders.cacheFolder, c.cache);
        EXPECT_EQ(folders.sharedFolder, shared);
        EXPECT_EQ(folders.databaseFolders, (std::vector<std::string>{c.data, shared}))
            << "the user's databases come first";
        EXPECT_EQ(folders.SettingsFile(), c.config + "Romsift.ini");
        EXPECT_EQ(folders.LogFile(), c.config + "Romsift.log");
        EXPECT_EQ(folders.ReadmeFile(), shared + "readme.txt");
    }
}

TEST(ProgramFolders, AnInstalledProgramWithNoHomeFolderSaysWhatToSet)
{
    const InstallRoot install;
    try {
        // No source of a home is left: HOME is unset, the account's home is empty, and the
        // relative XDG path does not count.
        install.Find({{"XDG_CONFIG_HOME", "relative"}});
        FAIL() << "no error";
    } catch (const RomsiftError& error) {
        EXPECT_NE(std::string(error.what()).find("set HOME"), std::string::npos) << error.what();
    }
}

TEST(ProgramFolders, MakeUserFolderMakesTheMissingFoldersForTheOwnerOnly)
{
    TempFolder root;
    // All three levels below the root are missing at first.
    const std::string folder = root.Path() + "home/.config/romsift/";
    ASSERT_TRUE(MakeUserFolder(folder));
    // The outermost and the innermost folder are looked at, since the mode must hold for parents
    // made on the way too.
    for (const std::string& made : {root.Path() + "home", folder}) {
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0);
        // The mask also takes in the set-id and sticky bits, so the mode must be exactly 0700.
        EXPECT_EQ(status.st_mode & 07777, 0700u) << made;
    }
    EXPECT_TRUE(MakeUserFolder(folder)) << "a folder that is there already";
    // A path that runs through a plain file cannot be made, and that is reported as false.
    EXPECT_FALSE(MakeUserFolder(root.Write("file", "x") + "/romsift/")) << "below a file";
}
