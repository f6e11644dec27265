/*
 * Decides where settings, databases, log and cache live, and describes the outcome as text.
 * FindProgramFolders works only from the FolderSources it is given; RunningProgramSources fills
 * these from the real process. A portable result points every field at one folder, while an
 * installed one is put together from the XDG base folders and the shared folder found relative to
 * the executable.
 */
#include "app/program_folders.h"

#include <cstdlib>
#include <filesystem>

#include "app/settings_file.h"
#include "platform/platform.h"
#include "platform/user_folder.h"
#include "text/path_text.h"
#include "text/romsift_error.h"

namespace fs = std::filesystem;

namespace {

constexpr char kLogFileName[] = "Romsift.log";
constexpr char kReadmeFileName[] = "readme.txt";
constexpr char kPortableMarker[] = "portable";
constexpr char kFolderName[] = "romsift";

// The system data folder relative to the folder of the installed executables, as the build was
// configured (ROMSIFT_DATA_FROM_BIN, "../share/romsift"), so that a copy installed under another
// prefix finds its own.
constexpr char kSharedFromExecutable[] = ROMSIFT_DATA_FROM_BIN;

// The error_code overload does not throw, so a path that cannot be examined counts as absent.
bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

std::string Normal(const std::string& folder)
{
    // Normalising works on the text alone: "/usr/bin/../share/romsift" becomes
    // "/usr/share/romsift/", whether or not the folder exists.
    return WithTrailingSeparator(fs::path(folder).lexically_normal().string());
}

// One of the XDG base folders: the variable when it holds an absolute path (the base directory
// rules tell programs to pass over a relative one), else the default below the home folder.
std::string BaseFolder(const FolderSources& sources, const char* variable,
                       const std::string& belowHome)
{
    const std::string value = sources.environment(variable);
    if (!value.empty() && fs::path(value).is_absolute()) return Normal(value);
    std::string home = sources.environment("HOME");
    // An empty HOME counts as unset, and only then is the user database asked. With HOME
    // "/home/user" and no XDG_CONFIG_HOME, the settings base is "/home/user/.config/".
    if (home.empty()) home = sources.accountHome();
    if (home.empty())
        throw RomsiftError(std::string("No home folder is known for the settings and databases: "
                                       "set HOME, or ") +
                           variable);
    return Normal(WithTrailingSeparator(home) + belowHome);
}

}  // namespace

std::string ProgramFolders::SettingsFile() const
{
    return settingsFolder + kSettingsFileName;
}

std::string ProgramFolders::LogFile() const
{
    return settingsFolder + kLogFileName;
}

std::string ProgramFolders::ReadmeFile() const
{
    return sharedFolder + kReadmeFileName;
}

ProgramFolders PortableFolders(const std::string& programFolder)
{
    const std::string folder = WithTrailingSeparator(programFolder);
    // The one folder is listed once as a database folder, though it serves as both user and shared
    // folder. It is not normalised, so a relative name stays relative to the working directory.
    return {true, {folder}, folder, folder, folder, folder};
}

std::vector<std::pair<std::string, std::string>> FoldersInUse(const ProgramFolders& folders)
{
    // The mode must stay the first line: FoldersInUseText takes it for the heading and lists the
    // rest below.
    std::vector<std::pair<std::string, std::string>> lines = {
        {"mode", folders.portable ? "portable" : "installed"}};
    for (const std::string& folder : folders.databaseFolders)
        lines.push_back({"databases", folder});
    lines.insert(lines.end(), {{"imports", folders.userDataFolder},
                               {"settings", folders.SettingsFile()},
                               {"log", folders.LogFile()},
                               {"cache", folders.cacheFolder},
                               {"readme", folders.ReadmeFile()}});
    return lines;
}

std::string FoldersInUseText(const ProgramFolders& folders)
{
    const auto lines = FoldersInUse(folders);
    std::string text = "files in use (" + lines.front().second + " copy):\n";
    for (auto line = lines.begin() + 1; line != lines.end(); ++line)
        text +=
            "  " + line->first + std::string(11 - line->first.size(), ' ') + line->second + '\n';
    return text;
}

ProgramFolders FindProgramFolders(const FolderSources& sources)
{
    std::string named = sources.named;
    if (named.empty()) named = sources.environment("ROMSIFT_HOME");
    if (!named.empty()) return PortableFolders(named);

    // A named folder has already returned above, so these markers are looked for only when neither
    // --home nor ROMSIFT_HOME gave one.
    const std::string beside = WithTrailingSeparator(sources.executableFolder);
    if (Exists(beside + kSettingsFileName) || Exists(beside + kPortableMarker))
        return PortableFolders(beside);

    ProgramFolders folders;
    folders.portable = false;
    const std::string own = std::string(kFolderName) + PathSeparator();
    folders.sharedFolder = Normal(beside + kSharedFromExecutable);
    folders.userDataFolder = BaseFolder(sources, "XDG_DATA_HOME", ".local/share/") + own;
    folders.settingsFolder = BaseFolder(sources, "XDG_CONFIG_HOME", ".config/") + own;
    folders.cacheFolder = BaseFolder(sources, "XDG_CACHE_HOME", ".cache/") + own;
    // The user's folder comes first, so an imported database hides a shipped one of the same name.
    folders.databaseFolders = {folders.userDataFolder, folders.sharedFolder};
    return folders;
}

std::string DesktopTrashFolder(const FolderSources& sources)
{
    // Neither a named folder nor a portable marker is consulted here, so both kinds of copy get
    // the same trash folder.
    return BaseFolder(sources, "XDG_DATA_HOME", ".local/share/") + "Trash" + PathSeparator();
}

FolderSources RunningProgramSources(const std::string& named)
{
    return {named, FolderPart(ExecutablePath()),
            [](const char* name) {
                // getenv returns null for an unset variable, from which a std::string must not be
                // built; an empty text stands for it.
                const char* value = std::getenv(name);
                return std::string(value ? value : "");
            },
            AccountHomeFolder};
}

ProgramFolders FindProgramFolders(const std::string& named)
{
    return FindProgramFolders(RunningProgramSources(named));
}
