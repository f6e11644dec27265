#pragma once

#include <string>
#include <vector>

#include "app/session.h"

// Of the duplicates about to be deleted, those whose kept copy (the row of the same CRC that is
// not a duplicate) is still there with the CRC the scan saw. The others are left out and the log
// says why: the list is as old as the scan, and a kept copy changed or gone since then would make
// the deletion take the last good copy of a rom.
std::vector<std::string> LeaveOutChangedKeptCopies(Session& session,
                                                   const std::vector<std::string>& paths);
