#include "support/cli_run.h"

#include <fstream>
#include <sstream>

#include "support/shell_command.h"
#include "support/temp_folder.h"

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& words, const std::string& input)
{
    TempFolder io;
    const std::string in = io.Write("stdin", input);
    std::string command = ShellQuote(ROMSIFT_CLI_PATH);
    for (const auto& word : words) command += " " + ShellQuote(word);
    command += " <" + ShellQuote(in) + " >" + ShellQuote(io.Path() + "stdout") + " 2>" +
               ShellQuote(io.Path() + "stderr");
    CliResult result;
    result.status = RunShell(command);
    result.out = Slurp(io.Path() + "stdout");
    result.err = Slurp(io.Path() + "stderr");
    return result;
}

std::string RomsiftCliPath()
{
    return ROMSIFT_CLI_PATH;
}
