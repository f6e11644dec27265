#pragma once

#include <cstdint>
#include <string>

#include "romdb/rom_type.h"

struct RomLayout;

// The two repairs of a head/footered record: its fix data "H512" (or another size) for a header,
// anything else for a footer of this many bytes.
inline constexpr uint64_t kFooterSize = 64;

// Why a file that matches no record is a known rom all the same: the repair Fix makes for a
// head/footered or an overdumped record turns it into that rom, or it is a zipped rom in a known
// layout (RomLayouts) whose plain rom is that record.
struct RepairDiagnosis {
    enum class Cause { CopierHeader, Footer, Overdump, Layout };

    Cause cause = Cause::CopierHeader;
    std::string knownCrc;       // the CRC text of the repaired file: a record of the database
    std::string name;           // that record's catalogue name
    uint64_t repairedSize = 0;  // the file's size after the repair
    // For a layout: which, and the type table entry of the plain rom's record.
    const RomLayout* layout = nullptr;
    std::string typeEntry;

    // The row's type name and kind: head/footered or overdump; for a layout, TypeInLayout.
    RomTypeInfo Type() const;
    // The record a database would hold for the file of that CRC text: type code F with fix data
    // H512 or F64, or type code O with the repaired size in hexadecimal. None (an empty line) for
    // a layout, which Fix tells by the file's content (WritePlainForm).
    std::string RecordLine(const std::string& fileCrc) const;
    // Which repair matched, for the rom's properties.
    std::string Description() const;

    bool operator==(const RepairDiagnosis&) const = default;
};
