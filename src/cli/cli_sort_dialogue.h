#pragma once

#include <map>
#include <string>

#include "base/sort_dialogue.h"

// The sort dialogue's answers, given on the command line: a folder for the Automatic layout,
// or a folder per kind. Folders are absolute.
struct CliSortAnswers {
    std::string automaticFolder;
    std::map<int, std::string> kindFolders;
};

// Answers the first question with Automatic when it has an Automatic folder, else each kind
// with its folder; a kind without one cancels the sort.
class CliSortDialogue final : public SortDialogue {
public:
    explicit CliSortDialogue(CliSortAnswers answers) : m_answers(std::move(answers)) {}

    Answer Ask(int kind, const std::string& label) override;

private:
    CliSortAnswers m_answers;
};
