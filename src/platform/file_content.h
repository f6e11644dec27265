#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The bytes of a whole file, in memory taken straight from the system (MapMemory): a DAT can be
// tens of megabytes, and reading it into the heap costs a page fault every 4 KiB.
class FileContent final {
public:
    // Nothing when the file cannot be opened or read.
    static std::optional<FileContent> Read(const std::string& path);

    FileContent(FileContent&& other) noexcept;
    FileContent& operator=(FileContent&&) = delete;
    FileContent(const FileContent&) = delete;
    ~FileContent();

    std::string_view View() const { return {m_data, m_size}; }

private:
    FileContent(char* data, size_t capacity) : m_data(data), m_capacity(capacity) {}

    char* m_data;
    size_t m_capacity;
    size_t m_size = 0;
};
