#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/saved_settings.h"
#include "app/session.h"
#include "ui/main_tool_bars.h"
#include "ui/results_window.h"
#include "ui/rom_list_view.h"

class FolderTree;
class OptionsMenu;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QtHost;
class RomListModel;

// The program's one permanent window: the tool bars, the folder pane, the rom list and the
// status bar. Every command enters through a handler here; the work behind it is the engine's.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // Runs a bulk operation on every row (a tool bar button) or on the selected rows (the list's
    // menu).
    using OperationCommand = std::function<void(bool selectedOnly)>;

    // Starts up in full: formats, settings, the format's icons and caption, the start folder.
    // programFolder ends with the separator; arguments are the command line after the program.
    MainWindow(const std::string& programFolder, const QStringList& arguments);
    ~MainWindow() override;

    Session& AppSession() { return m_session; }
    QtHost& WindowHost() { return *m_host; }
    RomListModel& Model() const { return *m_model; }
    RomListView* ListView1() const { return m_listView; }
    FolderTree* Folders() const { return m_folderTree; }
    MainToolBars& ToolBars() const { return *m_toolBars; }
    OptionsMenu* Options() const { return m_optionsMenu; }
    QMenu* ListViewPopupMenu() const { return m_listMenu; }
    QLabel* StatusPanel() const { return m_statusPanel; }
    QProgressBar* ProgressBar() const { return m_progressBar; }
    QSplitter* Splitter1() const { return m_splitter; }
    const QString& StatusText() const { return m_statusText; }
    bool Idle() const { return m_idle; }

    // An operation's button and menu item work only once it is set; the catalogue's operations
    // that are built are set at start-up.
    void SetOperation(std::string_view cliName, OperationCommand command);

    // The host's side of the window.
    void LetEventsRun();
    void SetStatusPanel(const QString& text);
    void ShowStatus(const QString& text);
    // DisplayHint: the hint's long part, or the standing status text when there is none.
    void ShowHint(const QString& hint);
    void SetBusyState(bool idle, bool scanning);
    void FollowRow(int row, bool operation, bool keepSelection);
    void UpdateOperationButtons();
    void ShowReport(const QString& caption, const QString& text);

    // Commands, as the buttons, keys and menus run them.
    void ScanButtonClick();
    void StopButtonClick();
    void ClearListsClick();
    void ResultsButtonClick();
    void ListWantedButtonClick();
    void Properties1Click();
    void FormatComboBoxChange(int index);
    void IncludeSubsClick();
    void WorkInBackgroundButtonClick();
    void ShowLog();
    void ShowReadme();
    void ListView1ColumnClick(int column);
    void ListView1DblClick();
    void ListView1MouseUp(const QPoint& globalPosition);
    void ListViewPopupMenuPopup();
    void OpenDroppedPath(const QString& path);
    void ApplyFont(const QFont& font);
    void ArrangeToolbars();

    // Copies the view's selection into the rows, where the engine reads it.
    void MirrorSelection();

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
    void BuildListMenu();
    void ApplySettings(const SavedSettings& settings, const QStringList& arguments);
    SavedSettings CurrentSettings() const;
    bool SaveAndWriteLog();
    void Font1Click();
    void RestoreSelection();
    void RunOperation(size_t operation, bool selectedOnly);
    // Alt+B, Alt+F and Alt+I, on the key press.
    bool RunAltCommand(int letter);
    // Esc and F1, on the key release.
    bool HandleKeyRelease(int key);
    QAction* AddListMenuItem(const QString& name, const QString& caption, const QString& hint = {});
    std::string SettingsPath() const;
    void NoteNormalBounds();
    void ApplyFollowRow();

    Session m_session;
    std::unique_ptr<QtHost> m_host;
    WebLinks m_links;
    // Both indexed like Operations().
    std::vector<OperationCommand> m_operations;
    std::vector<QAction*> m_listMenuItems;
    QAction* m_invertSelection = nullptr;
    QAction* m_selectAll = nullptr;
    QAction* m_properties = nullptr;

    OptionsMenu* m_optionsMenu = nullptr;
    MainToolBars* m_toolBars = nullptr;
    FolderTree* m_folderTree = nullptr;
    RomListModel* m_model = nullptr;
    RomListView* m_listView = nullptr;
    QSplitter* m_splitter = nullptr;
    QMenu* m_listMenu = nullptr;
    QLabel* m_statusPanel = nullptr;
    QProgressBar* m_progressBar = nullptr;

    // Outer left and top, client width and height of the window when neither maximised nor
    // minimised: what the settings keep, whatever state the window closes in.
    QRect m_normalBounds;
    // The row to select and show, kept until the window next repaints: following each row at
    // once would lay the whole list out again for every file.
    struct PendingFollow {
        int row = -1;
        bool operation = false;
        bool keepSelection = false;
    } m_follow;
    QString m_statusText;
    bool m_idle = true;
    bool m_busyScanning = false;
    // With "Update list" off, rows wait for the end of the work and the view is never redrawn.
    std::optional<ListFreeze> m_busyFreeze;
};
