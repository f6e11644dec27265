#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One fuzz input's run in the process's scratch folder. It notes the open files when it starts;
// Finish aborts, as a sanitizer would, when the input left a file open or a file in the folder
// that the reader did not mean to leave there (a temporary copy, a half-written file).
class FuzzRun final {
public:
    FuzzRun();
    FuzzRun(const FuzzRun&) = delete;
    FuzzRun& operator=(const FuzzRun&) = delete;
    // Empties the scratch folder for the next input.
    ~FuzzRun();

    // Writes the bytes to a file of that name in the scratch folder; its full path.
    std::string Write(const std::string& name, std::string_view bytes);
    // The scratch folder, ending with the separator.
    std::string Folder() const;

    // Checks that no file is open beyond those open at the start and that the scratch folder
    // holds exactly these names.
    void Finish(std::vector<std::string> expectedNames);

private:
    size_t m_openAtStart;
};

// Ends the process with a message libFuzzer records as a crash, with its input.
[[noreturn]] void FuzzFailure(const std::string& what);

inline std::string_view BytesOf(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
