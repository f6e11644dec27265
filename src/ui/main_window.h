#pragma once

#include <QFont>
#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>

#include "app/saved_settings.h"
#include "app/session.h"
#include "ui/command_gate.h"
#include "ui/main_tool_bars.h"
#include "ui/results_window.h"

class FolderTree;
class OptionsMenu;
class QLabel;
class QProgressBar;
class QSplitter;
class QtHost;
class RomListPane;

// The program's one permanent window: the tool bars, the folder pane, the rom list and the
// status bar. Every command enters through a handler here; the work behind it is the engine's.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // Starts up in full: formats, settings, the format's icons and caption, the start folder.
    // arguments are the command line after the program.
    MainWindow(const ProgramFolders& folders, const QStringList& arguments);
    ~MainWindow() override;

    Session& AppSession() { return m_session; }
    QtHost& WindowHost() { return *m_host; }
    RomListPane& ListPane() const { return *m_listPane; }
    FolderTree* Folders() const { return m_folderTree; }
    MainToolBars& ToolBars() const { return *m_toolBars; }
    OptionsMenu* Options() const { return m_optionsMenu; }
    QLabel* StatusPanel() const { return m_statusPanel; }
    QProgressBar* ProgressBar() const { return m_progressBar; }
    QSplitter* Splitter1() const { return m_splitter; }
    const QString& StatusText() const { return m_statusText; }
    bool Idle() const { return m_commands.Open(); }

    // The host's side of the window.
    void LetEventsRun();
    void SetStatusPanel(const QString& text);
    void ShowStatus(const QString& text);
    // DisplayHint: the hint's long part, or the standing status text when there is none.
    void ShowHint(const QString& hint);
    void SetBusyState(bool idle, bool scanning);
    void ShowReport(const QString& caption, const QString& text);

    // Commands, as the buttons, keys and menus run them.
    void ScanButtonClick();
    void StopButtonClick();
    void ClearListsClick();
    void ResultsButtonClick();
    void ListWantedButtonClick();
    void SaveFixdatClick();
    void FormatComboBoxChange(int index);
    void Importdatfile1Click();
    void IncludeSubsClick();
    void WorkInBackgroundButtonClick();
    void ShowLog();
    void ShowReadme();
    // The Options menu's "About Romsift".
    void ShowAbout();
    void OpenDroppedPath(const QString& path);
    // The font chosen, shown as it is where the system has it (AvailableFont).
    void ApplyFont(const QFont& chosen);
    void ArrangeToolbars();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildLayout();
    // Lists the database files again and chooses the one of that file name, if any.
    void ReloadFormats(const std::string& selectFileName);
    void ApplySettings(const SavedSettings& settings, const QStringList& arguments);
    SavedSettings CurrentSettings() const;
    bool SaveAndWriteLog();
    void Font1Click();
    // Alt+B, Alt+F and Alt+I, on the key press.
    bool RunAltCommand(int letter);
    // Esc and F1, on the key release.
    bool HandleKeyRelease(int key);
    std::string SettingsPath() const;
    void NoteNormalBounds();
    // The Toolbar strip's images that read on the window's present colour.
    void ShowToolbarImages();

    Session m_session;
    std::unique_ptr<QtHost> m_host;
    WebLinks m_links;

    OptionsMenu* m_optionsMenu = nullptr;
    MainToolBars* m_toolBars = nullptr;
    FolderTree* m_folderTree = nullptr;
    RomListPane* m_listPane = nullptr;
    QSplitter* m_splitter = nullptr;
    QLabel* m_statusPanel = nullptr;
    QProgressBar* m_progressBar = nullptr;

    // Outer left and top, client width and height of the window when neither maximised nor
    // minimised: what the settings keep, whatever state the window closes in.
    QRect m_normalBounds;
    QString m_statusText;
    // The font the settings or the font dialogue gave; font() is what stands in for it.
    QFont m_chosenFont;
    // Where Import DAT's file dialogue opens: the folder of the DAT imported last.
    QString m_datFolder;
    // Open while idle: the busy state closes it.
    CommandGate m_commands;
};
