/*
 * Composes database text from its parts, with each line ending in CR LF as the fixtures need.
 */
#include "support/database_text.h"

#include "zip/crc32.h"

std::string CrcOf(const std::string& bytes)
{
    return CrcText(Crc32Update(0, bytes.data(), bytes.size()));
}

std::string RecordLine(const std::string& crc, char code, const std::string& name,
                       const std::string& fix)
{
    // A space code gives three spaces, as in "11111111   Good One", and without fix data the tab
    // is left out too.
    return crc + ' ' + code + ' ' + name + (fix.empty() ? "" : "\t" + fix) + "\r\n";
}

std::string RecordOf(const std::string& bytes, char code, const std::string& name,
                     const std::string& fix)
{
    return RecordLine(CrcOf(bytes), code, name, fix);
}

std::string DatabaseText(const std::string& displayName, const std::string& extensionText,
                         const std::string& records)
{
    return "!" + displayName + "\r\n!" + extensionText + "\r\n" + records;
}
