#pragma once

#include <string>
#include <vector>

class Host;
struct RomDatabase;
struct Session;

// Turns files into rows of the rom list: the CRC of each plain file, or of the first wanted
// entry of each zip, looked up in the database; the first file met with a CRC is the rom,
// every later one a duplicate. Paths listed already with a listed CRC get no second row.
// Stops before the next file when the session's stop flag is set; a zip that cannot be read
// ends it with RomsiftError, the rows added so far staying listed.
void IdentifyFiles(Session& session, Host& host, const std::vector<std::string>& paths,
                   const RomDatabase& database);
