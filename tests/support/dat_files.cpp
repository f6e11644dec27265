#include "support/dat_files.h"

std::string DatFilePath(const std::string& fileName)
{
    return std::string(ROMSIFT_DATS) + "/" + fileName;
}
