/*
 * Inflates a gzip file of one or more members into a single run of data, handed out a block at a
 * time. Next drives a state machine: BeginMember looks at the byte where a member could start,
 * ReadHeader passes the header, Inflate unpacks the data and has the trailer checked, and then the
 * next member or zero padding may follow. The phases share one inflate_state, whose input and
 * output positions carry over from one to the next. The first failure is kept in m_problem and
 * stops the stream for good.
 */
#include "archive/gzip_stream.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>

#include "archive/archive_listing.h"
#include "archive/gzip_format.h"

namespace {

uint8_t* Bytes(std::string& text)
{
    return reinterpret_cast<uint8_t*>(text.data());
}

std::string Damaged(std::string_view why)
{
    return std::string(kDamagedArchive) + ": " + std::string(why);
}

}  // namespace

GzipStream::GzipStream(ByteSource& source, size_t block)
    : m_source(source),
      m_state(std::make_unique<inflate_state>()),
      m_block(std::max<size_t>(block, 1)),
      m_output(m_block, '\0')
{
    isal_inflate_init(m_state.get());
}

GzipStream::~GzipStream() = default;

std::string_view GzipStream::Next()
{
    inflate_state& state = *m_state;
    state.next_out = Bytes(m_output);
    state.avail_out = static_cast<uint32_t>(m_output.size());
    while (state.avail_out > 0 && m_phase != Phase::End && m_problem.empty()) {
        if (state.avail_in == 0) Refill();
        // Still no input after a refill means the source has no more bytes.
        const bool sourceEnded = state.avail_in == 0;
        switch (m_phase) {
            case Phase::BetweenMembers:
                if (sourceEnded) {
                    // A file may end between members, but not before the first: an empty file
                    // counts as cut off.
                    if (m_members == 0) Fail(kArchiveCutOff);
                    m_phase = Phase::End;
                } else {
                    BeginMember();
                }
                break;
            case Phase::Header:
                if (sourceEnded)
                    Fail(kArchiveCutOff);
                else
                    ReadHeader();
                break;
            case Phase::Data:
                Inflate(sourceEnded);
                break;
            case Phase::Padding:
                if (sourceEnded)
                    m_phase = Phase::End;
                else
                    SkipPadding();
                break;
            case Phase::End:
                break;
        }
    }
    // Bytes inflated in this call before the problem are dropped with it. Otherwise the view
    // points into m_output and holds until the next call; the last block may be short.
    if (!m_problem.empty()) return {};
    return {m_output.data(), m_output.size() - state.avail_out};
}

void GzipStream::Refill()
{
    // Replaces the buffer next_in points into, so it may run only once avail_in is 0.
    m_input = m_source.Read(m_read, m_block);
    m_read += m_input.size();
    m_state->next_in = Bytes(m_input);
    m_state->avail_in = static_cast<uint32_t>(m_input.size());
}

void GzipStream::BeginMember()
{
    // Needs at least one input byte. A wrong first byte of the very first member is left for the
    // header check to report.
    const uint8_t first = *m_state->next_in;
    if (m_members > 0 && first == 0) {
        // Zero bytes after a member pad the file to a block size (tapes, some writers).
        m_phase = Phase::Padding;
    } else if (m_members > 0 && first != static_cast<uint8_t>(kGzipMagic[0])) {
        Fail(Damaged("bytes after the gzip data"));
    } else {
        m_header = {};
        m_phase = Phase::Header;
        ++m_members;
    }
}

// The header is read here, not by the inflater: ISA-L 2.30 checks a header CRC only over the
// header's last piece when the header comes in several.
void GzipStream::ReadHeader()
{
    inflate_state& state = *m_state;
    const size_t taken = m_header.Take(state.next_in, state.avail_in);
    state.next_in += taken;
    state.avail_in -= static_cast<uint32_t>(taken);
    if (m_header.Problem()) {
        Fail(Damaged(m_header.Problem()));
    } else if (m_header.Complete()) {
        // The init starts the inflater afresh for this member, so the buffer positions are carried
        // across it: input may remain after the header, and m_output may already hold an earlier
        // member's data.
        uint8_t* const in = state.next_in;
        const uint32_t inLeft = state.avail_in;
        uint8_t* const out = state.next_out;
        const uint32_t outLeft = state.avail_out;
        isal_inflate_init(&state);
        // Raw deflate data, then the trailer, which the inflater checks: CRC-32 and size.
        state.crc_flag = ISAL_GZIP_NO_HDR_VER;
        state.next_in = in;
        state.avail_in = inLeft;
        state.next_out = out;
        state.avail_out = outLeft;
        m_phase = Phase::Data;
    }
}

void GzipStream::Inflate(bool sourceEnded)
{
    inflate_state& state = *m_state;
    const uint32_t inBefore = state.avail_in;
    const uint32_t outBefore = state.avail_out;
    // Run even with no input left, since the inflater may still hold output to give. Only a call
    // that moves neither count is taken as the end of the file or as stuck.
    const int result = isal_inflate(&state);
    if (result == ISAL_INCORRECT_CHECKSUM) {
        Fail(Damaged("a gzip CRC-32 or size does not match the data"));
    } else if (result < 0) {
        Fail(Damaged("bad deflate data"));
    } else if (state.block_state == ISAL_BLOCK_FINISH) {
        // The output may have room left, so Next goes straight on to a following member within the
        // same block.
        m_phase = Phase::BetweenMembers;
    } else if (state.avail_in == inBefore && state.avail_out == outBefore) {
        // Nothing came of the bytes there are: the file ends inside the member, or the inflater
        // is stuck, which must not loop.
        Fail(sourceEnded ? kArchiveCutOff : Damaged("bad deflate data"));
    }
}

// Only more zeros may follow the first.
void GzipStream::SkipPadding()
{
    inflate_state& state = *m_state;
    uint8_t* const end = state.next_in + state.avail_in;
    // If the whole input is zeros, avail_in becomes 0 and the phase stays, so Next refills and
    // looks further.
    uint8_t* const data = std::find_if(state.next_in, end, [](uint8_t b) { return b != 0; });
    state.avail_in = static_cast<uint32_t>(end - data);
    state.next_in = data;
    if (state.avail_in > 0) Fail(Damaged("bytes after the gzip data"));
}

void GzipStream::Fail(std::string why)
{
    // Later failures do not replace the first reason.
    if (m_problem.empty()) m_problem = std::move(why);
}
