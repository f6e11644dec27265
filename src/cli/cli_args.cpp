/*
 * Sorts a command's words into switches, valued flags and operands in one pass from left to right,
 * looking each option up in the flag table the caller passes. A word that does not fit throws
 * CliUsageError at once, so the caller gets a complete CliArgs or none.
 */
#include "cli/cli_args.h"

#include <algorithm>

namespace {

// The reference points into the caller's vector, so it holds only as long as that does.
const CliFlag& FindLong(const std::vector<CliFlag>& flags, std::string_view name)
{
    const auto flag = std::find_if(flags.begin(), flags.end(),
                                   [name](const CliFlag& known) { return known.name == name; });
    if (flag == flags.end()) throw CliUsageError{"unknown option " + std::string(name)};
    return *flag;
}

const CliFlag& FindShort(const std::vector<CliFlag>& flags, char name)
{
    const auto flag = std::find_if(flags.begin(), flags.end(), [name](const CliFlag& known) {
        return known.shortName == name;
    });
    if (flag == flags.end()) throw CliUsageError{std::string("unknown option -") + name};
    return *flag;
}

// A lone "-" is an operand.
bool IsOption(const std::string& word)
{
    return word.size() > 1 && word[0] == '-';
}

}  // namespace

CliArgs ParseCliArgs(const std::vector<std::string>& words, const std::vector<CliFlag>& flags)
{
    CliArgs args;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--") {
            args.positional.insert(args.positional.end(), words.begin() + i + 1, words.end());
            break;
        }
        if (!IsOption(word)) {
            args.positional.push_back(word);
            continue;
        }
        // Letters are stored under their long names: "-nq" inserts "--dry-run" and "--quiet", so
        // later checks need only one spelling.
        if (word[1] != '-') {
            for (size_t c = 1; c < word.size(); ++c)
                args.switches.insert(std::string(FindShort(flags, word[c]).name));
            continue;
        }
        // Without '=' this is npos, and substr then takes the whole word as the name.
        const size_t equals = word.find('=');
        const CliFlag& flag = FindLong(flags, std::string_view(word).substr(0, equals));
        const std::string name(flag.name);
        if (flag.value.empty()) {
            if (equals != std::string::npos) throw CliUsageError{name + " takes no value"};
            args.switches.insert(name);
        } else if (equals != std::string::npos || i + 1 < words.size()) {
            // Taking the next word also moves i past it, so it is not read again as an operand.
            const std::string value =
                equals != std::string::npos ? word.substr(equals + 1) : words[++i];
            args.values[name] = value;
            args.allValues[name].push_back(value);
        } else {
            throw CliUsageError{name + " needs a value: " + name + ' ' + std::string(flag.value)};
        }
    }
    return args;
}

bool AsksForHelp(const std::vector<std::string>& words)
{
    for (const std::string& word : words) {
        if (word == "--") return false;
        if (word == "--help" || word == "-h") return true;
    }
    return false;
}
