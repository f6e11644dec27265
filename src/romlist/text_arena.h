#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Text kept in large blocks: a million rows' paths cost a million copies of their bytes and a
// few hundred allocations, not a million. What it holds never moves, and goes all at once.
class TextArena final {
public:
    // Room for `size` bytes, to be written by the caller.
    char* Take(size_t size);
    std::string_view Keep(std::string_view text);
    void Clear();

private:
    static constexpr size_t kBlockSize = 256 * 1024;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    size_t m_left = 0;
};
