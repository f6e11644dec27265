/*
 * Turns the lines WantedRoms finds missing into fixdat games and writes them out; the database is
 * loaded once and handed on, so the record numbers in a line index the same tables that names and
 * hashes are read from.
 */
#include "reports/missing_fixdat.h"

#include "app/session.h"
#include "host/host.h"
#include "platform/replacement_file.h"
#include "platform/time_text.h"
#include "reports/wanted_list.h"
#include "romdb/fixdat.h"
#include "romdb/format_info.h"
#include "romdb/rom_database.h"

namespace {

std::vector<FixdatGame> MissingGames(const Session& session, Host& host)
{
    host.statusText("Comparing lists...");
    const RomDatabase database = LoadRomDatabase(session.CurrentDatabasePath());
    const std::vector<std::string> extensions =
        FormatExtensions(session.currentFormat.extensionText);
    // With several extensions the first one names every rom; a format without extensions leaves
    // the names bare.
    const std::string extension = extensions.empty() ? "" : "." + extensions.front();
    std::vector<FixdatGame> games;
    for (const WantedRom& wanted : WantedRoms(session, host, database)) {
        FixdatGame& game = games.emplace_back(FixdatGame{wanted.name, {}});
        for (const size_t record : wanted.missing)
            game.roms.push_back({database.nameTable[record] + extension, database.crcTable[record],
                                 database.extras.Hashes(record)});
    }
    return games;
}

}  // namespace

int SaveMissingFixdat(const Session& session, Host& host, const std::string& path)
{
    // Gathered before the file is touched, so a database that cannot be read leaves an old fixdat
    // as it was.
    const std::vector<FixdatGame> games = MissingGames(session, host);
    ReplaceFileContent(
        path, MakeFixdatText(session.currentFormat.displayName, LocalIsoDateText(), games));
    return static_cast<int>(games.size());
}
