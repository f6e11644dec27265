#include "romdb/repair_diagnosis.h"

#include "romdb/rom_layout.h"
#include "romdb/rom_type.h"
#include "text/text_format.h"

int RepairDiagnosis::Kind() const
{
    return cause == Cause::Overdump ? kKindOverdump : kKindHeadFootered;
}

std::string RepairDiagnosis::RecordLine(const std::string& fileCrc) const
{
    switch (cause) {
        case Cause::CopierHeader:
            return FormatText("%s F %s\tH%llu", fileCrc, name,
                              static_cast<unsigned long long>(CopierHeaderLayout().headerSize));
        case Cause::Footer:
            return FormatText("%s F %s\tF%llu", fileCrc, name,
                              static_cast<unsigned long long>(kFooterSize));
        case Cause::Overdump:
            break;
    }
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
        case Cause::Overdump:
            break;
    }
    return FormatText("an overdump: cut to %llu bytes it is %s (CRC32 %s)",
                      static_cast<unsigned long long>(repairedSize), name, knownCrc);
}
