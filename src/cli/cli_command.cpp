#include "cli/cli_command.h"

std::string CliCommand::UsageLine() const
{
    std::string line = name;
    for (const CliFlagGroup* group : flagGroups) (line += ' ') += group->usage;
    if (!operands.empty()) (line += ' ') += operands;
    return line;
}

CliArgs CliCommand::Parse(const std::vector<std::string>& words) const
{
    std::vector<CliFlag> flags;
    for (const CliFlagGroup* group : flagGroups)
        flags.insert(flags.end(), group->flags.begin(), group->flags.end());
    const CliArgs args = ParseCliArgs(words, flags);
    for (const CliFlagGroup* group : flagGroups)
        if (group->check) group->check(args);
    return args;
}

const CliCommand* FindCliCommand(std::string_view name)
{
    for (const CliCommand& command : CliCommands())
        if (command.name == name) return &command;
    return nullptr;
}

std::string CliUsage()
{
    std::string usage = "usage: romsift-cli [--home DIR] COMMAND ...\n";
    for (const CliCommand& command : CliCommands()) usage += "  " + command.UsageLine() + '\n';
    return usage;
}
