/*
 * Turns words into literal shell arguments and runs command lines, reducing the wait status to a
 * plain exit code.
 */
#include "support/shell_command.h"

#include <sys/wait.h>

#include <cstdlib>

std::string ShellQuote(const std::string& word)
{
    std::string quoted = "'";
    // A quote closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int RunShell(const std::string& command)
{
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
