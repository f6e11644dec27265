#include "support/zip_tool.h"

#include <stdexcept>

#include "support/shell_command.h"
#include "support/temp_folder.h"

namespace {

// Python's zipfile, driven by a few lines; argv: zip, comment file, names.
const char kPythonZip[] =
    "import sys, zipfile\n"
    "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
    "    for name in sys.argv[3:]: z.write(name)\n"
    "    z.comment = open(sys.argv[2], 'rb').read()\n";

// Info-ZIP and 7z write no archive without an entry: pack a placeholder, then delete it.
const char kPlaceholder[] = "placeholder.tmp";

// names: the files to pack, each quoted and preceded by a space.
std::string ToolCommand(ZipTool tool, const std::string& zip, const std::string& names,
                        const std::string& commentFile, bool hasComment)
{
    switch (tool) {
        case ZipTool::InfoZip:
            return std::string(hasComment ? "zip -q -z " : "zip -q ") + ShellQuote(zip) + names +
                   " <" + ShellQuote(commentFile) + " >/dev/null";
        case ZipTool::SevenZip:
            return "7z a -tzip -bd -y " + ShellQuote(zip) + " --" + names + " >/dev/null";
        case ZipTool::Python:
            return "python3 -c " + ShellQuote(kPythonZip) + " " + ShellQuote(zip) + " " +
                   ShellQuote(commentFile) + names;
    }
    return {};
}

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
    return RunShell("command -v " + std::string(ZipToolName(tool)) + " >/dev/null 2>&1") == 0;
}

bool ZipToolWritesComments(ZipTool tool)
{
    return tool != ZipTool::SevenZip;
}

void MakeZipWithTool(ZipTool tool, const std::string& zipPath,
                     const std::vector<ZipToolFile>& files, const std::string& archiveComment)
{
    if (!archiveComment.empty() && !ZipToolWritesComments(tool))
        throw std::runtime_error(std::string(ZipToolName(tool)) + " writes no archive comment");
    TempFolder source, side;
    const std::string commentFile = side.Write("comment", archiveComment);
    std::string names;
    for (const auto& file : files) {
        source.Write(file.name, file.data);
        names += " " + ShellQuote(file.name);
    }
    const bool placeholder = files.empty() && tool != ZipTool::Python;
    if (placeholder) {
        source.Write(kPlaceholder, "x");
        names = " " + ShellQuote(kPlaceholder);
    }
    std::string command = "cd " + ShellQuote(source.Path()) + " && " +
                          ToolCommand(tool, zipPath, names, commentFile, !archiveComment.empty());
    if (placeholder) command += " && " + DeletePlaceholderCommand(tool, zipPath);
    if (RunShell(command) != 0) throw std::runtime_error("failed: " + command);
}
