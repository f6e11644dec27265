/*
 * Has Info-ZIP, 7z or Python pack files into a zip, and has unzip, 7z and Python test one. Packing
 * first refuses what the tool cannot write, then lays the files out in a temporary folder and runs
 * a single shell command from there, so that relative names become the stored names. Testing
 * gathers one line per failing program and takes the entry names from Python's output.
 */
#include "support/zip_tool.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/shell_command.h"
#include "support/temp_folder.h"

namespace {

// Python's zipfile, driven by a few lines; argv: zip, comment file, layout, names. Written
// through an object that cannot seek, zipfile streams each entry with a data descriptor.
const char kPythonZip[] =
    "import io, sys, zipfile\n"
    "class Pipe(io.RawIOBase):\n"
    "    def __init__(self, f): self.f = f\n"
    "    def writable(self): return True\n"
    "    def write(self, b): return self.f.write(b)\n"
    "with open(sys.argv[1], 'wb') as out:\n"
    "    target = Pipe(out) if sys.argv[3] == 'stream' else out\n"
    "    with zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as z:\n"
    "        for name in sys.argv[4:]: z.write(name)\n"
    "        z.comment = open(sys.argv[2], 'rb').read()\n";

// Info-ZIP and 7z write no archive without an entry: pack a placeholder, then delete it.
const char kPlaceholder[] = "placeholder.tmp";

// Each switch ends with a space because the caller puts the quoted zip path directly after it.
const char* InfoZipSwitches(ZipToolLayout layout)
{
    switch (layout) {
        case ZipToolLayout::Usual:
            return "";
        case ZipToolLayout::DataDescriptors:
            return "-fd ";
        case ZipToolLayout::Zip64:
            return "-fz ";
    }
    return "";
}

// names: the files to pack, each quoted and preceded by a space.
std::string ToolCommand(ZipTool tool, const std::string& zip, const std::string& names,
                        const std::string& commentFile, bool hasComment, ZipToolLayout layout)
{
    switch (tool) {
        case ZipTool::InfoZip:
            // With -z, zip reads the archive comment from standard input, which is why the comment
            // file is redirected into it.
            return std::string(hasComment ? "zip -q -z " : "zip -q ") + InfoZipSwitches(layout) +
                   ShellQuote(zip) + names + " <" + ShellQuote(commentFile) + " >/dev/null";
        case ZipTool::SevenZip:
            // The -- ends the switches, so a name that begins with a dash is still taken as a
            // file. The layout plays no part here because MakeZipWithTool lets only the usual one
            // through for 7z.
            return "7z a -tzip -bd -y " + ShellQuote(zip) + " --" + names + " >/dev/null";
        case ZipTool::Python:
            // The order must match the argv positions kPythonZip reads. The word "stream" selects
            // its Pipe wrapper; another word writes to the file directly.
            return "python3 -c " + ShellQuote(kPythonZip) + " " + ShellQuote(zip) + " " +
                   ShellQuote(commentFile) +
                   (layout == ZipToolLayout::DataDescriptors ? " stream" : " file") + names;
    }
    return {};
}

// Runs a command that writes into a file of a fresh folder, and returns what it wrote.
std::string OutputOf(const std::string& command)
{
    TempFolder side;
    const std::string output = side.Path() + "output";
    // A failed command gives an empty string, whatever it printed, and TestZipWithTools counts
    // that as a failed test. Error output goes into the same file.
    if (RunShell(command + " >" + ShellQuote(output) + " 2>&1") != 0) return {};
    std::ifstream in(output, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Empties an archive that was packed with only the placeholder, leaving the tool's own form of an
// empty zip.
std::string DeletePlaceholderCommand(ZipTool tool, const std::string& zip)
{
    const std::string placeholder = ShellQuote(kPlaceholder);
    if (tool == ZipTool::InfoZip)
        return "zip -q -d " + ShellQuote(zip) + " " + placeholder + " 2>/dev/null";
    return "7z d -bd -y " + ShellQuote(zip) + " -- " + placeholder + " >/dev/null";
}

}  // namespace

const char* ZipToolName(ZipTool tool)
{
    switch (tool) {
        case ZipTool::InfoZip:
            return "zip";
        case ZipTool::SevenZip:
            return "7z";
        case ZipTool::Python:
            return "python3";
    }
    return "";
}

bool ZipToolPresent(ZipTool tool)
{
    // The shell's command -v exits with 0 when it finds the program, without running it. The names
    // are fixed plain words and need no quoting.
    return RunShell("command -v " + std::string(ZipToolName(tool)) + " >/dev/null 2>&1") == 0;
}

bool ZipToolWritesComments(ZipTool tool)
{
    return tool != ZipTool::SevenZip;
}

// Zip64 is left to Info-ZIP and data descriptors to Info-ZIP and Python, while the usual layout is
// open to all three.
bool ZipToolWrites(ZipTool tool, ZipToolLayout layout)
{
    switch (tool) {
        case ZipTool::InfoZip:
            return true;
        case ZipTool::SevenZip:
            return layout == ZipToolLayout::Usual;
        case ZipTool::Python:
            return layout != ZipToolLayout::Zip64;
    }
    return false;
}

void MakeZipWithTool(ZipTool tool, const std::string& zipPath,
                     const std::vector<ZipToolFile>& files, const std::string& archiveComment,
                     ZipToolLayout layout)
{
    // Asked before anything is written, because ToolCommand does not object: Python asked for
    // Zip64 would be given "file" and write its usual layout.
    if (!ZipToolWrites(tool, layout))
        throw std::runtime_error(std::string(ZipToolName(tool)) + " writes no such layout");
    if (!archiveComment.empty() && !ZipToolWritesComments(tool))
        throw std::runtime_error(std::string(ZipToolName(tool)) + " writes no archive comment");
    // The comment gets a folder of its own, so a file to pack that is also called "comment" cannot
    // overwrite it.
    TempFolder source, side;
    const std::string commentFile = side.Write("comment", archiveComment);
    std::string names;
    for (const auto& file : files) {
        source.Write(file.name, file.data);
        names += " " + ShellQuote(file.name);
    }
    // Python writes an empty archive by itself and needs no placeholder.
    const bool placeholder = files.empty() && tool != ZipTool::Python;
    if (placeholder) {
        source.Write(kPlaceholder, "x");
        names = " " + ShellQuote(kPlaceholder);
    }
    // The tool runs inside the source folder, so zipPath should be absolute: a relative one would
    // land in that temporary folder and vanish with it. The && keeps the tool from running
    // elsewhere when cd fails.
    std::string command =
        "cd " + ShellQuote(source.Path()) + " && " +
        ToolCommand(tool, zipPath, names, commentFile, !archiveComment.empty(), layout);
    // Joined with &&, so the deletion runs only after packing worked, and a failure of either step
    // makes the whole command fail.
    if (placeholder) command += " && " + DeletePlaceholderCommand(tool, zipPath);
    if (RunShell(command) != 0) throw std::runtime_error("failed: " + command);
}

ZipTestersReport TestZipWithTools(const std::string& zipPath)
{
    const std::string zip = ShellQuote(zipPath);
    ZipTestersReport report;
    if (RunShell("unzip -tqq " + zip + " >/dev/null 2>&1") != 0)
        report.failures += "unzip -t fails\n";
    if (RunShell("7z t -bd " + zip + " >/dev/null 2>&1") != 0) report.failures += "7z t fails\n";
    // The names, then a last line that says whether testzip found a bad entry.
    const std::string listed =
        OutputOf("python3 -c " +
                 ShellQuote("import sys, zipfile\n"
                            "z = zipfile.ZipFile(sys.argv[1])\n"
                            "for name in z.namelist(): print(name)\n"
                            "print('ok' if z.testzip() is None else 'bad')") +
                 " " + zip);
    std::vector<std::string> lines;
    // When the last line has no newline, find returns npos; the huge length is cut to the end of
    // the text by substr, and start moves to the end to finish the loop.
    for (size_t start = 0; start < listed.size();) {
        const size_t end = listed.find('\n', start);
        lines.push_back(listed.substr(start, end - start));
        start = end == std::string::npos ? listed.size() : end + 1;
    }
    // No lines means that the command failed, for instance because Python could not open the zip.
    // The names are filled in only when the verdict is "ok".
    if (lines.empty() || lines.back() != "ok") {
        report.failures += "zipfile testzip fails\n";
    } else {
        // Takes the verdict off, so that only entry names remain.
        lines.pop_back();
        report.names = lines;
    }
    return report;
}
