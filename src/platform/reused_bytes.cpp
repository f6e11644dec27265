/*
 * Serves buffers from a thread-local pool and takes them back on destruction. No lock is needed,
 * as each thread reaches only its own pool.
 */
#include "platform/reused_bytes.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kPooledBuffers = 4;

struct PooledBuffer {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
};

std::vector<PooledBuffer>& Pool()
{
    thread_local std::vector<PooledBuffer> pool;
    return pool;
}

}  // namespace

ReusedBytes::ReusedBytes(size_t size) : m_size(size)
{
    std::vector<PooledBuffer>& pool = Pool();
    auto best = pool.end();
    // The smallest sufficient buffer wins: with capacities 4, 8 and 16 pooled, a request for 5
    // takes the 8.
    for (auto it = pool.begin(); it != pool.end(); ++it)
        if (it->capacity >= size && (best == pool.end() || it->capacity < best->capacity))
            best = it;
    if (best != pool.end()) {
        m_bytes = std::move(best->bytes);
        m_capacity = best->capacity;
        pool.erase(best);
    } else {
        m_capacity = std::max<size_t>(size, 1);
        m_bytes = std::make_unique_for_overwrite<char[]>(m_capacity);
    }
}

ReusedBytes::~ReusedBytes()
{
    // Tests the capacity, not the size, which Shrink may have lowered.
    if (m_capacity > kKeptBytes) return;
    std::vector<PooledBuffer>& pool = Pool();
    pool.push_back({std::move(m_bytes), m_capacity});
    // The fifth buffer pushes out the smallest, since larger ones fit more requests.
    if (pool.size() > kPooledBuffers)
        pool.erase(std::min_element(pool.begin(), pool.end(), [](const auto& a, const auto& b) {
            return a.capacity < b.capacity;
        }));
}

void ReusedBytes::Shrink(size_t size)
{
    m_size = std::min(m_size, size);
}
