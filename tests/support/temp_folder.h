#pragma once

#include <string>
#include <vector>

// A fresh folder for one test, removed with everything in it when the test ends.
class TempFolder final {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with the separator.
    const std::string& Path() const { return m_path; }
    // Writes a file (making its folders) and returns its full path.
    std::string Write(const std::string& relative, const std::string& bytes) const;

private:
    std::string m_path;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
// Every file below the folder, as full paths, sorted: where a piece of work left things.
std::vector<std::string> FilesUnder(const std::string& folder);
