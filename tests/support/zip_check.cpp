/*
 * Checks and reads zips through unzip, 7z and Python as shell commands. Tests of soundness go by
 * exit status with the output dropped, while the listing is captured through a pipe.
 */
#include "support/zip_check.h"

#include <cstdio>
#include <stdexcept>

#include "support/shell_command.h"

namespace {

// The exit status is not passed on: a command that fails gives whatever it had printed, and a pipe
// that cannot be opened gives an empty string.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}

}  // namespace

std::string RealClientsReject(const std::string& zipPath)
{
    const std::string zip = ShellQuote(zipPath);
    std::string failing;
    // A program that is not installed counts as failing too, since the shell then exits with 127.
    // Each name brings its own leading space.
    if (RunShell("unzip -tq " + zip + " >/dev/null 2>&1") != 0) failing += " unzip";
    if (RunShell("7z t -bd " + zip + " >/dev/null 2>&1") != 0) failing += " 7z";
    // testzip returns None or the first bad entry's name, turned here into exit status 0 or 1. A
    // zip that Python cannot open raises an exception, which also exits nonzero.
    if (RunShell("python3 -c 'import sys, zipfile; "
                 "sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)' " +
                 zip + " >/dev/null 2>&1") != 0)
        failing += " python";
    return failing;
}

std::string PythonListing(const std::string& zipPath)
{
    return Output(
        "python3 -c 'import sys, zipfile\n"
        "for i in zipfile.ZipFile(sys.argv[1]).infolist(): "
        "print(i.filename, i.file_size, \"%08X\" % i.CRC)' " +
        ShellQuote(zipPath));
}

void RunPythonZip(const std::string& zipPath, const std::string& lines)
{
    // The path travels as an argument, not as part of the script, so quotes or backslashes in it
    // need no Python escaping.
    const std::string script = "import sys, zipfile\npath = sys.argv[1]\n" + lines;
    if (RunShell("python3 -c " + ShellQuote(script) + " " + ShellQuote(zipPath)) != 0)
        throw std::runtime_error("python failed: " + lines);
}
