#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "archive/byte_source.h"
#include "archive/gzip_member_header.h"

struct inflate_state;

// The data of a gzip file, inflated front to back through ISA-L in blocks of bounded size: every
// member in turn, as one stream (as gzip -d reads a file of several), each member's CRC-32 and
// size checked against its trailer. Zero bytes after the last member are padding and ignored;
// anything else there is damage. Read errors of the source throw RomsiftError.
class GzipStream final {
public:
    static constexpr size_t kDefaultBlock = 1u << 18;

    // Reads the source `block` bytes at a time and gives at most `block` bytes at a time.
    explicit GzipStream(ByteSource& source, size_t block = kDefaultBlock);
    ~GzipStream();
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    // The next inflated bytes, good until the next call; empty at the end or on a problem.
    std::string_view Next();
    // Empty while the data reads well; otherwise why not, in the words ArchiveWalk gives.
    const std::string& Problem() const { return m_problem; }

private:
    enum class Phase { BetweenMembers, Header, Data, Padding, End };

    void Refill();
    void BeginMember();
    void ReadHeader();
    void Inflate(bool sourceEnded);
    void SkipPadding();
    void Fail(std::string why);

    ByteSource& m_source;
    std::unique_ptr<inflate_state> m_state;
    size_t m_block;
    std::string m_input;
    std::string m_output;
    uint64_t m_read = 0;  // bytes of the source read so far
    uint64_t m_members = 0;
    Phase m_phase = Phase::BetweenMembers;
    GzipMemberHeader m_header;
    std::string m_problem;
};
