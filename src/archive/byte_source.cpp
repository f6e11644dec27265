/*
 * Serves archive bytes by offset from a file or from memory, cutting a request at the end of the
 * data and giving an empty string beyond it.
 */
#include "archive/byte_source.h"

#include "text/romsift_error.h"

FileByteSource::FileByteSource(const std::string& path)
{
    if (const int error = m_file.Open(path)) throw RomsiftError(FileErrorText(error));
    const int64_t size = m_file.Size();
    if (size < 0) throw RomsiftError(FileErrorText(m_file.LastError()));
    m_size = static_cast<uint64_t>(size);
}

std::string FileByteSource::Read(uint64_t offset, size_t size)
{
    if (offset >= m_size) return {};
    // Compared by subtraction, as offset + size could overflow. With 100 bytes, 20 asked at offset
    // 90 become 10.
    if (size > m_size - offset) size = static_cast<size_t>(m_size - offset);
    std::string bytes(size, '\0');
    const int64_t got = m_file.ReadAt(bytes.data(), size, offset);
    if (got < 0) throw RomsiftError(FileErrorText(m_file.LastError()));
    bytes.resize(static_cast<size_t>(got));
    return bytes;
}

std::string MemoryByteSource::Read(uint64_t offset, size_t size)
{
    if (offset >= m_bytes.size()) return {};
    return std::string(m_bytes.substr(static_cast<size_t>(offset), size));
}
