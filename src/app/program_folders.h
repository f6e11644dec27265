#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Where the program reads and writes its files; every folder ends with the separator.
//
// A portable copy keeps all of them in its one program folder. An installed program reads the
// databases it ships from the system data folder and keeps the user's files where desktops
// expect them: settings in the user's config folder, their own databases in the user's data
// folder, what can be made again in the user's cache folder.
struct ProgramFolders {
    bool portable = true;
    // Where database files are read from, the first winning: a file in one hides a file of the
    // same name in the folders after it. The user data folder comes first.
    std::vector<std::string> databaseFolders;
    // The user's own files: imported databases, replacement icon strips.
    std::string userDataFolder;
    // The settings file and the activity log.
    std::string settingsFolder;
    // Files the program can make again, such as a cache of CRCs.
    std::string cacheFolder;
    // What the program ships beside its databases: the readme.
    std::string sharedFolder;

    std::string SettingsFile() const;
    std::string LogFile() const;
    std::string ReadmeFile() const;
};

// Every folder the one program folder.
ProgramFolders PortableFolders(const std::string& programFolder);

// What each folder or file is for and its path, as romsift-cli paths and --help show them: the
// mode ("portable" or "installed"), the database folders in the order they are searched, then
// "imports", "settings", "log", "cache" and "readme".
std::vector<std::pair<std::string, std::string>> FoldersInUse(const ProgramFolders& folders);
// The same for --help: a heading line, then one indented line each.
std::string FoldersInUseText(const ProgramFolders& folders);

// What the choice of folders depends on; tests give their own.
struct FolderSources {
    std::string named;             // --home DIR; empty when not given
    std::string executableFolder;  // the folder of the running executable
    // The value of an environment variable; empty when it is not set.
    std::function<std::string(const char* name)> environment;
    // The home folder in the system's user database, for when HOME is not set.
    std::function<std::string()> accountHome;
};

// A portable copy when a program folder is named (by --home, else by ROMSIFT_HOME), or when a
// settings file or a file named "portable" sits beside the executable: everything in that
// folder. Otherwise the installed folders: the databases of <prefix>/share/romsift and of
// $XDG_DATA_HOME/romsift, settings and log in $XDG_CONFIG_HOME/romsift, the cache in
// $XDG_CACHE_HOME/romsift (each variable, when unset or not an absolute path, standing for
// ~/.local/share, ~/.config and ~/.cache). Throws RomsiftError when no home folder is known.
ProgramFolders FindProgramFolders(const FolderSources& sources);
// What the running program's folders depend on (`named` is --home DIR, or empty).
FolderSources RunningProgramSources(const std::string& named);
// The same for the running program.
ProgramFolders FindProgramFolders(const std::string& named);

// The user's own trash folder, which a portable copy shares: $XDG_DATA_HOME/Trash/ (unset or
// relative, ~/.local/share/Trash/). Throws RomsiftError when no home folder is known.
std::string DesktopTrashFolder(const FolderSources& sources);
