#pragma once

#include <string>
#include <vector>

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built romsift-cli with the words and an optional standard input text.
CliResult RunCli(const std::vector<std::string>& words, const std::string& input = {});

// Where the built romsift-cli is; the window's program is beside it.
std::string RomsiftCliPath();
