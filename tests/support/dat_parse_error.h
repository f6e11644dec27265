#pragma once

#include <string>

#include "romdb/dat_import.h"
#include "text/romsift_error.h"

// The error a DAT's text gives when it is parsed, or "no error".
inline std::string ParseError(const std::string& dat)
{
    try {
        ParseDat(dat);
    } catch (const RomsiftError& error) {
        return error.what();
    }
    return "no error";
}
