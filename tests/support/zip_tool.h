#pragma once

#include <string>
#include <vector>

// Zips written by other programs, for tests that the directory reader understands them.
enum class ZipTool { InfoZip, SevenZip, Python };

const char* ZipToolName(ZipTool tool);
// Whether the tool's program is installed (scripts/install-deps.sh installs all three).
bool ZipToolPresent(ZipTool tool);
// Info-ZIP and Python write archive comments; 7z has no switch for one.
bool ZipToolWritesComments(ZipTool tool);

struct ZipToolFile {
    std::string name;  // relative path, also the stored name
    std::string data;
};

// Writes the files into a fresh folder and has the tool pack them into zipPath, compressed, in the
// order given (7z sorts by name, so give names in that order). No files gives the tool's empty
// archive. Throws std::runtime_error when the tool fails.
void MakeZipWithTool(ZipTool tool, const std::string& zipPath,
                     const std::vector<ZipToolFile>& files, const std::string& archiveComment = {});
