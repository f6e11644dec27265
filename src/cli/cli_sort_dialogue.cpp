#include "cli/cli_sort_dialogue.h"

SortDialogue::Answer CliSortDialogue::Ask(int kind, const std::string&)
{
    if (!m_answers.automaticFolder.empty()) return {Result::Automatic, m_answers.automaticFolder};
    const auto folder = m_answers.kindFolders.find(kind);
    if (folder == m_answers.kindFolders.end()) return {};
    return {Result::Ok, folder->second};
}
