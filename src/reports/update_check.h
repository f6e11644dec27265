#pragma once

#include <string>
#include <vector>

#include "app/session.h"
#include "host/host.h"
#include "romdb/format_info.h"

// The address the update check opens: the update page, then for each data file, in the order
// of the format list, its base name and the day it was last written ("ddmmyy", local time), then
// "ver=" and the program version. Throws RomsiftError when a data file's date cannot be read.
std::string UpdateAddress(const std::string& page, const std::vector<FormatInfo>& formats,
                          const std::vector<std::string>& databaseFolders);

// Asks, then opens the update address in the desktop's browser; when no browser starts, offers
// to put the address on the clipboard. The program itself never goes online.
void CheckForUpdate(const Session& session, Host& host, const std::string& page);
