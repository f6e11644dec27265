#pragma once

#include <cstddef>
#include <memory>

// Uninitialised bytes for one file's data, taken from and given back to a small pool that each
// thread keeps. Zipping, testing and extracting take a few buffers the size of each rom; memory
// taken afresh every time costs a page fault per page and its zeroing, about a sixth of the CPU
// of zipping a folder of roms. Buffers up to kKeptBytes are kept for the thread's next file,
// larger ones are freed, so an idle thread holds a few of them at most.
class ReusedBytes {
public:
    static constexpr size_t kKeptBytes = 16u << 20;

    explicit ReusedBytes(size_t size);
    ~ReusedBytes();
    ReusedBytes(const ReusedBytes&) = delete;
    ReusedBytes& operator=(const ReusedBytes&) = delete;

    char* data() { return m_bytes.get(); }
    const char* data() const { return m_bytes.get(); }
    size_t size() const { return m_size; }
    // Keeps the first `size` bytes; never grows.
    void Shrink(size_t size);

private:
    std::unique_ptr<char[]> m_bytes;
    size_t m_capacity = 0;
    size_t m_size = 0;
};
