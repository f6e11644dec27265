#pragma once

#include <cstddef>
#include <memory>

#include "romdb/rom_hashes.h"

// Which digests a reading takes beside the CRC-32.
struct WantedDigests {
    bool sha1 = false;
    bool md5 = false;

    bool Any() const { return sha1 || md5; }
    // Whether the hashes hold every digest wanted.
    bool MetBy(const RomHashes& hashes) const
    {
        return (!sha1 || hashes.sha1) && (!md5 || hashes.md5);
    }
    bool operator==(const WantedDigests&) const = default;
};

// The wanted digests of bytes fed in order, by the system's crypto library, which uses the
// processor's SHA instructions where it has them.
class RomDigester final {
public:
    explicit RomDigester(WantedDigests wanted);
    ~RomDigester();
    RomDigester(const RomDigester&) = delete;
    RomDigester& operator=(const RomDigester&) = delete;

    void Feed(const void* data, size_t count);
    // Sets the wanted digests of the bytes fed in the hashes; the digester is spent.
    void Finish(RomHashes& hashes);

private:
    struct Contexts;
    std::unique_ptr<Contexts> m_contexts;
};

// The wanted digests of bytes in memory, set in the hashes.
void DigestBytes(WantedDigests wanted, const void* data, size_t count, RomHashes& hashes);
