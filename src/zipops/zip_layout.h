#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

// A number the zip stores that gives a position in the file or the central directory's size,
// and where it is stored, so an editor that moves bytes can set it anew.
struct ZipNumberField {
    uint64_t at = 0;  // position of the field in the file
    int width = 0;    // in bytes: 4, or 8 in zip64 records
    uint64_t value = 0;
};

struct ZipEntryLayout {
    std::string name;  // as the central directory stores it
    uint32_t crc = 0;
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    uint64_t centralHeader = 0;  // position of its central directory header
    uint64_t localHeader = 0;    // position of its local header
    uint64_t localNameLength = 0;
    uint16_t centralFlags = 0;  // general purpose flags, as each header stores them
    uint16_t localFlags = 0;
    uint64_t end = 0;  // just after its data and data descriptor
    ZipNumberField localHeaderField;
};

// Where everything of a zip lies. Bytes outside the entries and records (before the first
// entry, between entries, before the end records) belong to nothing the layout knows.
struct ZipLayout {
    uint64_t fileSize = 0;
    uint64_t directoryStart = 0;
    uint64_t directoryEnd = 0;
    std::vector<ZipEntryLayout> entries;  // in central directory order
    // The end records' offsets of the central directory and of the zip64 end record.
    std::vector<ZipNumberField> directoryPositions;
    // The end records' sizes of the central directory.
    std::vector<ZipNumberField> directorySizes;
};

// Why a zip is not one whose layout can be trusted; what() is a clause for the log ("its central
// directory is damaged").
class ZipLayoutProblem final : public std::runtime_error {
public:
    explicit ZipLayoutProblem(const std::string& reason) : std::runtime_error(reason) {}
};

// Reads the end records and the central directory, and finds every entry's local header, data
// and data descriptor (with or without its signature, with 4- or 8-byte sizes), checking that
// all of it lies inside the file without overlapping, on one disk, zip64 records included.
// Throws ZipLayoutProblem when any of it does not hold, RomsiftError when the file cannot be
// read.
ZipLayout ReadZipLayout(ReadOnlyFile& file);
