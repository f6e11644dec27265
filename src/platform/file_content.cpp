#include "platform/file_content.h"

#include <utility>

#include "platform/platform.h"

std::optional<FileContent> FileContent::Read(const std::string& path)
{
    ReadOnlyFile file;
    if (file.Open(path) != 0 || file.Size() < 0) return std::nullopt;
    // A byte more than the size: a read that fills it tells that the file has grown meanwhile.
    const size_t capacity = static_cast<size_t>(file.Size()) + 1;
    void* data = MapMemory(capacity);
    if (!data) return std::nullopt;
    FileContent content(static_cast<char*>(data), capacity);
    while (content.m_size < capacity) {
        const int64_t got = file.Read(content.m_data + content.m_size, capacity - content.m_size);
        if (got < 0) return std::nullopt;
        if (got == 0) return content;
        content.m_size += static_cast<size_t>(got);
    }
    return std::nullopt;  // it changed while it was read
}

FileContent::FileContent(FileContent&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_size(std::exchange(other.m_size, 0))
{
}

FileContent::~FileContent()
{
    UnmapMemory(m_data, m_capacity);
}
