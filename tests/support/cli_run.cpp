/*
 * Runs the built command line program through the shell, with its input and output redirected to
 * files in a temporary folder, and reads those files back into a CliResult. The results are copied
 * into strings before the folder goes away.
 */
#include "support/cli_run.h"

#include <fstream>
#include <sstream>

#include "support/shell_command.h"
#include "support/temp_folder.h"

namespace {

// A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The shell command that runs romsift-cli with the words, its input and output in files named
// after the prefix.
std::string CliCommandLine(const std::vector<std::string>& words, const std::string& prefix)
{
    std::string command = ShellQuote(ROMSIFT_CLI_PATH);
    for (const auto& word : words) command += " " + ShellQuote(word);
    return command + " <" + ShellQuote(prefix + "stdin") + " >" + ShellQuote(prefix + "stdout") +
           " 2>" + ShellQuote(prefix + "stderr");
}

CliResult OutputOf(const std::string& prefix, int status)
{
    return {status, Slurp(prefix + "stdout"), Slurp(prefix + "stderr")};
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& words, const std::string& input)
{
    TempFolder io;
    // Written even when the input is empty, since the shell's "<" needs an existing file.
    io.Write("stdin", input);
    return OutputOf(io.Path(), RunShell(CliCommandLine(words, io.Path())));
}

std::vector<CliResult> RunClisTogether(const std::vector<std::vector<std::string>>& runs)
{
    TempFolder io;
    std::string script;
    for (size_t i = 0; i < runs.size(); ++i) {
        // The index keeps the files of the runs apart, as in "0-stdout" and "1-stdout".
        const std::string prefix = io.Path() + std::to_string(i) + "-";
        io.Write(std::to_string(i) + "-stdin", "");
        // Each run records its own exit status in a file, because a plain "wait" does not report
        // those of the background jobs.
        script += "(" + CliCommandLine(runs[i], prefix) + "; echo $? >" +
                  ShellQuote(prefix + "status") + ") & ";
    }
    RunShell(script + "wait");
    std::vector<CliResult> results;
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string prefix = io.Path() + std::to_string(i) + "-";
        const std::string status = Slurp(prefix + "status");
        // A run that left no status gets -1.
        results.push_back(OutputOf(prefix, status.empty() ? -1 : std::stoi(status)));
    }
    return results;
}

std::string RomsiftCliPath()
{
    return ROMSIFT_CLI_PATH;
}
