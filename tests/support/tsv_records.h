#pragma once

#include <string>
#include <vector>

// The records of tab-separated output, one a line, each field with the command line's escapes
// (\t, \n, \r, \\) undone.
std::vector<std::vector<std::string>> TsvRecords(const std::string& out);
