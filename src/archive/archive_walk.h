#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct archive;

// An archive read from front to back through libarchive (7z, RAR 4 and 5, tar with any of its
// compressors, and a gzip file as the one file it holds): each entry in turn, and the data of
// those wanted. Solid archives are read so, in one pass, whatever is wanted. libarchive checks
// each file's CRC as it unpacks it, where the format keeps one.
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
    bool Fail();

    archive* m_archive = nullptr;
    std::string m_singleFileName;
    std::string m_problem;
};
