#pragma once

#include <string>

// The folder the program keeps its files in, ending with the separator: the one named
// (by --home or ROMSIFT_HOME) when given, otherwise the folder of the running executable.
std::string ProgramFolder(const std::string& named = {});
