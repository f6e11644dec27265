#include "ui/dat_import_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QScreen>
#include <cctype>
#include <filesystem>

#include "app/session.h"
#include "host/host.h"
#include "platform/replacement_file.h"
#include "platform/user_folder.h"
#include "romdb/dat_import.h"
#include "text/romsift_error.h"
#include "text/window_caption.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"
#include "zipops/dat_file_reader.h"

namespace {

constexpr char kTitle[] = "Import DAT file";

void ShowError(Host& host, const std::string& text)
{
    host.messageBox(text, "Error!", Host::Icon::Error, Host::Buttons::Ok);
}

// The name prompt: wide enough for its title, which the window system draws in the bar above
// beside its own buttons, and for the whole of the name offered, within two thirds of the screen.
std::optional<std::string> AskName(QWidget* parent, const std::string& offered)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(kTitle);
    dialog.setLabelText("Name of the new format:");
    dialog.setTextValue(ToQt(offered));
    const QFontMetrics metrics(dialog.font());
    const int titleRoom =
        metrics.horizontalAdvance(kTitle) * 3 / 2 + 20 * metrics.averageCharWidth();
    const int nameRoom = metrics.horizontalAdvance(ToQt(offered)) + 6 * metrics.averageCharWidth();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int widest = screen ? screen->availableGeometry().width() * 2 / 3 : titleRoom;
    dialog.resize(
        std::max(dialog.sizeHint().width(), std::min(std::max(titleRoom, nameRoom), widest)),
        dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FromQt(dialog.textValue().trimmed());
}

// Asks for the display name until it is one a format can have and, when its database file
// exists already, the user agrees to replace it. Empty when the user gives up.
std::string AskDisplayName(QWidget* parent, const Session& session, Host& host,
                           std::string displayName)
{
    for (;;) {
        const std::optional<std::string> answer = AskName(parent, displayName);
        if (!answer) return {};
        displayName = *answer;
        if (const std::string problem = DisplayNameProblem(displayName); !problem.empty()) {
            ShowError(host, problem);
            continue;
        }
        const std::string fileName = DatabaseFileName(displayName);
        std::error_code error;
        // A file in the user's folder takes the place of a shipped one of the same name too.
        if (!std::filesystem::exists(DatabasePath(session.folders.databaseFolders, fileName),
                                     error) ||
            host.messageBox("A format file named \"" + fileName +
                                "\" exists already.\rDo you want to replace it?",
                            WindowCaption(session.currentFormat.displayName), Host::Icon::Question,
                            Host::Buttons::YesNo) == Host::Answer::Yes)
            return displayName;
    }
}

// Of a zip holding several DATs (a group's pack), the one the user picks to import; empty for
// any other file, nothing when the user gives up.
std::optional<std::string> ChooseZippedDat(QWidget* parent, const std::string& path)
{
    const std::vector<std::string> entries = DatsInZip(path);
    if (entries.size() < 2) return std::string();
    QStringList items;
    for (const std::string& entry : entries) items << ToQt(entry);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        parent, kTitle, "The zip holds several DAT files. Which one is to be imported?", items, 0,
        false, &ok);
    if (!ok) return std::nullopt;
    return FromQt(chosen);
}

}  // namespace

std::optional<DatImported> ImportDatFile(QWidget* parent, Session& session, Host& host,
                                         QString& lastFolder, const std::string& selectedFolder)
{
    const QString start = !lastFolder.isEmpty()     ? lastFolder
                          : !selectedFolder.empty() ? ToQt(selectedFolder)
                                                    : QDir::homePath();
    const QString datPath = QFileDialog::getOpenFileName(
        parent, kTitle, start, "DAT files (*.dat *.xml *.zip);;All files (*)", nullptr,
        QFileDialog::DontUseNativeDialog);
    if (datPath.isEmpty()) return std::nullopt;
    lastFolder = QFileInfo(datPath).path();

    DatFile dat;
    try {
        std::optional<std::string> entry = ChooseZippedDat(parent, FromQt(datPath));
        if (!entry) return std::nullopt;
        const WaitCursor waiting;
        dat = ReadDatFile(FromQt(datPath), *entry);
    } catch (const RomsiftError& error) {
        // The reason begins "line N: ", a sentence of its own here.
        std::string reason = error.what();
        if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(reason[0]));
        ShowError(host, "The DAT file " + FromQt(datPath) + " cannot be imported.\r" + reason);
        return std::nullopt;
    }
    const std::string displayName = AskDisplayName(parent, session, host, dat.name);
    if (displayName.empty()) return std::nullopt;

    DatImported imported{DatabaseFileName(displayName), {}};
    const std::string path = session.folders.userDataFolder + imported.fileName;
    try {
        const WaitCursor waiting;
        // An installed program's first import makes the user's data folder; when that fails,
        // the write says so.
        MakeUserFolder(session.folders.userDataFolder);
        ReplaceFileContent(path, MakeRomdataText(dat, displayName));
    } catch (const RomsiftError& error) {
        ShowError(host, "Unable to write to " + path + "\r" + error.what());
        return std::nullopt;
    }
    imported.report = ImportReport(dat, imported.fileName);
    session.log.LogLineFmt("Imported DAT file \"%s\" as \"%s\":", FromQt(datPath), displayName);
    for (const std::string& line : imported.report) session.log.LogLine(" - " + line);
    return imported;
}
