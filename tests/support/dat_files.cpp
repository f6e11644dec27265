/*
 * Joins file names onto the ROMSIFT_DATS folder, without looking whether the file exists, and
 * reads one environment switch.
 */
#include "support/dat_files.h"

#include <cstdlib>

std::string DatFilePath(const std::string& fileName)
{
    return std::string(ROMSIFT_DATS) + "/" + fileName;
}

std::string SharedArchivePath(const std::string& fileName)
{
    return std::string(ROMSIFT_DATS) + "/../fixtures/archives/" + fileName;
}

bool SharedDataRequired()
{
    const char* value = std::getenv("ROMSIFT_REQUIRE_SHARED");
    // getenv gives null for an unset variable, from which no std::string may be built.
    return value && std::string(value) == "1";
}
