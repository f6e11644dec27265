#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "romdb/rom_type.h"

// How the bytes of a file in a known layout are put back into the rom the databases know: some
// bytes dropped from the front, and then, for some layouts, the rest put in another order.
enum class LayoutOrder {
    AsIs,
    // 16 KiB blocks, each holding the rom's odd bytes and then its even bytes.
    SmdBlocks,
    // Each pair of bytes swapped.
    Swap16,
    // Each group of four bytes reversed.
    Swap32,
};

// One known layout of a rom file: a header in front of the rom, or the rom's bytes reordered.
struct RomLayout {
    std::string_view name;         // "iNES", as Properties names it
    std::string_view description;  // "an iNES header of 16 bytes"
    // Whether a file of this size whose first bytes are `head` (at most kLayoutHeadBytes of them,
    // fewer only when the file has fewer) is in the layout.
    bool (*matches)(std::span<const unsigned char> head, uint64_t size);
    uint64_t headerSize;  // the bytes in front of the rom
    LayoutOrder order;
    // A header the emulators need: the file is the rom as it should be kept, and Fix leaves it.
    // Otherwise the layout is a defect of the dump's form that Fix repairs by writing the rom in
    // its plain form, under plainExtension.
    bool kept;
    std::string_view plainExtension;  // "sfc", without its full stop; empty for a kept header
    // The format extension the layout goes with, and the extensions its files have that a scan
    // for that format takes too ("smc", "fig", "swc" beside "sfc").
    std::string_view besideExtension;
    std::span<const std::string_view> extensions;
};

// The first bytes of a file that DetectLayout needs.
inline constexpr size_t kLayoutHeadBytes = 512;

// Every known layout, in the order they are tried.
std::span<const RomLayout> RomLayouts();

// The copier header's row, which the diagnosis of unknown roms also tries.
const RomLayout& CopierHeaderLayout();

// The layout a file of `size` bytes whose first bytes are `head` is in, or null.
const RomLayout* DetectLayout(std::span<const unsigned char> head, uint64_t size);

// The size of the plain rom inside a file of `size` bytes in the layout.
uint64_t PlainSize(const RomLayout& layout, uint64_t size);

// The type name and kind of a row for a file in the layout whose plain rom is the record of this
// type table entry: with a kept header the record's own, its type name noting the header ("Good
// dump, headered"); otherwise head/footered, which Fix repairs.
RomTypeInfo TypeInLayout(const std::string& typeEntry, const RomLayout& layout);

// The format's extensions (without full stops) followed by those its layouts' files have, each
// once, ignoring letter case.
std::vector<std::string> ExtensionsWithLayouts(const std::vector<std::string>& extensions);

// The reorderings, on whole units: `count` bytes of `in` (a whole number of 16 KiB blocks, pairs
// or groups of four) into as many bytes of `out`.
void DeinterleaveSmdBlocks(const unsigned char* in, unsigned char* out, size_t count);
void SwapBytePairs(const unsigned char* in, unsigned char* out, size_t count);
void SwapByteQuads(const unsigned char* in, unsigned char* out, size_t count);

// Turns the bytes of a file in a layout, handed in pieces of any size, into the plain rom's
// bytes, handed on in pieces to `sink`. The header is dropped; a unit of the reordering that a
// piece ends inside is kept until the next piece completes it.
class PlainStream final {
public:
    using Sink = std::function<void(const unsigned char* data, size_t count)>;

    PlainStream(const RomLayout& layout, Sink sink);

    void Feed(const unsigned char* data, size_t count);
    // Whether the file ended on a whole unit after its header: otherwise it was not in the
    // layout after all (it changed while it was read), and what went to the sink is no rom.
    bool Finish() const;

private:
    void Reorder(const unsigned char* data, size_t count);

    const RomLayout& m_layout;
    Sink m_sink;
    size_t m_unit;
    uint64_t m_headerLeft;
    std::vector<unsigned char> m_partial;
    std::vector<unsigned char> m_out;
};

// The plain rom of a whole file held in memory; empty when the bytes do not end on a whole unit.
std::string PlainContent(const RomLayout& layout, std::string_view file);
