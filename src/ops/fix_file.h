#pragma once

#include <string>

#include "app/activity_log.h"
#include "romdb/rom_database.h"

struct FixedFile {
    std::string path;  // where the rom is now
    bool extensionChanged = false;
    bool renameFailed = false;  // the right extension could not be given; the rom is unmoved
};

// Repairs a plain file as the database line of its CRC says, again and again while its new CRC
// asks for more, and stops when a CRC comes round again (a repair that changes nothing, or a
// circle of lines), which would otherwise repeat without end. A wrong extension ends the chain.
// Throws RomsiftError when a repair fails; the file is then as the last whole step left it.
FixedFile FixFile(ActivityLog& log, const RomDatabase& database, const std::string& path);
