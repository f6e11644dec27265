#pragma once

#include <string>
#include <vector>

#include "zipops/zip_component.h"

// Extraction and testing of the archives that are not zips (7z, RAR, tar, gzip), read through
// with libarchive in one pass, under the same rules as a zip's: each file written under its own
// name alone (never outside the folder), links refused, every file read back from the disk and
// its CRC compared before it takes its name. The CRC compared is the one the archive's header
// keeps (7z, gzip) where it has one, else that of the data unpacked, which libarchive has
// checked against the archive's own (RAR) as it went.

// What ZipComponent::ExtractFiles gives for such an archive, its problems reported through the
// component's events.
ExtractResult ExtractArchiveFiles(ZipComponent& component, FileChanges& files,
                                  const std::string& archivePath,
                                  const std::vector<std::string>& names);

// Unpacks every file of the archive, writing nothing, and checks each CRC as above. Uses no
// shared state, so two can run at once on two threads.
ZipTestResult TestArchiveFile(const std::string& archivePath);
