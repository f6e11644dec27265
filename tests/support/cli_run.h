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

// Starts a romsift-cli process for each list of words at once and waits for them all.
std::vector<CliResult> RunClisTogether(const std::vector<std::vector<std::string>>& runs);

// Where the built romsift-cli is; the window's program is beside it.
std::string RomsiftCliPath();
