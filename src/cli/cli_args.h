#pragma once

#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_folders.h"

// One flag a command takes: "--format" with the value NAME, or a switch with no value.
struct CliFlag {
    std::string_view name;
    std::string_view value;  // what the usage line calls its value; empty for a switch
    std::string_view help;   // one line for the command's --help
    char shortName = 0;      // 'n' for -n; switches only
};

// A subcommand's words: flags that take a value, switches (by their long names), and the rest
// in order.
struct CliArgs {
    std::map<std::string, std::string> values;  // the last value given for each flag
    std::map<std::string, std::vector<std::string>> allValues;  // every value, in order
    std::set<std::string> switches;
    std::vector<std::string> positional;

    bool Has(const std::string& flag) const { return switches.count(flag) || values.count(flag); }
    std::string Value(const std::string& flag) const
    {
        const auto found = values.find(flag);
        return found == values.end() ? std::string() : found->second;
    }
    std::vector<std::string> Values(const std::string& flag) const
    {
        const auto found = allValues.find(flag);
        return found == allValues.end() ? std::vector<std::string>() : found->second;
    }
};

// Thrown for words that do not fit the command: exit status 2.
struct CliUsageError {
    std::string message;
};

// Reads "--flag value", "--flag=value", switches long ("--dry-run") or short ("-n", several at
// once as "-nq"), and "--" before operands that begin with a dash. Any other word that begins
// with a dash is an unknown option, never an operand.
CliArgs ParseCliArgs(const std::vector<std::string>& words, const std::vector<CliFlag>& flags);

// Whether the words ask for help: "--help" or "-h" before any "--".
bool AsksForHelp(const std::vector<std::string>& words);

// What every subcommand gets besides its words.
struct CliContext {
    ProgramFolders folders;
    std::ostream& out;
    std::ostream& err;
    std::istream& in;
};

// 3: the user answered No to the operation's question, so nothing was done.
enum CliExit : int { kExitDone = 0, kExitFailed = 1, kExitUsage = 2, kExitDeclined = 3 };
