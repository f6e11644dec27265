#pragma once

#include <optional>
#include <string>

#include "scan/file_crc32.h"
#include "zip/rom_digester.h"

// The size and wanted digests of a zip's wanted entry, inflated (as the diagnosis inflates it)
// when digests are wanted: false, the digests not set, when it cannot be read so.
bool DigestZippedRom(const std::string& zipPath, const std::string& extensionText,
                     WantedDigests wanted, RomHashes& hashes);

// The rom's size and wanted digests read from the disk now: a plain file whole (in the buffer
// lent, or one of its own), a zip's wanted entry. Nothing when the rom cannot be read.
std::optional<RomHashes> RomHashesOf(const std::string& path, bool zip,
                                     const std::string& extensionText, WantedDigests wanted,
                                     CrcBuffer* buffer = nullptr);
// The same, the file read as a zip when its name ends in "zip", as identification reads it.
std::optional<RomHashes> RomHashesOfFile(const std::string& path, const std::string& extensionText,
                                         WantedDigests wanted, CrcBuffer* buffer = nullptr);
