#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

// The bytes of an archive, read by position: a file on the disk, or bytes already in memory
// (the fuzzers, the tests). A reader asks only for bytes it has checked lie inside Size().
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // The bytes at offset, as many as there are up to size; throws RomsiftError with the file
    // layer's text when the file cannot be read.
    virtual std::string Read(uint64_t offset, size_t size) = 0;
};

class FileByteSource final : public ByteSource {
public:
    // Throws RomsiftError with the file layer's text when the file cannot be opened.
    explicit FileByteSource(const std::string& path);
    uint64_t Size() const override { return m_size; }
    std::string Read(uint64_t offset, size_t size) override;

private:
    ReadOnlyFile m_file;
    uint64_t m_size = 0;
};

class MemoryByteSource final : public ByteSource {
public:
    explicit MemoryByteSource(std::string_view bytes) : m_bytes(bytes) {}
    uint64_t Size() const override { return m_bytes.size(); }
    std::string Read(uint64_t offset, size_t size) override;

private:
    std::string_view m_bytes;
};
