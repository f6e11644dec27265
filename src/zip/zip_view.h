#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zip/zip_directory_entry.h"

// Reads what rom a zip holds from the end of the file, without extracting anything.
// Open and read errors throw RomsiftError with the file layer's text ("File not found",
// "File access denied", "I/O error %d"); a zip without a wanted entry is "not found".

// The last n bytes of the file, or the whole file when it is shorter.
std::string ReadFileTail(const std::string& path, uint64_t n);

// The little-endian numbers of zip records, at a position of their bytes.
uint32_t ZipNumber16(std::string_view bytes, size_t at);
uint32_t ZipNumber32(std::string_view bytes, size_t at);
uint64_t ZipNumber64(std::string_view bytes, size_t at);
// A central directory header without its name, extra field and comment.
inline constexpr size_t kCentralHeaderSize = 46;
inline constexpr size_t kLocalHeaderSize = 30;
// A 32-bit size or offset of this value is kept in the zip64 extra field instead.
inline constexpr uint32_t kZip64Marker = 0xFFFFFFFF;

struct WantedEntry {
    std::string tail;   // the bytes read
    size_t header = 0;  // position of the wanted entry's central directory header in tail
};

// The first central directory entry whose extension is one of the format's.
std::optional<WantedEntry> FindWantedEntry(const std::string& path,
                                           const std::string& extensionText);

// Whether the file ends with a zip's end-of-directory record (in its last 64 KiB and 22 bytes),
// as every zip does. Throws as the readers above do.
bool IsZipArchive(const std::string& path);

// Why a zip gives no entry at all: no end-of-directory record, a directory that cannot be read,
// or one that holds nothing.
inline constexpr const char* kNotAZip = "not a zip file";
inline constexpr const char* kDamagedDirectory = "damaged central directory";
inline constexpr const char* kEmptyZip = "empty zip";

// Every entry of the zip's central directory in order, up to the first damaged header, and when
// there is none, why (one of the texts above). Throws as the readers above do.
struct ZipListing {
    std::vector<ZipDirectoryEntry> entries;
    std::string problem;  // empty when there are entries
};
ZipListing ListZipDirectory(const std::string& path);
// The entries alone.
std::vector<ZipDirectoryEntry> ZipDirectory(const std::string& path);
// The CRC text of the first wanted entry among them, or "*": what ZipEntryCrc gives for the zip.
std::string WantedEntryCrc(std::span<const ZipDirectoryEntry> entries,
                           const std::string& extensionText);
// The wanted entry of the listing, or null.
const ZipDirectoryEntry* WantedDirectoryEntry(std::span<const ZipDirectoryEntry> entries,
                                              const std::string& extensionText);

std::string ZipEntryCrc(const std::string& path, const std::string& extensionText);   // or "*"
std::string ZipEntryName(const std::string& path, const std::string& extensionText);  // or "Error"
std::string ZipEntrySize(const std::string& path, const std::string& extensionText);  // or "Error"

// The size of a listed rom: the file's size, or for a zip its wanted entry's size.
std::string RomSizeText(const std::string& path, const std::string& extensionText);

// Whether an entry name's extension (after its last full stop, not before a backslash
// or colon), lower-cased, is one of the format's extensions.
bool IsWantedEntryName(const std::string& name, const std::string& extensionText);

// Test hook: called with the size of every tail read.
void SetTailReadObserver(std::function<void(uint64_t)> observer);

inline constexpr const char* kZipEntryError = "Error";
