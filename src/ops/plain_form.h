#pragma once

#include <string>

#include "platform/activity_log.h"
#include "platform/file_changes.h"
#include "romdb/rom_database.h"

struct PlainFormFixed {
    bool written = false;  // whether the file now holds the plain rom
    std::string path;      // where it is now
    std::string failure;   // why the extension could not be changed, empty when it was
};

// Writes the plain rom of a file in a layout that is a defect of its form (a copier header, the
// SMD layout, an N64 order other than big-endian) in its place, when that rom is a record of the
// database: the plain rom is written beside it, flushed and its CRC checked against the one the
// file's content gave, and only then put in the file's place. A file named for its layout (.smc,
// .smd, .v64) then takes the plain form's extension (.sfc, .md, .z64), a free name like it. A
// file in no layout, with a header that is kept, or whose plain rom is no record is left alone.
// Throws RomsiftError when the disk refuses or the plain rom written does not check; the file is
// then as it was.
PlainFormFixed WritePlainForm(ActivityLog& log, const RomDatabase& database, FileChanges& files,
                              const std::string& path);
