#include <map>

#include "cli/cli_command.h"
#include "cli/cli_commands.h"
#include "ops/operation.h"

namespace {

void NotBoth(const CliArgs& args, const std::string& one, const std::string& other)
{
    if (args.Has(one) && args.Has(other))
        throw CliUsageError{"give " + one + " or " + other + ", not both"};
}

const CliFlagGroup kFormatFlag = {"--format NAME", {{"--format", "NAME"}}};
const CliFlagGroup kSubfoldersFlag = {"[--subfolders]", {{"--subfolders", ""}}};
const CliFlagGroup kSortFlag = {"[--sort COLUMN[:desc]]", {{"--sort", "COLUMN"}}};
const CliFlagGroup kSecretFlag = {"[--secret]", {{"--secret", ""}}};
const CliFlagGroup kImportFlags = {"[--name NAME] [--out FILE]",
                                   {{"--name", "NAME"}, {"--out", "FILE"}}};
// The rows to work on, as the list's menu would, and the answer to the prompt.
const CliFlagGroup kSelectFlags = {"[--select GLOB] [--yes|--no]",
                                   {{"--select", "GLOB"}, {"--yes", ""}, {"--no", ""}},
                                   [](const CliArgs& args) { NotBoth(args, "--yes", "--no"); }};
// Deleting has no default: the user says where the files go.
const CliFlagGroup kDeleteModeFlags = {
    "(--permanently|--to-trash)",
    {{"--permanently", ""}, {"--to-trash", ""}},
    [](const CliArgs& args) {
        if (args.Has("--permanently") == args.Has("--to-trash"))
            throw CliUsageError{"give --permanently or --to-trash"};
    }};

// Where the sort puts the roms: the Automatic layout under one folder, or a folder per kind.
const CliFlagGroup kSortDestinationFlags = {
    "(--to DIR|--kind-dir KIND=DIR...)",
    {{"--to", "DIR"}, {"--kind-dir", "KIND=DIR"}},
    [](const CliArgs& args) {
        if (args.Has("--to") == args.Has("--kind-dir"))
            throw CliUsageError{"give --to DIR or --kind-dir KIND=DIR"};
    }};

// Zip roms' compression, one of the levels the options menu offers.
const CliFlagGroup kLevelFlag = {
    "[--level 1|3|6|9]", {{"--level", "LEVEL"}}, [](const CliArgs& args) {
        const std::string level = args.Has("--level") ? args.Value("--level") : "1";
        if (level != "1" && level != "3" && level != "6" && level != "9")
            throw CliUsageError{"--level takes 1, 3, 6 or 9"};
    }};

// Operations that take flags of their own, beside those every operation takes.
const std::map<std::string_view, const CliFlagGroup*> kOperationFlags = {
    {"delete-duplicates", &kDeleteModeFlags},
    {"sort", &kSortDestinationFlags},
    {"zip", &kLevelFlag},
};

CliCommand OperationCommand(const Operation& operation)
{
    CliCommand command{std::string(operation.cliName),
                       {&kFormatFlag, &kSubfoldersFlag},
                       "FOLDER...",
                       [&operation](const CliContext& context, const CliArgs& args) {
                           return RunOperationCommand(context, args, operation);
                       }};
    if (const auto own = kOperationFlags.find(operation.cliName); own != kOperationFlags.end())
        command.flagGroups.push_back(own->second);
    command.flagGroups.push_back(&kSelectFlags);
    return command;
}

std::vector<CliCommand> MakeCommands()
{
    std::vector<CliCommand> commands = {
        {"formats", {}, "", RunFormatsCommand},
        {"crc", {}, "FILE...", RunCrcCommand},
        {"zipinfo", {&kFormatFlag}, "ZIP...", RunZipInfoCommand},
        {"import-dat", {&kImportFlags}, "DAT", RunImportDatCommand},
        {"scan", {&kFormatFlag, &kSubfoldersFlag, &kSortFlag}, "FOLDER...", RunScanCommand},
    };
    for (const Operation& operation : Operations())
        if (operation.run) commands.push_back(OperationCommand(operation));
    commands.push_back(
        {"results", {&kFormatFlag, &kSubfoldersFlag}, "FOLDER...", RunResultsCommand});
    commands.push_back({"wydh",
                        {&kFormatFlag, &kSubfoldersFlag, &kSecretFlag},
                        "FOLDER...",
                        RunWantedListCommand});
    commands.push_back({"properties",
                        {&kFormatFlag, &kSubfoldersFlag, &kSelectFlags},
                        "FOLDER...",
                        RunPropertiesCommand});
    commands.push_back({"update-url", {}, "", RunUpdateUrlCommand});
    commands.push_back({"paths", {}, "", RunPathsCommand});
    return commands;
}

}  // namespace

const std::vector<CliCommand>& CliCommands()
{
    static const std::vector<CliCommand> commands = MakeCommands();
    return commands;
}
