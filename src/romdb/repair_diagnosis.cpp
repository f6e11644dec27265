/*
 * Puts a diagnosis into the three forms its users need: a type for the row, a database record line
 * and a sentence for the properties. Each is chosen by the cause, and the overdump case leaves its
 * switch for the return at the end, so every path returns a value.
 */
#include "romdb/repair_diagnosis.h"

#include "romdb/rom_layout.h"
#include "romdb/rom_type.h"
#include "text/text_format.h"

RomTypeInfo RepairDiagnosis::Type() const
{
    if (cause == Cause::Layout && layout) return TypeInLayout(typeEntry, *layout);
    // A copier header and a footer share one kind; a layout cause whose pointer is null also ends
    // up with it.
    const int kind = cause == Cause::Overdump ? kKindOverdump : kKindHeadFootered;
    return {TypeNameOfKind(kind), kind};
}

std::string RepairDiagnosis::RecordLine(const std::string& fileCrc) const
{
    // The text follows the columns ParseRomDatabase cuts: eight characters of CRC, the type code
    // at position 9, the name from 11 and the fix data after the tab. This needs fileCrc to be
    // eight characters long.
    switch (cause) {
        case Cause::CopierHeader:
            return FormatText("%s F %s\tH%llu", fileCrc, name,
                              static_cast<unsigned long long>(CopierHeaderLayout().headerSize));
        case Cause::Footer:
            return FormatText("%s F %s\tF%llu", fileCrc, name,
                              static_cast<unsigned long long>(kFooterSize));
        case Cause::Layout:
            return {};
        case Cause::Overdump:
            break;
    }
    // The size is in hexadecimal here but decimal in Description: 524288 bytes are written as
    // 80000.
    return FormatText("%s O %s\t%llX", fileCrc, name,
                      static_cast<unsigned long long>(repairedSize));
}

std::string RepairDiagnosis::Description() const
{
    switch (cause) {
        case Cause::CopierHeader:
            return FormatText("a copier header: without its first %llu bytes it is %s (CRC32 %s)",
                              static_cast<unsigned long long>(CopierHeaderLayout().headerSize),
                              name, knownCrc);
        case Cause::Footer:
            return FormatText("a footer: without its last %llu bytes it is %s (CRC32 %s)",
                              static_cast<unsigned long long>(kFooterSize), name, knownCrc);
        case Cause::Layout:
            return FormatText("%s: the rom inside is %s (CRC32 %s)",
                              layout ? std::string(layout->description) : std::string(), name,
                              knownCrc);
        case Cause::Overdump:
            break;
    }
    return FormatText("an overdump: cut to %llu bytes it is %s (CRC32 %s)",
                      static_cast<unsigned long long>(repairedSize), name, knownCrc);
}
