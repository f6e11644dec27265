#pragma once

#include <string>

#include "romdb/rom_hashes.h"

// What a verifying scan learnt of a listed file beside its CRC: its size and digests, and what
// they said of the record its CRC and size found.
struct VerifiedFacts {
    RomHashes hashes;
    bool verified = false;  // a digest of the record's matched
    std::string mismatch;   // "CRC matches X, SHA-1 does not" when one did not
};
