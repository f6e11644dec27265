#pragma once

#include <string>
#include <string_view>

// The kinds of archive Romsift reads, told by the file's name, as a zip is by ".zip".
enum class ArchiveKind { None, Zip, SevenZip, Rar, Tar, Gzip };

// ".zip" (by its last three letters, as the scan has always told zips), ".7z", ".rar", ".tar",
// ".tar.gz", ".tgz", ".tar.bz2", ".tbz2", ".tbz", ".tar.xz", ".txz", ".tar.zst", ".tzst", and
// ".gz" of anything else: a gzip file of one rom. Any letter case.
ArchiveKind ArchiveKindOf(std::string_view path);

// The ending that tells the archive's kind, as the file's name has it (".tar.gz", ".7z", and for
// a gzip file the rom's extension too, ".sms.gz"), or the file's extension when it is no
// archive: what a rename must keep.
std::string ArchiveEnding(std::string_view path);

inline bool IsArchivePath(std::string_view path)
{
    return ArchiveKindOf(path) != ArchiveKind::None;
}
