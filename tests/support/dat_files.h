#pragma once

#include <string>

// The path of one of the real No-Intro DATs kept in the repository (data/dats), which the
// shipped databases are made from.
std::string DatFilePath(const std::string& fileName);
