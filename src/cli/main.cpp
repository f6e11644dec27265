/*
 * Turns the program's words into one command run and its outcome into an exit code. Leading --home
 * words are removed first, so that the next word is the command. Version and help are answered
 * before the program folders are checked, and so work without them. After that the folders are
 * found, the command is looked up, and its options are parsed and run.
 */
#include <filesystem>
#include <iostream>

#include "app/program_folders.h"
#include "cli/cli_command.h"
#include "text/romsift_error.h"
#include "text/window_caption.h"

namespace {

// For mistakes made before a command is running; those within a command are worded in main with
// its name.
int UsageError(const std::string& message)
{
    std::cerr << "romsift-cli: " << message << "\n(romsift-cli --help lists the commands)\n";
    return kExitUsage;
}

// The words before the command: --home DIR (or --home=DIR). Throws CliUsageError.
std::string TakeHome(std::vector<std::string>& words)
{
    std::string home;
    // Repeated --home words are all consumed and the last one wins.
    while (!words.empty()) {
        const std::string& word = words.front();
        if (word == "--home") {
            if (words.size() < 2 || words[1].empty())
                throw CliUsageError{"--home needs the program folder: --home DIR"};
            // Copied before the erase, which shifts the words and ends the use of the reference
            // word.
            home = words[1];
            words.erase(words.begin(), words.begin() + 2);
        } else if (word.rfind("--home=", 0) == 0) {
            // 7 is the length of "--home=", so "--home=/r" gives "/r".
            home = word.substr(7);
            if (home.empty()) throw CliUsageError{"--home needs the program folder: --home DIR"};
            words.erase(words.begin());
        } else {
            break;
        }
    }
    return home;
}

// A program folder named by --home or ROMSIFT_HOME that is not there would only show as "no
// databases" later.
void CheckProgramFolder(const std::string& home, const ProgramFolders& folders)
{
    // Only a portable layout is checked; otherwise a missing user folder is no error, since an
    // import can make it.
    if (!folders.portable) return;
    std::error_code error;
    // With the error_code overload a path that cannot be examined gives false, and so the usage
    // error below.
    if (std::filesystem::is_directory(folders.userDataFolder, error)) return;
    throw CliUsageError{"the program folder \"" + folders.userDataFolder + "\" (" +
                        (home.empty() ? "from ROMSIFT_HOME" : "from --home") + ") is not a folder"};
}

// The files in use, after a blank line; nothing when they cannot be found (no home folder),
// which the commands then report.
std::string FoldersHelp(const std::string& home)
{
    try {
        return '\n' + FoldersInUseText(FindProgramFolders(home));
    } catch (const RomsiftError&) {
        return {};
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    std::string home;
    try {
        home = TakeHome(words);
    } catch (const CliUsageError& error) {
        return UsageError(error.message);
    }
    if (words.empty()) {
        std::cerr << CliUsage();
        return kExitUsage;
    }
    // A reference into words, which must therefore stay unchanged from here on.
    const std::string& first = words[0];
    if (first == "--version") {
        std::cout << "romsift-cli " << kProgramVersion << '\n';
        return kExitDone;
    }
    if (first == "--help" || first == "-h" || (first == "help" && words.size() == 1)) {
        std::cout << CliUsage() << FoldersHelp(home);
        return kExitDone;
    }
    // A lone "help" was answered above, so words[1] exists here.
    if (first == "help") {
        const CliCommand* command = FindCliCommand(words[1]);
        if (!command) return UsageError("no command named \"" + words[1] + "\"");
        std::cout << command->Help();
        return kExitDone;
    }
    ProgramFolders folders;
    try {
        folders = FindProgramFolders(home);
        CheckProgramFolder(home, folders);
    } catch (const RomsiftError& error) {
        std::cerr << "romsift-cli: " << error.what() << '\n';
        return kExitFailed;
    } catch (const CliUsageError& error) {
        return UsageError(error.message);
    }
    const CliCommand* command = FindCliCommand(first);
    // For an empty word first[0] is the null character, so it is called a command, not an option.
    if (!command)
        return UsageError((first[0] == '-' ? "unknown option " : "unknown command ") + first);
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    // Answered before Parse, so a request for help is not refused over the other options.
    if (AsksForHelp(rest)) {
        std::cout << command->Help();
        return kExitDone;
    }
    // Parse is inside the try as well, so its usage errors also get the command's name and the
    // hint.
    try {
        const CliContext context{folders, std::cout, std::cerr, std::cin};
        return command->run(context, command->Parse(rest));
    } catch (const CliUsageError& error) {
        std::cerr << "romsift-cli " << first << ": " << error.message << "\n(romsift-cli help "
                  << first << " shows its options)\n";
        return kExitUsage;
    } catch (const RomsiftError& error) {
        std::cerr << "romsift-cli " << first << ": " << error.what() << '\n';
        return kExitFailed;
    }
}
