#pragma once

#include <optional>
#include <string>

#include "romdb/repair_diagnosis.h"
#include "scan/file_crc32.h"

struct RomDatabase;

// Tells why a rom that matches no record is unknown, by trying the repairs Fix can make, in this
// order: without its first 512 bytes (a copier header, CopierHeaderLayout: only for a size that
// has one), without its last 64 (a footer), cut to
// the largest power of two below its size (an overdump). The first repair whose result is a
// record of the database gives the diagnosis. Only the repairs that fit the file's size are
// tried, on one more read of the file or, for a zip, of its wanted entry (stored or deflated).
// Nothing when none matches or the rom cannot be read.
std::optional<RepairDiagnosis> DiagnoseUnknownRom(const std::string& path,
                                                  const std::string& extensionText,
                                                  const RomDatabase& database, CrcBuffer& buffer);

// Why DiagnoseUnknownRom cannot check a zipped rom: its wanted entry is encrypted, compressed
// with a method other than deflate, a zip64 entry or larger than 256 MiB ("compressed with
// bzip2"). Empty for a plain rom, and for a zip whose entry it reads or cannot find.
std::string DiagnosisGap(const std::string& path, const std::string& extensionText);
