#pragma once

#include <string>

// One word for /bin/sh, whatever characters it holds.
std::string ShellQuote(const std::string& word);

// Runs a /bin/sh command line; its exit status, or -1 when it did not exit normally.
int RunShell(const std::string& command);
