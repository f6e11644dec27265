#include "zip/zip_view.h"

#include <cstring>
#include <mutex>

#include "platform/platform.h"
#include "romdb/format_info.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "zip/crc32.h"

namespace {

constexpr uint64_t kFirstWindow = 200;
constexpr uint64_t kCommentWindow = 65535;
constexpr size_t kEndRecordSize = 22;
constexpr char kEndSignature[] = {'P', 'K', 5, 6};
constexpr char kZip64EndSignature[] = {'P', 'K', 6, 6};
constexpr char kZip64LocatorSignature[] = {'P', 'K', 6, 7};
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kZip64EndSize = 56;
constexpr uint16_t kZip64ExtraId = 0x0001;

std::function<void(uint64_t)>& TailReadObserver()
{
    static std::function<void(uint64_t)> observer;
    return observer;
}

bool SignatureAt(const std::string& bytes, size_t at, const char (&signature)[4])
{
    return at <= bytes.size() && bytes.size() - at >= 4 &&
           std::memcmp(bytes.data() + at, signature, 4) == 0;
}

// The size a zip64 extra field gives an entry whose header says 0xFFFFFFFF. The size comes first
// in the field, as it is the first of the header's fields the field stands in for.
std::optional<uint64_t> Zip64EntrySize(const std::string& tail, size_t header)
{
    size_t at = header + kCentralHeaderSize + ZipNumber16(tail, header + 28);
    const size_t extraEnd = at + ZipNumber16(tail, header + 30);
    if (extraEnd > tail.size()) return std::nullopt;
    while (at + 4 <= extraEnd) {
        const uint32_t id = ZipNumber16(tail, at);
        const size_t length = ZipNumber16(tail, at + 2);
        if (id == kZip64ExtraId && length >= 8 && at + 4 + 8 <= extraEnd)
            return ZipNumber64(tail, at + 4);
        at += 4 + length;
    }
    return std::nullopt;
}

std::optional<size_t> FindEndRecord(const std::string& tail)
{
    const size_t length = tail.size();
    if (length >= kEndRecordSize &&
        std::memcmp(tail.data() + length - kEndRecordSize, kEndSignature, 4) == 0)
        return length - kEndRecordSize;
    const size_t first = tail.find(std::string_view(kEndSignature, 4));
    if (first == std::string::npos || first + kEndRecordSize > length) return std::nullopt;
    return first;
}

}  // namespace

uint32_t ZipNumber32(std::string_view bytes, size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t ZipNumber16(std::string_view bytes, size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return p[0] | (p[1] << 8);
}

uint64_t ZipNumber64(std::string_view bytes, size_t at)
{
    return ZipNumber32(bytes, at) | (static_cast<uint64_t>(ZipNumber32(bytes, at + 4)) << 32);
}

void SetTailReadObserver(std::function<void(uint64_t)> observer)
{
    TailReadObserver() = std::move(observer);
}

namespace {

struct FileTail {
    std::string bytes;
    uint64_t fileSize = 0;
};

FileTail ReadTail(const std::string& path, uint64_t n)
{
    ReadOnlyFile file;
    if (const int error = file.Open(path)) throw RomsiftError(FileErrorText(error));
    const int64_t size = file.Size();
    if (size < 0) throw RomsiftError(FileErrorText(file.LastError()));
    FileTail tail{{}, static_cast<uint64_t>(size)};
    const uint64_t count = n < tail.fileSize ? n : tail.fileSize;
    tail.bytes.resize(count);
    const int64_t got = file.ReadAt(tail.bytes.data(), count, tail.fileSize - count);
    if (got < 0) throw RomsiftError(FileErrorText(file.LastError()));
    tail.bytes.resize(static_cast<size_t>(got));
    if (TailReadObserver()) {
        // Identification reads zips on two threads.
        static std::mutex observerMutex;
        const std::lock_guard lock(observerMutex);
        TailReadObserver()(count);
    }
    return tail;
}

}  // namespace

std::string ReadFileTail(const std::string& path, uint64_t n)
{
    return ReadTail(path, n).bytes;
}

bool IsWantedEntryName(const std::string& name, const std::string& extensionText)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const size_t separator = name.find_last_of("\\:");
    if (separator != std::string::npos && separator > dot) return false;
    return HasExtension(extensionText, LowerText(std::string_view(name).substr(dot)));
}

