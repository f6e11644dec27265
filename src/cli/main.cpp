#include <functional>
#include <iostream>
#include <map>

#include "app/program_folder.h"
#include "base/romsift_error.h"
#include "cli/cli_commands.h"
#include "ops/operation.h"

namespace {

const char kUsage[] =
    "usage: romsift-cli [--home DIR] COMMAND ...\n"
    "  formats\n"
    "  crc FILE...\n"
    "  zipinfo --format NAME ZIP...\n"
    "  import-dat DAT [--name NAME] [--out FILE]\n"
    "  scan --format NAME [--subfolders] [--sort COLUMN[:desc]] FOLDER...\n"
    "  rename|fix|remove --format NAME [--subfolders] [--select GLOB] [--yes|--no] FOLDER...\n"
    "  delete-duplicates --format NAME (--permanently|--to-trash) [--subfolders]\n"
    "                    [--select GLOB] [--yes|--no] FOLDER...\n"
    "  results --format NAME [--subfolders] FOLDER...\n"
    "  wydh --format NAME [--subfolders] [--secret] FOLDER...\n"
    "  properties --format NAME [--subfolders] [--select GLOB] [--yes|--no] FOLDER...\n";

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    std::string home;
    if (words.size() >= 2 && words[0] == "--home") {
        home = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty() || words[0] == "--help" || words[0] == "help") {
        (words.empty() ? std::cerr : std::cout) << kUsage;
        return words.empty() ? kExitUsage : kExitDone;
    }
    std::map<std::string, std::function<int(const CliContext&)>> commands = {
        {"formats", RunFormatsCommand}, {"crc", RunCrcCommand},
        {"zipinfo", RunZipInfoCommand}, {"import-dat", RunImportDatCommand},
        {"scan", RunScanCommand},       {"results", RunResultsCommand},
        {"wydh", RunWantedListCommand}, {"properties", RunPropertiesCommand},
    };
    for (const Operation& operation : Operations())
        if (operation.run)
            commands.emplace(operation.cliName, [&operation](const CliContext& context) {
                return RunOperationCommand(context, operation);
            });
    const auto command = commands.find(words[0]);
    if (command == commands.end()) {
        std::cerr << "romsift-cli: unknown command \"" << words[0] << "\"\n" << kUsage;
        return kExitUsage;
    }
    const CliContext context{
        ProgramFolder(home), {words.begin() + 1, words.end()}, std::cout, std::cerr, std::cin};
    try {
        return command->second(context);
    } catch (const CliUsageError& error) {
        std::cerr << "romsift-cli " << words[0] << ": " << error.message << '\n';
        return kExitUsage;
    } catch (const RomsiftError& error) {
        std::cerr << "romsift-cli " << words[0] << ": " << error.what() << '\n';
        return kExitFailed;
    }
}
