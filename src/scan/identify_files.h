#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scan/crc_prefetch.h"

class Host;
struct RomDatabase;
struct Session;

// Turns files into rows of the rom list: the CRC of each plain file, or of the first wanted
// entry of each zip, looked up in the database; the first file met with a CRC is the rom,
// every later one a duplicate. A file listed already gets no second row, whether it comes by the
// same path or by another one (a link, a hard link, a mount): only its first path is listed.
// A rom that matches no record is read again, when the session's options ask, to tell whether it
// is a known rom with a copier header, a footer or an overdump (DiagnoseUnknownRom): it is then
// listed under the known rom's name as head/footered or overdump, and the session keeps the
// diagnosis for its CRC.
// A zip that gives no entry at all (no zip, a damaged or an empty one) gets no row either, but a
// log line saying why (LogNotRead); returns how many there were.
// Stops before the next file when the session's stop flag is set; a zip that cannot be opened
// or read ends it with RomsiftError, the rows added so far staying listed. `looked` is what the
// session's CRC cache gave for the paths (LookUpCachedFolder), when it was asked beforehand.
int IdentifyFiles(Session& session, Host& host, std::vector<std::string> paths,
                  const RomDatabase& database, std::optional<CachedFolder> looked = {});
