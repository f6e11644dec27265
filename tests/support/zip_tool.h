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

// Layouts beyond a tool's usual one: every entry streamed with a data descriptor after its data
// (Info-ZIP's -fd, Python writing to a pipe), or zip64 headers and end records (Info-ZIP's -fz).
enum class ZipToolLayout { Usual, DataDescriptors, Zip64 };
bool ZipToolWrites(ZipTool tool, ZipToolLayout layout);

// Writes the files into a fresh folder and has the tool pack them into zipPath, compressed, in the
// order given (7z sorts by name, so give names in that order). No files gives the tool's empty
// archive. Throws std::runtime_error when the tool fails.
void MakeZipWithTool(ZipTool tool, const std::string& zipPath,
                     const std::vector<ZipToolFile>& files, const std::string& archiveComment = {},
                     ZipToolLayout layout = ZipToolLayout::Usual);

// What the testers users have say of a zip: `unzip -t`, `7z t` and Python's
// ZipFile.testzip() each pass it or not, and the stored names Python reads, in central
// directory order.
struct ZipTestersReport {
    std::string failures;  // one line per tester that fails; empty when all three pass
    std::vector<std::string> names;
};
ZipTestersReport TestZipWithTools(const std::string& zipPath);
