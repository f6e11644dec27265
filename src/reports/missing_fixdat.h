#pragma once

#include <string>

class Host;
struct Session;

// Writes the fixdat of what the what-you-don't-have listing lists (the same kinds, the same
// games) to the path, replacing a file there once it is whole: a Logiqx DAT with a game per line
// of the listing and, in it, a rom per missing record, named after the record with the format's
// first extension. Returns the number of games in it. Shows the listing's status and progress;
// throws RomsiftError when the database cannot be read or the file written.
int SaveMissingFixdat(const Session& session, Host& host, const std::string& path);
