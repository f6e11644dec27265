#pragma once

#include <optional>
#include <string>
#include <vector>

class Host;
class QString;
class QWidget;
struct Session;

struct DatImported {
    std::string fileName;             // the database file written, without its folder
    std::vector<std::string> report;  // what was read and what was passed over
};

// The Options menu's "Import DAT file...": asks for a DAT file of any form (or a zip holding DATs,
// then for the one of them to import) and for the new format's display name (the DAT's own name to
// begin with), writes the database file into the database folder, asking first when that replaces
// one, and logs the import. A DAT that does not parse or gives no record, a name that cannot be,
// and a write that fails get a box, and then nothing is written. Nothing when the user gives up or
// the import failed. The file dialogue opens in lastFolder, the folder of the DAT imported last,
// which it then holds; at first in the selected folder, else the home folder.
std::optional<DatImported> ImportDatFile(QWidget* parent, Session& session, Host& host,
                                         QString& lastFolder, const std::string& selectedFolder);
