/*
 * Turns the command table into text and parsed words. The usage line, the help and the parser all
 * walk the same flag groups, so what a command documents is what it accepts. CliUsage and
 * FindCliCommand work on the whole table, the other methods on one row.
 */
#include "cli/cli_command.h"

#include <algorithm>

namespace {

constexpr size_t kHelpColumn = 28;

// "  -n, --dry-run" / "      --format NAME", padded to the help column, then the help.
std::string HelpLine(const std::string& left, std::string_view help)
{
    std::string line = "  " + left;
    // "      --format NAME" has 19 characters and gets 9 blanks; text of 28 or more gets two,
    // which also keeps the subtraction from wrapping.
    line += line.size() < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
    return line + std::string(help) + '\n';
}

// A flag without a letter lines up with the long names of those with one.
std::string FlagLeft(const CliFlag& flag)
{
    // The four blanks are as wide as "-n, ".
    return (flag.shortName ? "" : "    ") + CliFlagText(flag);
}

}  // namespace

std::string CliFlagText(const CliFlag& flag)
{
    std::string text = flag.shortName ? std::string("-") + flag.shortName + ", " : "";
    text += flag.name;
    if (!flag.value.empty()) (text += ' ') += flag.value;
    return text;
}

std::string CliCommand::UsageLine() const
{
    std::string line = name;
    for (const CliFlagGroup* group : flagGroups) (line += ' ') += group->usage;
    if (!operands.empty()) (line += ' ') += operands;
    return line;
}

std::string CliCommand::Help() const
{
    std::string help = "usage: romsift-cli [--home DIR] " + UsageLine() + "\n\n" + summary + "\n";
    help += "\noptions:\n";
    for (const CliFlagGroup* group : flagGroups)
        for (const CliFlag& flag : group->flags) help += HelpLine(FlagLeft(flag), flag.help);
    // Added by hand, since help is in no flag group.
    help += HelpLine("-h, --help", "show this help and exit");
    if (!operands.empty()) help += HelpLine(operands, operandsHelp);
    help += "\nexample:\n  romsift-cli " + example + '\n';
    return help;
}

CliArgs CliCommand::Parse(const std::vector<std::string>& words) const
{
    std::vector<CliFlag> flags;
    for (const CliFlagGroup* group : flagGroups)
        flags.insert(flags.end(), group->flags.begin(), group->flags.end());
    // The rules run only after all the words are parsed, so they see the final set whatever order
    // the flags came in. The first broken rule throws.
    const CliArgs args = ParseCliArgs(words, flags);
    for (const CliFlagGroup* group : flagGroups)
        if (group->check) group->check(args);
    return args;
}

// The pointer is into the shared table, so the caller must not delete it; an unknown name gives
// null.
const CliCommand* FindCliCommand(std::string_view name)
{
    for (const CliCommand& command : CliCommands())
        if (command.name == name) return &command;
    return nullptr;
}

std::string CliUsage()
{
    std::string usage =
        "usage: romsift-cli [--home DIR] COMMAND [OPTIONS] [OPERANDS]\n"
        "       romsift-cli help COMMAND | COMMAND --help\n"
        "       romsift-cli --version\n\ncommands:\n";
    // The widest name sets the column: with a width of 10, "scan" gets 10 + 2 - 4 = 8 blanks.
    size_t width = 0;
    for (const CliCommand& command : CliCommands()) width = std::max(width, command.name.size());
    for (const CliCommand& command : CliCommands())
        usage += "  " + command.name + std::string(width + 2 - command.name.size(), ' ') +
                 command.summary + '\n';
    usage +=
        "\n--home DIR (or ROMSIFT_HOME) names the program folder that holds the databases.\n"
        "Exit status: 0 done, 1 failed, 2 bad usage, 3 answered No.\n";
    return usage;
}
