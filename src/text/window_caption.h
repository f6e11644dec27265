#pragma once

#include <string>

#include "text/program_version.h"

// The main window's caption for a format, which confirmations also carry: "Game Gear - Romsift
// 0.8".
inline std::string WindowCaption(const std::string& formatDisplayName)
{
    return formatDisplayName + " - Romsift " + kProgramVersion;
}
