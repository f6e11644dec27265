/*
 * Gives each test a scratch folder under the system's temporary directory, with helpers that fill
 * it, read files back as raw bytes and list what lies below a folder.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::random_device random;
    const fs::path path = fs::temp_directory_path() / ("romsift-test-" + std::to_string(random()));
    fs::create_directories(path);
    m_path = path.string() + "/";
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // Removal needs the owner's rights on the folder, which a test may have taken away. Both calls
    // report through the error code, so a failure here does not throw out of the destructor.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_path, error);
}

std::string TempFolder::Write(const std::string& relative, const std::string& bytes) const
{
    const fs::path path = fs::path(m_path) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> FilesUnder(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    // Directory iteration has no fixed order; sorting lets two listings be compared directly.
    std::sort(files.begin(), files.end());
    return files;
}
