#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_args.h"

// Flags that go together, as several commands take them: how the usage line shows them, the
// flags, and the rule among them (which throws CliUsageError) when there is one.
struct CliFlagGroup {
    std::string_view usage;
    std::vector<CliFlag> flags;
    void (*check)(const CliArgs& args) = nullptr;
};

// "-n, --dry-run", "--format NAME": the flag as its help line names it.
std::string CliFlagText(const CliFlag& flag);

// One subcommand: its name, its flag groups and operands in usage order, and the function that
// runs it with its words parsed; and what its --help says besides the flags' lines.
struct CliCommand {
    std::string name;
    std::vector<const CliFlagGroup*> flagGroups;
    std::string operands;  // "FOLDER...", "FILE..."; empty for none
    std::function<int(const CliContext& context, const CliArgs& args)> run;
    std::string summary;       // what the command does, one sentence
    std::string operandsHelp;  // the operands' line
    std::string example;       // one command line, without "romsift-cli"

    // "scan --format NAME [--subfolders] [--sort COLUMN[:desc]] FOLDER..."
    std::string UsageLine() const;
    // Usage, summary, one line per option and operand, and the example.
    std::string Help() const;
    // Parses the command's words and checks the rules of its groups.
    CliArgs Parse(const std::vector<std::string>& words) const;
};

// Every subcommand, in the order --help lists them.
const std::vector<CliCommand>& CliCommands();
const CliCommand* FindCliCommand(std::string_view name);
// The usage text of --help: the words every command takes, then one line per command.
std::string CliUsage();
