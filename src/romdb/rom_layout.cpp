/*
 * Recognises rom files that carry a header or hold their bytes in another order, and turns them
 * into the plain rom. A constant table has a row for each layout; DetectLayout gives the first row
 * whose test accepts the file's first bytes and size, and that row then steers PlainSize,
 * TypeInLayout and PlainStream. In the stream, Feed drops the header and either hands the bytes
 * straight to the sink or cuts them into whole units for Reorder. Finish, asked after the last
 * Feed, tells whether the file came out even; PlainContent runs the same steps over a file in
 * memory.
 */
#include "romdb/rom_layout.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/text_case.h"

namespace {

constexpr uint64_t kSmdHeader = 512;
constexpr size_t kSmdBlock = 16 * 1024;
constexpr size_t kSmdHalf = kSmdBlock / 2;
constexpr uint64_t kCopierHeader = 512;
// A whole number of every unit, so that one piece of output holds whole units only.
constexpr size_t kOutPiece = 4 * kSmdBlock;

bool HasBytesAt(std::span<const unsigned char> head, size_t at, std::string_view bytes)
{
    // The length is tested first, so a head too short for the bytes is a mismatch and memcmp never
    // reads past its end.
    return head.size() >= at + bytes.size() &&
           std::memcmp(head.data() + at, bytes.data(), bytes.size()) == 0;
}

bool IsInes(std::span<const unsigned char> head, uint64_t size)
{
    // A file that is nothing but the header does not match, so a matched file has at least one
    // byte of rom.
    return size > 16 && HasBytesAt(head, 0, "NES\x1A");
}

bool IsFwnes(std::span<const unsigned char> head, uint64_t size)
{
    return size > 16 && HasBytesAt(head, 0, "FDS\x1A");
}

bool IsLynx(std::span<const unsigned char> head, uint64_t size)
{
    return size > 64 && HasBytesAt(head, 0, "LYNX");
}

bool IsA7800(std::span<const unsigned char> head, uint64_t size)
{
    // The text begins at the second byte; the first is not looked at.
    return size > 128 && HasBytesAt(head, 1, "ATARI7800");
}

bool IsSmd(std::span<const unsigned char> head, uint64_t size)
{
    // The size must exceed the header before the subtraction, which is unsigned and would wrap. A
    // file of 33280 bytes passes: 33280 - 512 = 32768, two blocks of 16384. The test on
    // head.size() covers the index 9 below.
    return size > kSmdHeader && (size - kSmdHeader) % kSmdBlock == 0 && head.size() >= 10 &&
           head[1] == 0x03 && head[8] == 0xAA && head[9] == 0xBB;
}

// The first word of a Nintendo 64 rom is 80371240 in its own, big-endian, order.
bool IsN64ByteSwapped(std::span<const unsigned char> head, uint64_t size)
{
    // 80 37 12 40 with each pair swapped reads 37 80 40 12. The size test also ensures that no
    // half unit is left over at the end.
    return size % 4 == 0 && HasBytesAt(head, 0, "\x37\x80\x40\x12");
}

bool IsN64LittleEndian(std::span<const unsigned char> head, uint64_t size)
{
    return size % 4 == 0 && HasBytesAt(head, 0, "\x40\x12\x37\x80");
}

// A copier puts 512 bytes in front of a rom whose size is a whole number of kilobytes; nothing
// in the header itself is reliable enough to go by.
bool HasCopierHeader(std::span<const unsigned char>, uint64_t size)
{
    // 524800 bytes pass, being 512 * 1024 + 512; a file of exactly 512 bytes has the right
    // remainder but no rom behind it.
    return size > kCopierHeader && size % 1024 == kCopierHeader;
}

// The table's rows hold spans over these arrays, not copies, so the arrays must last as long as
// the table.
constexpr std::array<std::string_view, 3> kSnesExtensions{"smc", "fig", "swc"};
constexpr std::array<std::string_view, 2> kMegaDriveExtensions{"smd", "gen"};
constexpr std::array<std::string_view, 1> kN64SwappedExtensions{"v64"};
constexpr std::array<std::string_view, 1> kN64LittleExtensions{"n64"};

// The SMD layout and the N64 orders are told by their bytes, so they are tried before the copier
// header, which is told by the size alone (an SMD file has a copier's size too).
constexpr std::array<RomLayout, 8> kLayouts{{
    {"iNES", "an iNES header of 16 bytes", IsInes, 16, LayoutOrder::AsIs, true, {}, "nes", {}},
    {"fwNES", "an fwNES header of 16 bytes", IsFwnes, 16, LayoutOrder::AsIs, true, {}, "fds", {}},
    {"LYNX", "a LYNX header of 64 bytes", IsLynx, 64, LayoutOrder::AsIs, true, {}, "lnx", {}},
    {"A7800", "an A7800 header of 128 bytes", IsA7800, 128, LayoutOrder::AsIs, true, {}, "a78", {}},
    {"SMD", "the interleaved SMD layout with a 512-byte header", IsSmd, kSmdHeader,
     LayoutOrder::SmdBlocks, false, "md", "md", kMegaDriveExtensions},
    {"V64", "byte-swapped (V64) order", IsN64ByteSwapped, 0, LayoutOrder::Swap16, false, "z64",
     "z64", kN64SwappedExtensions},
    {"N64", "little-endian (N64) order", IsN64LittleEndian, 0, LayoutOrder::Swap32, false, "z64",
     "z64", kN64LittleExtensions},
    {"Copier", "a copier header of 512 bytes", HasCopierHeader, kCopierHeader, LayoutOrder::AsIs,
     false, "sfc", "sfc", kSnesExtensions},
}};

size_t UnitOf(LayoutOrder order)
{
    // A unit of 1 tells PlainStream that bytes can pass without being gathered or copied.
    switch (order) {
        case LayoutOrder::SmdBlocks:
            return kSmdBlock;
        case LayoutOrder::Swap16:
            return 2;
        case LayoutOrder::Swap32:
            return 4;
        case LayoutOrder::AsIs:
            break;
    }
    return 1;
}

// The bytes of each whole unit of `count` bytes in reverse order; the compiler turns the loop into
// vector shuffles.
template <typename Unit>
void ReverseEachUnit(const unsigned char* in, unsigned char* out, size_t count)
{
    for (size_t i = 0; i + sizeof(Unit) <= count; i += sizeof(Unit)) {
        Unit unit;
        // Copied through a local because `in + i` need not be aligned for the unit.
        std::memcpy(&unit, in + i, sizeof(Unit));
        if constexpr (sizeof(Unit) == 2)
            unit = __builtin_bswap16(unit);
        else
            unit = __builtin_bswap32(unit);
        std::memcpy(out + i, &unit, sizeof(Unit));
    }
}

}  // namespace

