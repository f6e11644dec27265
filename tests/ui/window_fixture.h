#pragma once

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "ui/main_tool_bars.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/rom_list_pane.h"

// CRC-32s of the test database's records.
inline constexpr uint32_t kGoodCrc = 0x11111111;
inline constexpr uint32_t kHackCrc = 0x22222222;
inline constexpr uint32_t kOverdumpCrc = 0x33333333;
inline constexpr uint32_t kBiosCrc = 0x44444444;
inline constexpr uint32_t kUnknownCrc = 0x99999999;

// A program folder of its own with two small databases ("Alpha" with extensions .aaa and .bbb,
// "Beta" with .ccc), a folder of roms, and the real main window started on them. Message boxes
// are answered from a queue and recorded instead of shown.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    // Writes a rom whose CRC-32 is given, below the rom folder; returns its path.
    std::string Rom(const std::string& relative, uint32_t crc) const;
    // A one-entry zip holding a rom of the given CRC.
    std::string ZippedRom(const std::string& relative, const std::string& entry,
                          uint32_t crc) const;
    std::string RomFolder() const { return roms.Path(); }
    std::string SettingsText() const;

    void Start(const QStringList& arguments = {});
    // Runs the scan of the rom folder, which the window has opened in its folder pane.
    void Scan();
    // Closes the window the way the user does; true when it closed.
    bool Close();
    // Every operation set to a command that only notes it ran, so the enabling rules show alone.
    void SetEveryOperation();

    MainWindow& Window() { return *window; }
    QAction* Action(MainToolBars::Button button) const { return window->ToolBars().Action(button); }
    // The tool bar button of the operation of that name.
    QAction* ButtonOf(std::string_view cliName) const;
    QString StatusPanel() const { return window->StatusPanel()->text(); }
    std::vector<std::string> ColumnTexts(int column) const;
    const std::vector<std::string>& LogLines() { return window->AppSession().log.Lines(); }

    TempFolder home;
    TempFolder roms;
    std::unique_ptr<MainWindow> window;
    std::deque<Host::Answer> answers;
    std::vector<QtHost::MessageBoxCall> boxes;
    // The name and scope of each operation run since SetEveryOperation.
    std::vector<std::pair<std::string, bool>> operationsRun;
};

// Takes the addresses QDesktopServices would hand to the desktop, for one scheme, while it lives.
class UrlRecorder final : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(const QString& scheme) : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(m_scheme); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    QString m_scheme;
};

class ChangePlanWindow;
// The plan's table as it shows now: action, file and new name or destination of each line.
std::vector<std::vector<std::string>> TableTexts(const ChangePlanWindow& plan);

// Waits, while the work in hand runs, for a modal window of the type, and acts on it.
template <typename Dialog>
void WhenModal(std::function<void(Dialog&)> act)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

// Picks the file in the dialogue and accepts it, as a user typing its path does: selectFile()
// alone leaves the name field as it is while that has the focus, which it may have or not.
inline void ChooseFile(QFileDialog& dialog, const QString& path)
{
    dialog.selectFile(path);
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
    static_cast<QDialog&>(dialog).accept();
}

// Waits, while the work in hand runs, for a modal results window, reads it and closes it.
void ReadNextReport(std::function<void(class ResultsWindow&)> read);

// Runs the action at the first moment events run after the call, as a user's click would:
// inside the next scan's first pump, or at once when nothing is running.
inline void AtNextEvents(std::function<void()> action)
{
    QTimer::singleShot(0, qApp, std::move(action));
}
