#pragma once

#include <string>

// Zips as other programs see them, for tests that ours are sound.

// Empty when Info-ZIP's `unzip -t`, `7z t` and Python's ZipFile.testzip() all pass the zip, else
// the names of those that fail it.
std::string RealClientsReject(const std::string& zipPath);

// Python's listing of the zip: "name size crc" per entry, one per line, in directory order;
// crc as eight upper-case hexadecimal digits.
std::string PythonListing(const std::string& zipPath);

// Runs a few lines of Python with `zipfile` imported and `path` naming the zip; throws
// std::runtime_error when they fail.
void RunPythonZip(const std::string& zipPath, const std::string& lines);