namespace {

// A zip's central directory: the tail of the file that holds it, and where it lies in the tail.
struct DirectoryTail {
    std::string tail;
    size_t begin = 0;
    size_t end = 0;
};

// The tail read, and why no directory was found in it when none was.
struct DirectorySearch {
    std::optional<DirectoryTail> directory;
    const char* problem = nullptr;
};

// A whole zip needs at most four reads: the first window, the comment window, the zip64 end
// record and the central directory. Each read must take in more of the file than the one before,
// so whatever its records claim, a zip costs at most four reads of at most its own size.
constexpr int kMostReads = 4;

DirectorySearch ReadDirectory(const std::string& path)
{
    const DirectorySearch damaged{std::nullopt, kDamagedDirectory};
    uint64_t n = kFirstWindow;
    FileTail read;
    for (int reads = 0;; ++reads) {
        if (reads > 0 && (reads == kMostReads || n <= read.bytes.size())) return damaged;
        read = ReadTail(path, n);
        std::string& tail = read.bytes;
        const size_t length = tail.size();
        const auto record = FindEndRecord(tail);
        if (!record) {
            if (n < kCommentWindow && length < read.fileSize) {
                n = kCommentWindow;
                continue;
            }
            return {std::nullopt, kNotAZip};
        }
        const size_t p = *record;
        const uint64_t tailStart = read.fileSize - length;
        // The central directory ends right before the end record, or in a zip64 zip right before
        // its zip64 end record, which holds the true size.
        size_t directoryEnd = p;
        uint64_t directorySize = ZipNumber32(tail, p + 12);
        if (p >= kZip64LocatorSize &&
            SignatureAt(tail, p - kZip64LocatorSize, kZip64LocatorSignature)) {
            const uint64_t recordAt = ZipNumber64(tail, p - kZip64LocatorSize + 8);
            // The record must end before the locator; written so that a position near 2^64
            // cannot wrap round to a small one.
            const uint64_t locatorAt = tailStart + p - kZip64LocatorSize;
            if (recordAt > locatorAt || locatorAt - recordAt < kZip64EndSize) return damaged;
            if (recordAt < tailStart) {
                n = read.fileSize - recordAt;
                continue;
            }
            directoryEnd = static_cast<size_t>(recordAt - tailStart);
            if (!SignatureAt(tail, directoryEnd, kZip64EndSignature)) return damaged;
            directorySize = ZipNumber64(tail, directoryEnd + 40);
        }
        // A directory that would begin before the file does (a damaged size field can claim
        // 4 GiB, a zip64 one 2^64 bytes) is not there to read.
        const uint64_t directoryEndInFile = tailStart + directoryEnd;
        if (directorySize > directoryEndInFile) return damaged;
        if (directorySize > directoryEnd) {
            // The central directory begins before the tail: read again from exactly there.
            n = read.fileSize - (directoryEndInFile - directorySize);
            continue;
        }
        return {DirectoryTail{std::move(tail), directoryEnd - static_cast<size_t>(directorySize),
                              directoryEnd},
                nullptr};
    }
}

// Calls `visit` with the position of each central directory header and the entry's name, in
// order, until it returns false or a header runs past the directory's end.
template <typename Visit>
void ForEachEntry(const DirectoryTail& directory, Visit visit)
{
    const std::string& tail = directory.tail;
    size_t pos = directory.begin;
    while (pos + kCentralHeaderSize <= directory.end) {
        const size_t nameLength = ZipNumber16(tail, pos + 28);
        if (pos + kCentralHeaderSize + nameLength > directory.end) return;
        if (!visit(pos, tail.substr(pos + kCentralHeaderSize, nameLength))) return;
        pos += kCentralHeaderSize + nameLength + ZipNumber16(tail, pos + 30) +
               ZipNumber16(tail, pos + 32);
    }
}

uint64_t EntrySize(const std::string& tail, size_t header)
{
    const uint32_t size = ZipNumber32(tail, header + 24);
    if (size == kZip64Marker) {
        if (const auto zip64Size = Zip64EntrySize(tail, header)) return *zip64Size;
    }
    return size;
}

}  // namespace

