#pragma once

#include <cstdint>
#include <vector>

#include "romdb/dat_file.h"

// Some DATs list each rom twice: with the header that collectors' files carry in front of it (an
// NES rom's 16-byte iNES header) and without, which is the rom's own content. The database keeps
// one record for the two, the headerless one: a headered file is known by its content once its
// header is passed over, and a missing game is named once, not twice.
//
// Two roms are such a pair when both are named after their file, the names differ in the
// extension alone, and the first is longer than the second by the length of a header that
// collectors' files carry: 16 bytes (iNES, fwNES), 64 (LYNX), 128 (A7800) or 512 (a copier's).
// A Nintendo 64 rom listed in big-endian order (".z64") and byte-swapped or little-endian (".v64",
// ".n64"), of one size, is a pair in the same way: a swapped file is known by its bytes put back
// in big-endian order.
enum class HeaderedPairRole : uint8_t {
    None,        // in no pair
    Headered,    // the headered form of another rom of the DAT: no record of its own
    Reordered,   // another byte order of a big-endian rom of the DAT: no record of its own
    Headerless,  // the plain form of another: its record stands for both
};

inline bool HasOwnRecord(HeaderedPairRole role)
{
    return role != HeaderedPairRole::Headered && role != HeaderedPairRole::Reordered;
}

// The role of each rom of dat.roms, by position. A rom that is the headered form of one rom and
// the headerless form of another is Headered.
std::vector<HeaderedPairRole> HeaderedPairRoles(const DatFile& dat);
