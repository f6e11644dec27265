#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_kind.h"
#include "scan/file_crc32.h"
#include "zip/rom_digester.h"

// The size and wanted digests of a zip's wanted entry, inflated (as the diagnosis inflates it)
// when digests are wanted: false, the digests not set, when it cannot be read so.
bool DigestZippedRom(const std::string& zipPath, ArchiveKind kind, const std::string& extensionText,
                     WantedDigests wanted, RomHashes& hashes);

// The rom's size and wanted digests read from the disk now: a plain file whole (in the buffer
// lent, or one of its own), an archive's wanted file (the file read as the kind given, whatever
// its name is now). Nothing when the rom cannot be read. With `listedCrc`, the CRC a row lists
// the file by, a plain file listed by the plain rom inside its layout gives that rom's.
std::optional<RomHashes> RomHashesOf(const std::string& path, ArchiveKind kind,
                                     const std::string& extensionText, WantedDigests wanted,
                                     CrcBuffer* buffer = nullptr, std::string_view listedCrc = {});
// The same, the file read as an archive when its name says it is one, as identification reads it.
std::optional<RomHashes> RomHashesOfFile(const std::string& path, const std::string& extensionText,
                                         WantedDigests wanted, CrcBuffer* buffer = nullptr,
                                         std::string_view listedCrc = {});
