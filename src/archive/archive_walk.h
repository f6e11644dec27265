#pragma once

#include <string>
#include <string_view>

// Reads an archive from front to back through libarchive (7z, RAR 4 and 5, tar with any of its
// compressors, and a gzip file as the one file it holds), handing each entry, and the data of
// those wanted, to a walker. Solid archives are read so, in one pass, whatever is wanted.
struct WalkedEntry {
    enum class Kind { File, Folder, Link, Other };
    std::string name;
    Kind kind = Kind::File;
};

class ArchiveWalker {
public:
    virtual ~ArchiveWalker() = default;
    // Whether the entry's data is wanted: Data then gets all of it, then End.
    virtual bool Begin(const WalkedEntry& entry) = 0;
    virtual void Data(std::string_view bytes) = 0;
    virtual void End() = 0;
};

// How the archive is read: by its own format, or (a gzip file) as the one file it unpacks to,
// named as given.
struct WalkFormat {
    bool singleFile = false;
    std::string singleFileName;
};

// Empty when the archive was read to its end; otherwise why not (an encrypted entry, damaged
// data, a CRC that does not match: libarchive checks each file's CRC as it unpacks it).
// Throws RomsiftError when libarchive cannot be loaded.
std::string WalkArchive(const std::string& path, ArchiveWalker& walker,
                        const WalkFormat& format = {});
