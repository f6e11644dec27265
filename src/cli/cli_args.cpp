#include "cli/cli_args.h"

#include <algorithm>

CliArgs ParseCliArgs(const std::vector<std::string>& words, const std::vector<CliFlag>& flags)
{
    CliArgs args;
    bool onlyPositional = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (onlyPositional || word.size() < 2 || word.rfind("--", 0) != 0) {
            args.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            onlyPositional = true;
            continue;
        }
        const auto flag = std::find_if(flags.begin(), flags.end(), [&word](const CliFlag& known) {
            return known.name == word;
        });
        if (flag == flags.end()) throw CliUsageError{"unknown option " + word};
        if (flag->value.empty()) {
            args.switches.insert(word);
        } else {
            if (i + 1 >= words.size()) throw CliUsageError{word + " needs a value"};
            args.values[word] = words[++i];
            args.allValues[word].push_back(words[i]);
        }
    }
    return args;
}
