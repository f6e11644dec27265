/*
 * Keeps a queue of futures for inflated blocks, each taken block replaced by a new request. Jobs
 * must run in the order queued, for they share one stream.
 */
#include "archive/gzip_read_ahead.h"

GzipReadAhead::GzipReadAhead(ByteSource& source, size_t block) : m_stream(source, block)
{
    for (size_t i = 0; i < kBlocksAhead; ++i) Ask();
}

void GzipReadAhead::Ask()
{
    m_blocks.push_back(m_worker.Run([this] {
        const std::string_view data = m_stream.Next();
        return Block{std::string(data), data.empty() ? m_stream.Problem() : std::string()};
    }));
}

std::string_view GzipReadAhead::Next()
{
    if (m_blocks.empty()) return {};
    std::future<Block> next = std::move(m_blocks.front());
    m_blocks.pop_front();
    Block block;
    try {
        block = next.get();
    } catch (...) {
        m_blocks.clear();
        throw;
    }
    if (block.data.empty()) {
        m_problem = std::move(block.problem);
        m_blocks.clear();
        return {};
    }
    Ask();
    // Owns the bytes of the returned view, which the next call replaces.
    m_current = std::move(block.data);
    return m_current;
}
