#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct zip;

// One entry of a zip's central directory, as libzip reads it.
struct ZipEntryInfo {
    uint64_t index = 0;
    std::string name;  // as stored, folders included (libzip turns a NUL in it into a blank)
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    uint32_t crc = 0;
    int method = 0;
    bool encrypted = false;
    bool folder = false;   // the name ends with a separator
    bool symlink = false;  // stored from a Unix system as a symbolic link
    // The DOS date and time the central directory stores, taken as local time; none when the
    // date is no date (before 1980, as a zero date reads).
    std::optional<std::time_t> dosTime;
};

// How reading an entry's data ended.
struct EntryReadResult {
    enum class Status { Ok, CrcError, Failed } status = Status::Ok;
    std::string error;  // for Failed: what went wrong
};

// A zip opened for reading through libzip, which knows every method it was built with (stored,
// deflate, bzip2...) and zip64. Not for sharing between threads; each opens its own.
class ZipReader final {
public:
    explicit ZipReader(const std::string& path);
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    bool IsOpen() const { return m_zip != nullptr; }
    // Why the zip could not be opened: libzip's text, or the file layer's.
    const std::string& OpenError() const { return m_openError; }
    // Every entry, folders included, in central directory order.
    const std::vector<ZipEntryInfo>& Entries() const { return m_entries; }

    // Decompresses an entry and hands its bytes in order to `sink`, which returns false to give
    // up (its own error then stands). The size and the CRC-32 are checked against the directory.
    // Memory stays bounded whatever sizes the directory claims.
    using Sink = std::function<bool(const char* data, size_t size)>;
    EntryReadResult ReadEntry(const ZipEntryInfo& entry, const Sink& sink);

    // When the entry's file was last changed: the extended timestamp field's time (the central
    // directory's, else the local header's) when it has one, which is exact to the second and
    // free of time zones, else the DOS date and time.
    std::optional<std::time_t> ModifiedTime(const ZipEntryInfo& entry);

    // Reads every file entry through, as a test does: empty when all are whole, else what the
    // first problem is.
    std::string FirstProblem();

private:
    EntryReadResult ReadWhole(const ZipEntryInfo& entry, const Sink& sink);
    EntryReadResult ReadStreamed(const ZipEntryInfo& entry, const Sink& sink);
    std::string LastError();

    zip* m_zip = nullptr;
    uint64_t m_fileSize = 0;
    std::string m_openError;
    std::vector<ZipEntryInfo> m_entries;
};