std::span<const RomLayout> RomLayouts()
{
    return kLayouts;
}

const RomLayout& CopierHeaderLayout()
{
    // Relies on the copier row standing last in the table; a row added after it would be returned
    // instead.
    return kLayouts.back();
}

const RomLayout* DetectLayout(std::span<const unsigned char> head, uint64_t size)
{
    // The head is cut to kLayoutHeadBytes, so a caller that passes more bytes gets the same
    // answer.
    for (const RomLayout& layout : kLayouts)
        if (layout.matches(head.first(std::min(head.size(), kLayoutHeadBytes)), size))
            return &layout;
    return nullptr;
}

uint64_t PlainSize(const RomLayout& layout, uint64_t size)
{
    // A file no longer than its header gives 0 instead of wrapping round.
    return size > layout.headerSize ? size - layout.headerSize : 0;
}

RomTypeInfo TypeInLayout(const std::string& typeEntry, const RomLayout& layout)
{
    // Without a kept header the record's own type plays no part: the row is head/footered whatever
    // the entry says.
    if (!layout.kept) return {TypeNameOfKind(kKindHeadFootered), kKindHeadFootered};
    RomTypeInfo type = TypeOfEntry(typeEntry);
    type.typeName = type.typeName.empty() ? "Headered" : type.typeName + ", headered";
    return type;
}

std::vector<std::string> ExtensionsWithLayouts(const std::vector<std::string>& extensions)
{
    std::vector<std::string> all = extensions;
    // Looks through `all` as it grows, so an extension just added is not added again.
    const auto listed = [&all](std::string_view extension) {
        return std::any_of(all.begin(), all.end(), [extension](const std::string& known) {
            return EqualNoCase(known, extension);
        });
    };
    // Walks the extensions passed in, not `all`, which grows inside the loop. "sfc" gives sfc,
    // smc, fig, swc; "z64" gains v64 and n64 from two rows.
    for (const std::string& extension : extensions)
        for (const RomLayout& layout : kLayouts)
            if (EqualNoCase(extension, layout.besideExtension))
                for (const std::string_view more : layout.extensions)
                    if (!listed(more)) all.emplace_back(more);
    return all;
}

