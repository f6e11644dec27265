#include "cli/cli_args.h"

CliArgs ParseCliArgs(const std::vector<std::string>& words, const std::set<std::string>& valueFlags,
                     const std::set<std::string>& switchFlags)
{
    CliArgs args;
    bool onlyPositional = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (onlyPositional || word.size() < 2 || word.rfind("--", 0) != 0) {
            args.positional.push_back(word);
        } else if (word == "--") {
            onlyPositional = true;
        } else if (valueFlags.count(word)) {
            if (i + 1 >= words.size()) throw CliUsageError{word + " needs a value"};
            args.values[word] = words[++i];
        } else if (switchFlags.count(word)) {
            args.switches.insert(word);
        } else {
            throw CliUsageError{"unknown option " + word};
        }
    }
    return args;
}
