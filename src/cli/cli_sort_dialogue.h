#pragma once

#include <map>
#include <string>

#include "cli/cli_args.h"
#include "host/sort_dialogue.h"

class Host;

// The sort dialogue's answers, given on the command line: a folder for the Automatic layout,
// or a folder per kind. Folders are absolute.
struct CliSortAnswers {
    std::string automaticFolder;
    std::map<int, std::string> kindFolders;
};

// From --to DIR, or from each --kind-dir KIND=DIR, where KIND is a kind's type name in lower
// case with "-" for spaces and "/" (good-dump, header-name-hack, unknown). Throws CliUsageError
// for a KIND=DIR that names no kind or no folder.
CliSortAnswers CliSortAnswersFrom(const CliArgs& args);

// Answers the first question with Automatic when it has an Automatic folder, else each kind
// with its folder. A kind without one is an error, told through the host, that cancels the
// sort before anything moves.
class CliSortDialogue final : public SortDialogue {
public:
    CliSortDialogue(CliSortAnswers answers, Host& host)
        : m_answers(std::move(answers)), m_host(host)
    {
    }

    Answer Ask(int kind, const std::string& label, const PlanFor& plan) override;

private:
    CliSortAnswers m_answers;
    Host& m_host;
};
