#include "support/cli_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "support/temp_folder.h"

namespace {

std::string Quote(const std::string& word)
{
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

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
    std::string command = Quote(ROMSIFT_CLI_PATH);
    for (const auto& word : words) command += " " + Quote(word);
    command += " <" + Quote(in) + " >" + Quote(io.Path() + "stdout") + " 2>" + Quote(io.Path() + "stderr");
    const int raw = std::system(command.c_str());
    CliResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = Slurp(io.Path() + "stdout");
    result.err = Slurp(io.Path() + "stderr");
    return result;
}
