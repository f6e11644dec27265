// The layout of a rom file told by its first bytes and its size, and the plain rom made from it:
// a header dropped, blocks de-interleaved, bytes swapped. The first byte of the input chooses the
// size of the pieces the file is read in and, for files in no layout, a layout to force on them;
// the rest is the file.
#include <algorithm>
#include <string>

#include "fuzz_scratch.h"
#include "romdb/rom_layout.h"

namespace {

std::string Streamed(const RomLayout& layout, std::string_view file, size_t piece, bool& whole)
{
    std::string plain;
    PlainStream stream(layout, [&plain](const unsigned char* data, size_t count) {
        plain.append(reinterpret_cast<const char*>(data), count);
    });
    for (size_t at = 0; at < file.size(); at += piece)
        stream.Feed(reinterpret_cast<const unsigned char*>(file.data()) + at,
                    std::min(piece, file.size() - at));
    whole = stream.Finish();
    return plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const size_t piece = 1 + data[0] * 97u;
    const std::string_view file = BytesOf(data + 1, size - 1);
    const std::span<const unsigned char> head(data + 1, size - 1);
    const RomLayout* found = DetectLayout(head, file.size());
    const auto layouts = RomLayouts();
    const RomLayout& layout = found ? *found : layouts[data[0] % layouts.size()];
    bool whole = false;
    const std::string plain = Streamed(layout, file, piece, whole);
    if (found && !whole) FuzzFailure("a file found in a layout does not end on a whole unit");
    if (whole && plain.size() != PlainSize(layout, file.size()))
        FuzzFailure("the plain rom is not of the layout's plain size");
    if (whole && PlainContent(layout, file) != plain)
        FuzzFailure("the plain rom depends on the pieces the file came in");
    if (!whole && !PlainContent(layout, file).empty())
        FuzzFailure("a file that ends inside a unit gave a plain rom");
    return 0;
}
