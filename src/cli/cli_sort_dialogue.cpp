/*
 * Checks the folder flags before any sort runs, then answers the sort's questions from them
 * without asking the user. CliSortAnswersFrom throws on a malformed flag, and Ask only looks
 * folders up by kind number. Both sides spell kinds through KindKeyword, so the flag Ask suggests
 * is one the parser accepts.
 */
#include "cli/cli_sort_dialogue.h"

#include <filesystem>

#include "host/host.h"
#include "romdb/rom_type.h"
#include "text/text_case.h"

namespace {

std::string KindKeyword(int kind)
{
    std::string keyword = LowerText(TypeNameOfKind(kind));
    for (char& c : keyword)
        if (c == ' ' || c == '/') c = '-';
    return keyword;
}

// An empty folder stays empty because Ask takes that to mean no Automatic folder was given.
// Normalising works on the text alone, so the folder need not exist.
std::string AbsoluteFolder(const std::string& folder)
{
    return folder.empty() ? folder : std::filesystem::absolute(folder).lexically_normal().string();
}

int KindOfKeyword(const std::string& keyword)
{
    for (int kind = 0; kind < kKindCount; ++kind)
        if (KindKeyword(kind) == LowerText(keyword)) return kind;
    std::string known;
    for (int kind = 0; kind < kKindCount; ++kind) known += (kind ? ", " : "") + KindKeyword(kind);
    throw CliUsageError{"unknown kind \"" + keyword + "\" (kinds: " + known + ")"};
}

}  // namespace

CliSortAnswers CliSortAnswersFrom(const CliArgs& args)
{
    CliSortAnswers answers;
    answers.automaticFolder = AbsoluteFolder(args.Value("--to"));
    for (const std::string& given : args.Values("--kind-dir")) {
        const size_t equals = given.find('=');
        // "good-dump=" has its "=" at 9 and size 10, so it is refused for lacking a folder.
        if (equals == std::string::npos || equals + 1 == given.size())
            throw CliUsageError{"--kind-dir needs KIND=DIR, not \"" + given + "\""};
        // A kind given twice keeps its later folder.
        answers.kindFolders[KindOfKeyword(given.substr(0, equals))] =
            AbsoluteFolder(given.substr(equals + 1));
    }
    return answers;
}

SortDialogue::Answer CliSortDialogue::Ask(int kind, const std::string& label, const PlanFor&)
{
    if (!m_answers.automaticFolder.empty()) return {Result::Automatic, m_answers.automaticFolder};
    const auto folder = m_answers.kindFolders.find(kind);
    if (folder != m_answers.kindFolders.end()) return {Result::Ok, folder->second};
    m_host.messageBox("No folder for " + label + ": give --kind-dir " + KindKeyword(kind) +
                          "=DIR. No rom has been moved.",
                      "Error!", Host::Icon::Error, Host::Buttons::Ok);
    // A default Answer carries Result::Cancel.
    return {};
}
