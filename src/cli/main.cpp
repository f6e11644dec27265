#include <iostream>

#include "app/program_folders.h"
#include "base/romsift_error.h"
#include "cli/cli_command.h"

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    std::string home;
    if (words.size() >= 2 && words[0] == "--home") {
        home = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty() || words[0] == "--help" || words[0] == "help") {
        (words.empty() ? std::cerr : std::cout) << CliUsage();
        return words.empty() ? kExitUsage : kExitDone;
    }
    const CliCommand* command = FindCliCommand(words[0]);
    if (!command) {
        std::cerr << "romsift-cli: unknown command \"" << words[0] << "\"\n" << CliUsage();
        return kExitUsage;
    }
    try {
        const CliContext context{FindProgramFolders(home), std::cout, std::cerr, std::cin};
        return command->run(context, command->Parse({words.begin() + 1, words.end()}));
    } catch (const CliUsageError& error) {
        std::cerr << "romsift-cli " << words[0] << ": " << error.message << '\n';
        return kExitUsage;
    } catch (const RomsiftError& error) {
        std::cerr << "romsift-cli " << words[0] << ": " << error.what() << '\n';
        return kExitFailed;
    }
}
