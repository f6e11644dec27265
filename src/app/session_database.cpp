/*
 * Joins the session's diagnoses into CRLF-ended record lines and loads the current format's
 * database with them.
 */
#include "app/session_database.h"

#include "app/session.h"

RomDatabase LoadSessionDatabase(const Session& session)
{
    std::string records;
    for (const auto& [crc, diagnosis] : session.romList.Diagnoses())
        records += diagnosis.RecordLine(crc) + "\r\n";
    return LoadRomDatabase(session.CurrentDatabasePath(), records);
}
