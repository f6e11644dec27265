#pragma once

#include "romdb/rom_database.h"

struct Session;

// The current format's tables with a record for every rom identification diagnosed (its CRC, F
// or O, the known rom's name and the fix data of the repair), so that Fix repairs such a rom as
// it repairs any fixable one. Throws RomsiftError as LoadRomDatabase does.
RomDatabase LoadSessionDatabase(const Session& session);
