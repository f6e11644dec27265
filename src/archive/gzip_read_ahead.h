#pragma once

#include <deque>
#include <future>
#include <string>
#include <string_view>

#include "archive/byte_source.h"
#include "archive/gzip_stream.h"
#include "platform/worker_threads.h"

// A GzipStream inflated on a thread of its own, a few blocks ahead of its reader, so that the
// inflating overlaps with what the reader does with the data (hashing it, writing it out,
// waiting for the disk). Holds at most kBlocksAhead blocks besides the one read.
class GzipReadAhead final {
public:
    static constexpr size_t kBlocksAhead = 16;

    // The source is read on the thread, and nowhere else while this lives.
    explicit GzipReadAhead(ByteSource& source, size_t block = GzipStream::kDefaultBlock);
    GzipReadAhead(const GzipReadAhead&) = delete;
    GzipReadAhead& operator=(const GzipReadAhead&) = delete;

    // What GzipStream::Next gives, in order; read errors of the source throw RomsiftError here.
    std::string_view Next();
    // As GzipStream::Problem, once Next has given its empty end.
    const std::string& Problem() const { return m_problem; }

private:
    struct Block {
        std::string data;
        std::string problem;  // with no data: why the stream ended, if not at its end
    };

    void Ask();

    GzipStream m_stream;  // used on the worker thread only, and gone after it
    WorkerThreads m_worker{1};
    std::deque<std::future<Block>> m_blocks;
    std::string m_current;
    std::string m_problem;
};