void DeinterleaveSmdBlocks(const unsigned char* in, unsigned char* out, size_t count)
{
    // The block's first half holds the odd bytes: in[0] goes to out[1] and in[8192] to out[0]. The
    // buffers must not overlap, as writing out[0] would destroy in[0] before it is read.
    for (size_t block = 0; block + kSmdBlock <= count; block += kSmdBlock) {
        const unsigned char* odd = in + block;
        const unsigned char* even = odd + kSmdHalf;
        unsigned char* to = out + block;
        for (size_t i = 0; i < kSmdHalf; ++i) {
            to[2 * i] = even[i];
            to[2 * i + 1] = odd[i];
        }
    }
}

void SwapBytePairs(const unsigned char* in, unsigned char* out, size_t count)
{
    ReverseEachUnit<uint16_t>(in, out, count);
}

void SwapByteQuads(const unsigned char* in, unsigned char* out, size_t count)
{
    ReverseEachUnit<uint32_t>(in, out, count);
}

// Keeps a reference to the layout, which must outlive the stream, as the table's rows do.
PlainStream::PlainStream(const RomLayout& layout, Sink sink)
    : m_layout(layout),
      m_sink(std::move(sink)),
      m_unit(UnitOf(layout.order)),
      m_headerLeft(layout.headerSize)
{
    if (m_unit > 1) {
        m_partial.reserve(m_unit);
        m_out.resize(kOutPiece);
    }
}

void PlainStream::Feed(const unsigned char* data, size_t count)
{
    // The header may be spread over several calls. With 512 bytes to drop and two pieces of 300,
    // the first is dropped whole and the second loses 212 and passes on 88.
    const uint64_t skip = std::min<uint64_t>(m_headerLeft, count);
    m_headerLeft -= skip;
    data += skip;
    count -= static_cast<size_t>(skip);
    if (count == 0) return;
    if (m_unit == 1) {
        m_sink(data, count);
        return;
    }
    // Bytes held from earlier calls come before these, so their unit is completed and handed on
    // first. With units of 4, 3 bytes held and 10 arriving, 1 completes the unit, 8 go on directly
    // and 1 is held.
    if (!m_partial.empty()) {
        const size_t take = std::min(m_unit - m_partial.size(), count);
        m_partial.insert(m_partial.end(), data, data + take);
        data += take;
        count -= take;
        if (m_partial.size() < m_unit) return;
        Reorder(m_partial.data(), m_unit);
        m_partial.clear();
    }
    const size_t whole = count - count % m_unit;
    Reorder(data, whole);
    // What is held is shorter than a unit here, possibly nothing, which Finish relies on.
    m_partial.assign(data + whole, data + count);
}

void PlainStream::Reorder(const unsigned char* data, size_t count)
{
    for (size_t done = 0; done < count;) {
        // m_out is a whole number of units long, so a long run is cut only between units. Feed
        // does not come here for AsIs, whose m_out is empty and would give pieces of no bytes
        // without end.
        const size_t piece = std::min(count - done, m_out.size());
        switch (m_layout.order) {
            case LayoutOrder::SmdBlocks:
                DeinterleaveSmdBlocks(data + done, m_out.data(), piece);
                break;
            case LayoutOrder::Swap16:
                SwapBytePairs(data + done, m_out.data(), piece);
                break;
            case LayoutOrder::Swap32:
                SwapByteQuads(data + done, m_out.data(), piece);
                break;
            case LayoutOrder::AsIs:
                break;
        }
        m_sink(m_out.data(), piece);
        done += piece;
    }
}

bool PlainStream::Finish() const
{
    // A file shorter than its header fails on the first test, one that ends inside a unit on the
    // second.
    return m_headerLeft == 0 && m_partial.empty();
}

std::string PlainContent(const RomLayout& layout, std::string_view file)
{
    std::string plain;
    plain.reserve(static_cast<size_t>(PlainSize(layout, file.size())));
    PlainStream stream(layout, [&plain](const unsigned char* data, size_t count) {
        plain.append(reinterpret_cast<const char*>(data), count);
    });
    stream.Feed(reinterpret_cast<const unsigned char*>(file.data()), file.size());
    // What was already appended is discarded, so a caller never gets part of a rom.
    if (!stream.Finish()) return {};
    return plain;
}
