#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_kind.h"
#include "zip/zip_directory_entry.h"
#include "zip/zip_view.h"

// What an archive of any kind holds: its files (name, CRC-32, size, in the archive's order;
// folders and links left out), in the form a zip's directory is read in, so that the scan and
// the CRC cache take every kind alike. When no file can be listed, `problem` says why.
using ArchiveListing = ZipListing;

// Why an archive other than a zip gives no file.
inline constexpr const char* kDamagedArchive = "damaged archive";
inline constexpr const char* kArchiveCutOff = "the archive is cut off";
inline constexpr const char* kEncryptedArchive = "encrypted archive";
inline constexpr const char* kEmptyArchive = "empty archive";
inline constexpr const char* kHeaderTooLarge = "archive header too large";
inline constexpr const char* kUnknownHeaderMethod = "archive header packed by an unknown method";

// Lists the archive at the path as its kind (ArchiveKindOf) is read: a zip's central directory,
// a 7z header, a gzip trailer; a tar or RAR archive, or a 7z archive whose header leaves out
// CRCs, by reading it through with libarchive, hashing each file. Open and read errors of the
// file throw RomsiftError with the file layer's text, as for a zip.
ArchiveListing ListArchive(const std::string& path);
// The same for a file read as the kind given, whatever its name is now (an archive set aside
// under another name); a kind of None reads it as a zip.
ArchiveListing ListArchiveAs(const std::string& path, ArchiveKind kind);

// What RomSizeText and ZipEntryName give, for a rom in an archive of any kind: the size of the
// listed rom (a plain file's size, an archive's first wanted file's), and the stored name of an
// archive's first wanted file; "Error" when there is none. Throw as ListArchive does.
std::string ListedRomSizeText(const std::string& path, const std::string& extensionText);
std::string ArchivedRomName(const std::string& path, const std::string& extensionText);

// The file a scan lists the archive by: its first wanted file, or a gzip file's one file, whose
// name may be taken from the gzip file's own name, which a copy set aside no longer has.
const ZipDirectoryEntry* ListedArchiveEntry(const ArchiveListing& listing, ArchiveKind kind,
                                            const std::string& extensionText);

// The bytes of the rom an archive lists, read as the kind given (what WantedEntryData gives for
// a zip): at most `limit` bytes, whole, their CRC-32 the listed one. Nothing when the archive has
// no wanted file, the file is larger, or it cannot be read.
std::optional<std::string> ArchivedRomData(const std::string& path, ArchiveKind kind,
                                           const std::string& extensionText, uint64_t limit);
