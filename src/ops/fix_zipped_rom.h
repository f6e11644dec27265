#pragma once

#include <string>

#include "app/session.h"
#include "romdb/rom_database.h"
#include "zipops/zip_component.h"

// Repairs a rom inside its zip: the entry is extracted into a folder of its own inside the
// component's extraction folder, repaired there as a plain file is (FixFile), and put back in
// the entry's place, under its new name when the repair changed the extension. The zip is
// replaced in one rename, and only once it holds the repaired entry whole; a failure is reported
// through the component and leaves the zip byte for byte as it was. Returns why the rom was not
// repaired and put back, empty when it was. Throws RomsiftError as FixFile does, the zip
// untouched.
std::string FixZippedRom(Session& session, ZipComponent& zip, const RomDatabase& database,
                         const std::string& zipPath, const std::string& entry);