std::optional<WantedEntry> FindWantedEntry(const std::string& path,
                                           const std::string& extensionText)
{
    auto directory = ReadDirectory(path).directory;
    if (!directory) return std::nullopt;
    std::optional<size_t> found;
    ForEachEntry(*directory, [&](size_t header, const std::string& name) {
        if (IsWantedEntryName(name, extensionText)) found = header;
        return !found;
    });
    if (!found) return std::nullopt;
    return WantedEntry{std::move(directory->tail), *found};
}

ZipListing ListZipDirectory(const std::string& path)
{
    ZipListing listing;
    const DirectorySearch search = ReadDirectory(path);
    if (!search.directory) {
        listing.problem = search.problem;
        return listing;
    }
    const DirectoryTail& directory = *search.directory;
    ForEachEntry(directory, [&](size_t header, std::string name) {
        listing.entries.push_back({std::move(name), ZipNumber32(directory.tail, header + 16),
                                   EntrySize(directory.tail, header)});
        return true;
    });
    if (listing.entries.empty())
        listing.problem = directory.begin == directory.end ? kEmptyZip : kDamagedDirectory;
    return listing;
}

std::vector<ZipDirectoryEntry> ZipDirectory(const std::string& path)
{
    return ListZipDirectory(path).entries;
}

const ZipDirectoryEntry* WantedDirectoryEntry(std::span<const ZipDirectoryEntry> entries,
                                              const std::string& extensionText)
{
    for (const ZipDirectoryEntry& entry : entries)
        if (IsWantedEntryName(entry.name, extensionText)) return &entry;
    return nullptr;
}

std::string WantedEntryCrc(std::span<const ZipDirectoryEntry> entries,
                           const std::string& extensionText)
{
    const ZipDirectoryEntry* entry = WantedDirectoryEntry(entries, extensionText);
    return entry ? CrcText(entry->crc) : kNoCrc;
}

bool IsZipArchive(const std::string& path)
{
    return FindEndRecord(ReadFileTail(path, kCommentWindow + kEndRecordSize)).has_value();
}

std::string ZipEntryCrc(const std::string& path, const std::string& extensionText)
{
    const auto entry = FindWantedEntry(path, extensionText);
    return entry ? CrcText(ZipNumber32(entry->tail, entry->header + 16)) : kNoCrc;
}

std::string ZipEntryName(const std::string& path, const std::string& extensionText)
{
    const auto entry = FindWantedEntry(path, extensionText);
    if (!entry) return kZipEntryError;
    return entry->tail.substr(entry->header + kCentralHeaderSize,
                              ZipNumber16(entry->tail, entry->header + 28));
}

std::string ZipEntrySize(const std::string& path, const std::string& extensionText)
{
    const auto entry = FindWantedEntry(path, extensionText);
    if (!entry) return kZipEntryError;
    const uint32_t size = ZipNumber32(entry->tail, entry->header + 24);
    if (size == kZip64Marker) {
        if (const auto zip64Size = Zip64EntrySize(entry->tail, entry->header))
            return std::to_string(*zip64Size);
    }
    return std::to_string(static_cast<int32_t>(size));
}

std::string RomSizeText(const std::string& path, const std::string& extensionText)
{
    if (EndsWithNoCase(path, ".zip")) return ZipEntrySize(path, extensionText);
    ReadOnlyFile file;
    if (const int error = file.Open(path)) throw RomsiftError(FileErrorText(error));
    const int64_t size = file.Size();
    if (size < 0) throw RomsiftError(FileErrorText(file.LastError()));
    return std::to_string(size);
}
