#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zip/crc32.h"

struct archive;

// An archive read from front to back through libarchive (7z, RAR 4 and 5, tar with any of its
// compressors, and a gzip file as the one file it holds): each entry in turn, and the data of
// those wanted. Solid archives are read so, in one pass, whatever is wanted. libarchive checks
// each file's CRC as it unpacks it, where the format keeps one. Gzip data (a tar.gz, a gzip
// file) is inflated by GzipStream on a thread of its own (GzipReadAhead), not by libarchive,
// which reads the tar (or the one file) from it; its trailers are checked however much of it
// libarchive reads.
struct WalkedEntry {
    enum class Kind { File, Folder, Link, Other };
    std::string name;
    Kind kind = Kind::File;
    std::optional<std::time_t> modified;  // when the archive stores it
};

class ArchiveWalk final {
public:
    // Reads the archive by its own format, or, with `singleFileName`, as one file of that name
    // compressed (a gzip file). Throws RomsiftError when libarchive cannot be loaded.
    explicit ArchiveWalk(const std::string& path, std::string singleFileName = {});
    ~ArchiveWalk();
    ArchiveWalk(const ArchiveWalk&) = delete;
    ArchiveWalk& operator=(const ArchiveWalk&) = delete;

    // The next entry; false at the end or on a problem (then Problem() says what). Data not read
    // of the entry before is skipped.
    bool Next(WalkedEntry& entry);
    // Bytes of the current entry's data into the buffer: 0 at its end, -1 on a problem.
    int64_t Read(char* buffer, size_t size);
    // Empty while the archive reads well; otherwise why not (an encrypted entry, damaged data,
    // a CRC that does not match).
    const std::string& Problem() const { return m_problem; }

private:
    struct GzipFeed;

    bool Fail();
    bool EndOfArchive();

    archive* m_archive = nullptr;
    std::unique_ptr<GzipFeed> m_gzip;
    std::string m_singleFileName;
    std::string m_problem;
};

// Reads the walk's current entry to its end through the buffer, handing each block to `sink`
// (which returns false to stop) and adding its length to `size`; the data's CRC-32, or nothing
// when the archive failed or the sink stopped.
template <typename Sink>
std::optional<uint32_t> ReadEntryData(ArchiveWalk& walk, std::vector<char>& buffer, uint64_t& size,
                                      Sink&& sink)
{
    uint32_t crc = 0;
    for (;;) {
        const int64_t got = walk.Read(buffer.data(), buffer.size());
        if (got < 0) return std::nullopt;
        if (got == 0) return crc;
        const auto length = static_cast<size_t>(got);
        crc = Crc32Update(crc, buffer.data(), length);
        size += length;
        if (!sink(buffer.data(), length)) return std::nullopt;
    }
}
