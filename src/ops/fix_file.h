#pragma once

#include <string>

#include "platform/activity_log.h"
#include "platform/file_changes.h"
#include "romdb/rom_database.h"

struct FixedFile {
    std::string path;  // where the rom is now
    bool extensionChanged = false;
    // Why a step could not be done, empty when none failed; the rom is as the last whole step
    // left it.
    std::string failure;
};

// Repairs a plain file as the database line of its CRC says, again and again while its new CRC
// asks for more, and stops when a CRC comes round again (a repair that changes nothing, or a
// circle of lines), which would otherwise repeat without end. A wrong extension ends the chain;
// a file that has the right one already (in any letter case) is left as it is. A file whose CRC
// is no record but that is in a layout whose plain rom is one is written in its plain form
// (WritePlainForm), and the chain goes on from there. The file is read
// and changed through `files`. Throws RomsiftError when the disk refuses a repair or the fix data
// holds a bad number; the file is then as the last whole step left it.
FixedFile FixFile(ActivityLog& log, const RomDatabase& database, FileChanges& files,
                  const std::string& path);
