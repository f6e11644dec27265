/*
 * Gives each fuzz input a clean folder and checks what it leaves behind. The temporary folder is
 * shared by the whole process, so only one FuzzRun may live at a time: its destructor empties the
 * folder. Finish has to run before that, once the reader has closed its files.
 */
#include "fuzz_scratch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const TempFolder& Scratch()
{
    static const TempFolder folder;
    return folder;
}

size_t OpenFileCount()
{
    // The iterator's own descriptor is counted too, but equally at the start and in Finish, so it
    // cancels out.
    return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

}  // namespace

void FuzzFailure(const std::string& what)
{
    std::fprintf(stderr, "==fuzz== %s\n", what.c_str());
    std::abort();
}

FuzzRun::FuzzRun() : m_openAtStart(OpenFileCount()) {}

FuzzRun::~FuzzRun()
{
    std::error_code error;
    // The error code keeps a failed removal from throwing out of the destructor.
    for (const fs::directory_entry& entry : fs::directory_iterator(Scratch().Path()))
        fs::remove_all(entry.path(), error);
}

std::string FuzzRun::Write(const std::string& name, std::string_view bytes)
{
    const std::string path = Scratch().Path() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write failure shows in the test below.
    out.close();
    if (!out) FuzzFailure("cannot write " + path);
    return path;
}

std::string FuzzRun::Folder() const
{
    return Scratch().Path();
}

void FuzzRun::Finish(std::vector<std::string> expectedNames)
{
    const size_t open = OpenFileCount();
    if (open != m_openAtStart)
        FuzzFailure("files open: " + std::to_string(open) + " after the input, " +
                    std::to_string(m_openAtStart) + " before");
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Scratch().Path()))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so both lists are sorted before comparing. Only top-level
    // names count; a subfolder's contents are not looked at.
    std::sort(names.begin(), names.end());
    std::sort(expectedNames.begin(), expectedNames.end());
    if (names != expectedNames) {
        std::string listed;
        for (const std::string& name : names) listed += " " + name;
        FuzzFailure("the scratch folder holds:" + listed);
    }
}
