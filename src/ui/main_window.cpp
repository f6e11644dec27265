/*
 * Joins the folder tree, the rom list, the tool bars and the status bar into the main window and
 * connects their commands to the scanning, reporting and database code. That code shares m_session
 * with the window and speaks to the user through m_host. The constructor builds the widgets, lists
 * the formats and then applies the saved settings; closing the window collects the settings again
 * and writes them. Commands that must not overlap go through m_commands, which SetBusyState opens
 * and closes around work, while Stop and Readme are connected directly.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <algorithm>
#include <optional>

#include "app/choose_format.h"
#include "app/clear_lists.h"
#include "app/settings_file.h"
#include "platform/platform.h"
#include "platform/time_text.h"
#include "platform/user_folder.h"
#include "reports/about_text.h"
#include "reports/missing_fixdat.h"
#include "reports/results_summary.h"
#include "reports/wanted_list.h"
#include "romdb/format_list.h"
#include "scan/scan_selected_folder.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "text/window_caption.h"
#include "ui/dat_import_dialog.h"
#include "ui/desktop_font.h"
#include "ui/folder_tree.h"
#include "ui/font_dialogue.h"
#include "ui/icon_strip.h"
#include "ui/options_menu.h"
#include "ui/qt_host.h"
#include "ui/qt_text.h"
#include "ui/rom_list_model.h"
#include "ui/rom_list_pane.h"
#include "ui/text_windows.h"
#include "ui/update_check_command.h"

namespace {

using Button = MainToolBars::Button;

constexpr int kMinimumClientWidth = 300;
constexpr int kMinimumClientHeight = 200;
constexpr int kProgressBarWidth = 153;
constexpr int kProgressBarHeight = 17;

// With on set, "Include subfolders" and "\rAlt+I|..." give "Include subfolders (on)\rAlt+I|...".
// The rest begins with the CR, so the state stands on the first line of the tool tip.
QString OnOffHint(bool on, const QString& what, const QString& rest)
{
    return what + " (o" + (on ? "n" : "ff") + ")" + rest;
}

}  // namespace

// The order matters: BuildLayout makes the widgets that the later steps fill, and the formats must
// be listed before ApplySettings can look for the saved one among them.
MainWindow::MainWindow(const ProgramFolders& folders, const QStringList& arguments)
    : m_host(std::make_unique<QtHost>(*this))
{
    setWindowTitle("Romsift");
    m_session.folders = folders;
    BuildLayout();

    // An empty name only fills the list; ApplySettings then chooses the format.
    ReloadFormats({});

    // The saved folder defaults to the program's own path, whose folder the tree then opens; an
    // installed program's folder holds no roms, so it opens the user's home folder instead.
    const std::string startPath =
        folders.portable ? folders.settingsFolder +
                               FromQt(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                         : FromQt(QDir::homePath());
    ApplySettings(ReadSettings(SettingsPath(), startPath), arguments);

    setAcceptDrops(true);
    // A filter on the application sees the events of other widgets too, not just the window's own.
    qApp->installEventFilter(this);
    m_session.sortColumn.reset();
    m_session.sortDirection = 1;
    ShowToolbarImages();
    m_session.log.LogLineFmt("Program started %s", LocalDateTimeText());
}

MainWindow::~MainWindow()
{
    // Taken off first, so that no event sent during the teardown reaches the filter.
    qApp->removeEventFilter(this);
    // The list's model observes the session's list; it goes first.
    delete m_listPane;
}

std::string MainWindow::SettingsPath() const
{
    return m_session.folders.SettingsFile();
}

// Makes the window's widgets and connects them; their saved values come later, from ApplySettings.
// The options menu has to exist before the tool bars, whose Options button opens it, and the tool
// bars before the list pane, which takes their operation buttons.
void MainWindow::BuildLayout()
{
    m_optionsMenu = new OptionsMenu(m_session.options, m_session.log, this);
    m_toolBars = new MainToolBars(*this, m_optionsMenu);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName("Splitter1");
    // Neither pane can be dragged shut; each keeps at least the 100 pixels given to it below.
    m_splitter->setChildrenCollapsible(false);
    m_folderTree = new FolderTree(m_splitter);
    m_folderTree->setObjectName("FolderTree");
    m_folderTree->setMinimumWidth(100);
    m_folderTree->SetHost(*m_host);
    m_listPane =
        new RomListPane(m_session, *m_host, m_commands, m_toolBars->OperationButtons(), m_splitter);
    m_listPane->setMinimumWidth(100);
    // Index 1 is the list pane: it takes the width the window gains, while the tree keeps its own.
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);

    m_statusPanel = new QLabel(this);
    m_statusPanel->setObjectName("StatusPanel0");
    // Without a small minimum, a long status text would force the window to grow wider; now it is
    // cut off instead.
    m_statusPanel->setMinimumWidth(1);
    statusBar()->addWidget(m_statusPanel, 1);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName("ProgressBar1");
    m_progressBar->setFixedSize(kProgressBarWidth, kProgressBarHeight);
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    statusBar()->addPermanentWidget(m_progressBar);
    setMinimumSize(kMinimumClientWidth, kMinimumClientHeight);

    // For handlers that may run in the middle of other work.
    const auto connectButton = [this](Button button, void (MainWindow::*handler)()) {
        connect(m_toolBars->Action(button), &QAction::triggered, this, handler);
    };
    // For handlers that start work of their own: they go through m_commands, which SetBusyState
    // closes while something is running.
    const auto connectCommand = [this](Button button, void (MainWindow::*handler)()) {
        connect(m_toolBars->Action(button), &QAction::triggered, this,
                m_commands.Guarded([this, handler] { (this->*handler)(); }));
    };
    connectCommand(Button::ScanButton, &MainWindow::ScanButtonClick);
    connectCommand(Button::ClearLists, &MainWindow::ClearListsClick);
    connectCommand(Button::ResultsButton, &MainWindow::ResultsButtonClick);
    connectCommand(Button::ListWantedButton, &MainWindow::ListWantedButtonClick);
    connect(m_toolBars->SaveFixdatAction(), &QAction::triggered, this,
            m_commands.Guarded([this] { SaveFixdatClick(); }));
    connectCommand(Button::ShowLogButton, &MainWindow::ShowLog);
    // These work while busy too.
    connectButton(Button::StopButton, &MainWindow::StopButtonClick);
    connectButton(Button::ReadmeButton, &MainWindow::ShowReadme);
    connectButton(Button::IncludeSubs, &MainWindow::IncludeSubsClick);
    connectButton(Button::WorkInBackgroundButton, &MainWindow::WorkInBackgroundButtonClick);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex.
    // ApplySettings and ReloadFormats therefore call FormatComboBoxChange themselves after setting
    // the index.
    connect(m_toolBars->FormatComboBox(), &QComboBox::activated, this,
            m_commands.Guarded<int>([this](int index) { FormatComboBoxChange(index); }));
    // Sort makes folders, which the tree then shows where it has read their parents.
    connect(m_listPane, &RomListPane::operationFinished, m_folderTree, &FolderTree::ReadAgain);
    connect(m_optionsMenu, &OptionsMenu::loggingChanged, m_toolBars->Action(Button::ShowLogButton),
            &QAction::setEnabled);
    connect(m_optionsMenu, &OptionsMenu::appearanceChanged, this, &MainWindow::ArrangeToolbars);
    connect(m_optionsMenu, &OptionsMenu::fontRequested, this, &MainWindow::Font1Click);
    connect(m_optionsMenu, &OptionsMenu::aboutRequested, this, &MainWindow::ShowAbout);
    // The desktop's key for leaving a program, through the same checks as the close box.
    auto* quit = new QAction(this);
    quit->setObjectName("Quit1");
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
    connect(m_optionsMenu, &OptionsMenu::importDatRequested, this,
            m_commands.Guarded([this] { Importdatfile1Click(); }));
    // Menus that pop up over the list or the folder pane have no button behind them through which
    // their hints would reach the status bar; they hand them over themselves.
    for (QMenu* menu : {m_listPane->ListViewPopupMenu(), m_folderTree->PopupMenu()}) {
        connect(menu, &QMenu::hovered, this,
                [this](QAction* item) { ShowHint(item->statusTip()); });
        connect(menu, &QMenu::aboutToHide, this, [this] { ShowHint({}); });
    }
}

// Puts the saved state into the widgets and the session. Setting a widget from code does not send
// the signals of a click, so the handlers that carry a button's state further are called here
// directly.
void MainWindow::ApplySettings(const SavedSettings& settings, const QStringList& arguments)
{
    move(settings.left, settings.top);
    resize(settings.width, settings.height);
    // Set by hand, because move and resize events are not noted while the window is hidden. A
    // session that stays maximised from start to end still saves these bounds.
    m_normalBounds = QRect(settings.left, settings.top, settings.width, settings.height);
    if (settings.maximised)
        setWindowState(Qt::WindowMaximized);
    else if (settings.minimised)
        setWindowState(Qt::WindowMinimized);
    // The list gets what the tree leaves of the window's width, but at least 1: a width of 800
    // with the split at 250 gives 250 and 550.
    m_splitter->setSizes({settings.verticalSplitPosition,
                          std::max(settings.width - settings.verticalSplitPosition, 1)});

    QComboBox* formats = m_toolBars->FormatComboBox();
    // A saved format that is no longer listed falls back to the first one. With no formats at all
    // the index is -1, which FormatComboBoxChange ignores.
    int formatIndex = formats->count() > 0 ? 0 : -1;
    for (int i = 0; i < formats->count(); ++i)
        if (EqualNoCase(FromQt(formats->itemText(i)), settings.format)) {
            formatIndex = i;
            break;
        }
    formats->setCurrentIndex(formatIndex);
    FormatComboBoxChange(formatIndex);

    // One argument is the folder to open; any other number of them is ignored.
    m_folderTree->OpenPath(arguments.size() == 1 ? FromQt(arguments.front()) : settings.directory);

    m_toolBars->Action(Button::IncludeSubs)->setChecked(settings.options.includeSubfolders);
    IncludeSubsClick();
    // The button is not set from the settings, so this starts with background work off and gives
    // the button its first hint.
    WorkInBackgroundButtonClick();

    m_folderTree->LoadFavourites(settings.favourites);
    m_session.secretNumberKnown = settings.secretNumberKnown;
    m_optionsMenu->SetOptions(settings.options);

    m_listPane->SetColumnWidths(settings.columnWidths);

    // Holds the font as saved, even where AvailableFont puts another in its place for display.
    m_chosenFont = QFont(ToQt(settings.fontName));
    // Qt takes only point sizes above 0, so a saved 0 or a negative size becomes 1.
    m_chosenFont.setPointSize(std::max(settings.fontSize, 1));
    m_chosenFont.setBold((settings.fontStyle & kFontStyleBold) != 0);
    m_chosenFont.setItalic((settings.fontStyle & kFontStyleItalic) != 0);
    setFont(AvailableFont(m_chosenFont));

    m_optionsMenu->SetAppearance({settings.showToolbarCaptions, settings.showButtonCaptions,
                                  settings.listStyleToolbarButtons});
    // Has to follow the font and the appearance, both of which Arrange reads, and to come before
    // RestoreBands, since Arrange lays the bands' lines out again.
    ArrangeToolbars();
    m_toolBars->RestoreBands(settings.toolbars);

    m_toolBars->Action(Button::ShowLogButton)->setEnabled(settings.options.logActivities);
    m_links = {ToQt(settings.websiteAddress), ToQt(settings.communityAddress)};
    ConnectUpdateCheck(*this, settings.updatePageAddress);
}

// The counterpart of ApplySettings. Position and size come from m_normalBounds rather than from
// the window itself, so a maximised window is saved with the bounds it returns to, beside the
// maximised flag.
SavedSettings MainWindow::CurrentSettings() const
{
    SavedSettings s;
    s.left = m_normalBounds.left();
    s.top = m_normalBounds.top();
    s.width = m_normalBounds.width();
    s.height = m_normalBounds.height();
    s.maximised = isMaximized();
    s.minimised = isMinimized();
    s.verticalSplitPosition = m_splitter->sizes().value(0);
    s.format = FromQt(m_toolBars->FormatComboBox()->currentText());
    s.directory = m_folderTree->SelectedPath();
    s.secretNumberKnown = m_session.secretNumberKnown;
    s.columnWidths = m_listPane->ColumnWidths();
    // The font chosen, also while the desktop's stands in for it.
    s.fontName = FromQt(m_chosenFont.family());
    s.fontSize = m_chosenFont.pointSize();
    s.fontStyle =
        (m_chosenFont.bold() ? kFontStyleBold : 0) | (m_chosenFont.italic() ? kFontStyleItalic : 0);
    s.options = m_session.options;
    const OptionsMenu::Appearance appearance = m_optionsMenu->CurrentAppearance();
    s.showButtonCaptions = appearance.buttonCaptions;
    s.showToolbarCaptions = appearance.toolbarCaptions;
    s.listStyleToolbarButtons = appearance.listStyleButtons;
    s.toolbars = m_toolBars->Bands();
    s.favourites = m_folderTree->Favourites();
    return s;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // SetBusyState enables Stop exactly while work is running, so the button serves as the busy
    // flag here.
    if (m_toolBars->Action(Button::StopButton)->isEnabled()) {
        m_host->messageBox(
            "Romsift is still scanning.\rYou should click on the Stop button or press Esc before "
            "trying "
            "to close the program.",
            "Error!", Host::Icon::Error, Host::Buttons::Ok);
        event->ignore();
        return;
    }
    if (SaveAndWriteLog())
        event->accept();
    else
        event->ignore();
}

// Answers whether the window may close. A RomsiftError from the folder, the settings or the log is
// shown to the user and gives false, on which closeEvent keeps the window open.
bool MainWindow::SaveAndWriteLog()
{
    ActivityLog& log = m_session.log;
    // With 40 lines here the closing line makes 41; if writing the log file then fails, the log is
    // cut back to 40.
    const size_t linesBefore = log.Lines().size();
    try {
        // A first close of an installed program makes its settings folder; when that fails,
        // writing the settings says so.
        MakeUserFolder(m_session.folders.settingsFolder);
        WriteSettings(SettingsPath(), CurrentSettings());
        log.LogLineFmt("Program closed %s", LocalDateTimeText());
        if (log.Logging())
            log.WriteLogFile(m_session.folders.LogFile(), m_session.options.appendLog);
    } catch (const RomsiftError& error) {
        // The program did not close after all; the next close logs the line again.
        log.KeepFirstLines(linesBefore);
        m_host->messageBox(error.what(), "Error!", Host::Icon::Error, Host::Buttons::Ok);
        return false;
    }
    return true;
}

void MainWindow::NoteNormalBounds()
{
    // Maximised, minimised and full screen bounds are passed over, so the last normal ones stay on
    // record.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    // The position includes the window frame and the size leaves it out, just as move and resize
    // take them in ApplySettings. Mixing the two up would shift or grow the window by the frame at
    // each start.
    m_normalBounds = QRect(frameGeometry().topLeft(), size());
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Moves made before the window is shown, such as the one in ApplySettings, are not noted.
    if (isVisible()) NoteNormalBounds();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isVisible()) NoteNormalBounds();
    // A change of height alone leaves the room on the bands' lines as it was.
    if (event->size().width() != event->oldSize().width()) m_toolBars->FitToWidth();
}

// The list pane catches up first, so that the events handled next find it up to date. Clicks are
// handled inside this call as well, so Stop can set its flag while the caller is still at work; a
// caller must expect such handlers to have run when it returns.
void MainWindow::LetEventsRun()
{
    m_listPane->CatchUp();
    QCoreApplication::processEvents();
}

void MainWindow::SetStatusPanel(const QString& text)
{
    m_statusPanel->setText(text);
}

// Also keeps the text as the standing one, to which ShowHint returns when a hint ends.
// SetStatusPanel alone is for passing texts.
void MainWindow::ShowStatus(const QString& text)
{
    m_statusText = text;
    SetStatusPanel(text);
}

// Switches everything that could start or disturb work in one place. Stop is enabled the other way
// round, and Show log also needs logging to be on.
void MainWindow::SetBusyState(bool idle, bool scanning)
{
    m_commands.SetOpen(idle);
    m_folderTree->setEnabled(idle);
    m_toolBars->FormatComboBox()->setEnabled(idle);
    for (Button button : {Button::ScanButton, Button::ResultsButton, Button::ClearLists,
                          Button::IncludeSubs, Button::OptionsButton, Button::ListWantedButton})
        m_toolBars->Action(button)->setEnabled(idle);
    m_toolBars->Action(Button::StopButton)->setEnabled(!idle);
    m_toolBars->Action(Button::ShowLogButton)->setEnabled(idle && m_session.log.Logging());
    if (idle) {
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    } else {
        // Override cursors form a stack: each busy call pushes one and each idle call takes one
        // off, so two busy calls in a row need two idle ones before the normal cursor is back.
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    m_listPane->SetBusyState(idle, scanning);
}

// Shows the report modally, so the caller goes on only after the user has closed it.
void MainWindow::ShowReport(const QString& caption, const QString& text)
{
    auto* window = new ResultsWindow(this, m_links);
    window->SetText(text);
    window->setWindowTitle(caption);
    window->exec();
}

void MainWindow::ScanButtonClick()
{
    const ScanOutcome outcome =
        ScanSelectedFolder(m_session, *m_host, m_folderTree->SelectedPath());
    ShowResultsAfterScan(m_session, *m_host, outcome);
}

void MainWindow::ResultsButtonClick()
{
    ShowResults(m_session, *m_host);
}

void MainWindow::ListWantedButtonClick()
{
    ShowWantedList(m_session, *m_host);
}

void MainWindow::SaveFixdatClick()
{
    const std::string& formatName = m_session.currentFormat.displayName;
    // The suggestion is the format's name in the home folder: a format called "Alpha" gives "Alpha
    // (fixdat).dat". An empty answer means the user cancelled, and nothing is written or logged.
    const QString path = QFileDialog::getSaveFileName(
        this, "Save what is missing as a DAT",
        QDir(QDir::homePath()).filePath(ToQt(formatName + " (fixdat).dat")),
        "DAT files (*.dat *.xml);;All files (*)", nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return;
    try {
        const int games = SaveMissingFixdat(m_session, *m_host, FromQt(path));
        const std::string done =
            std::to_string(games) + " game(s) written to " + FromQt(path) + ".";
        m_session.log.LogLine("Saved what is missing as a DAT: " + done);
        ShowStatus(ToQt(done));
    } catch (const RomsiftError& error) {
        m_host->messageBox("Unable to save " + FromQt(path) + "\r" + error.what(), "Error!",
                           Host::Icon::Error, Host::Buttons::Ok);
    }
}

// Only raises a flag, which the running work has to look at; the buttons change back when
// SetBusyState is called with idle set. The waiting text is a passing one, so the standing status
// text is kept.
void MainWindow::StopButtonClick()
{
    m_session.stopRequested = true;
    SetStatusPanel("Waiting for next opportunity to stop...");
    m_session.log.LogLine("Operation stopped!");
}

void MainWindow::ClearListsClick()
{
    ClearLists(m_session, *m_host);
}

void MainWindow::FormatComboBoxChange(int index)
{
    // The selector's rows and formatList have the same order, because ReloadFormats fills one from
    // the other; the index is valid for both.
    if (index < 0 || index >= static_cast<int>(m_session.formatList.size())) return;
    const FormatInfo& format = m_session.formatList[static_cast<size_t>(index)];
    // When the format is not taken, the icons and the window caption stay as they were.
    if (!ChooseFormat(m_session, *m_host, format)) return;
    const int row = IconRow(SettingsPath(), format.fileName);
    if (const auto icons = LoadIconStrip(ToQt(m_session.folders.userDataFolder), "RomIcons", row))
        m_listPane->Model().SetIcons(*icons);
    setWindowTitle(ToQt(WindowCaption(format.displayName)));
}

// Reads the database folders again and refills the selector. With an empty name, or one that is
// not in the new list, no format is chosen here. Otherwise the comparison is exact, on the file
// name rather than the display name.
void MainWindow::ReloadFormats(const std::string& selectFileName)
{
    QComboBox* formats = m_toolBars->FormatComboBox();
    m_session.formatList = BuildFormatList(m_session.folders.databaseFolders);
    formats->clear();
    for (const FormatInfo& format : m_session.formatList)
        formats->addItem(ToQt(format.displayName));
    if (selectFileName.empty()) return;
    const auto found = std::find_if(
        m_session.formatList.begin(), m_session.formatList.end(),
        [&selectFileName](const FormatInfo& format) { return format.fileName == selectFileName; });
    if (found == m_session.formatList.end()) return;
    // A database written over the current format's is a new choice too: its records changed.
    if (m_session.currentFormat.fileName == selectFileName) m_session.currentFormat = {};
    const int index = static_cast<int>(found - m_session.formatList.begin());
    formats->setCurrentIndex(index);
    FormatComboBoxChange(index);
}

void MainWindow::Importdatfile1Click()
{
    const std::optional<DatImported> imported =
        ImportDatFile(this, m_session, *m_host, m_datFolder, m_folderTree->SelectedPath());
    if (!imported) return;
    // Done before the report is shown, so the new database is already listed and chosen behind the
    // message.
    ReloadFormats(imported->fileName);
    std::string text;
    // Puts a CR between the lines but none before the first: "a" and "b" become "a\rb".
    for (const std::string& line : imported->report) text += (text.empty() ? "" : "\r") + line;
    m_host->messageBox(text, "Information", Host::Icon::Information, Host::Buttons::Ok);
}

// Runs on a click and once from ApplySettings. The button's checked state is the source, and the
// session's option, the hint and the log follow it.
void MainWindow::IncludeSubsClick()
{
    QAction* button = m_toolBars->Action(Button::IncludeSubs);
    const bool on = button->isChecked();
    m_session.options.includeSubfolders = on;
    MainToolBars::SetHint(
        button, OnOffHint(on, "Include subfolders",
                          "\rAlt+I|Include subfolders of the selected folder when scanning "
                          "(shortcut: Alt+I)"));
    m_session.log.LogLineFmt("Include subfolders set to %s", BoolText(on));
}

void MainWindow::WorkInBackgroundButtonClick()
{
    QAction* button = m_toolBars->Action(Button::WorkInBackgroundButton);
    const bool on = button->isChecked();
    MainToolBars::SetHint(
        button, OnOffHint(on, "Work in background",
                          "\rAlt+B|When on, Romsift will yield processor priority to all other "
                          "tasks (shortcut: Alt+B)"));
    // Takes effect at once; unlike the subfolder choice, the state is not copied to the session's
    // options here.
    SetBackgroundWork(on);
    m_session.log.LogLineFmt("Work in background set to %s", BoolText(on));
}

void MainWindow::ShowLog()
{
    ShowLogWindow(this, m_links, m_session.log.Lines());
}

void MainWindow::ShowReadme()
{
    const std::string path = m_session.folders.ReadmeFile();
    if (!ShowReadmeWindow(this, m_links, ToQt(path)))
        m_host->messageBox(FormatText("Cannot open file %s", path), "Error!", Host::Icon::Error,
                           Host::Buttons::Ok);
}

void MainWindow::OpenDroppedPath(const QString& path)
{
    // A file opens the folder that holds it; the tree takes care of that.
    if (QFileInfo::exists(path)) m_folderTree->OpenPath(FromQt(path));
}

// Accepts a drag of any address; dropEvent decides whether it can be opened.
void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // The tree is disabled while work is running, and a drop must not move its selection then
    // either.
    if (!m_commands.Open()) return;
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first of several dropped items counts, and one that is not a local file is ignored.
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    OpenDroppedPath(urls.front().toLocalFile());
    event->acceptProposedAction();
}

void MainWindow::Font1Click()
{
    // The dialogue starts from the font in use, which may be the one AvailableFont put in place of
    // m_chosenFont. ApplyFont can run several times, once for each Apply and once for OK.
    ChooseFont(this, font(), [this](const QFont& chosen) { ApplyFont(chosen); });
}

void MainWindow::ApplyFont(const QFont& chosen)
{
    m_chosenFont = chosen;
    setFont(AvailableFont(chosen));
    // The format selector's width and the bands' sizes depend on the font.
    ArrangeToolbars();
}

void MainWindow::ShowAbout()
{
    ShowAboutWindow(this, m_links, AboutText(m_session.formatList, m_session.folders));
}

void MainWindow::ArrangeToolbars()
{
    m_toolBars->Arrange(m_optionsMenu->CurrentAppearance());
}

void MainWindow::ShowHint(const QString& hint)
{
    // The standing text itself is not touched, so the next empty hint brings it back.
    SetStatusPanel(hint.isEmpty() ? m_statusText : hint);
}

// The window colour decides between the strip's rows for light and for dark grounds. The strip is
// read again on each call.
void MainWindow::ShowToolbarImages()
{
    const ToolbarImages images = LoadToolbarImages(ToQt(m_session.folders.userDataFolder),
                                                   palette().color(QPalette::Window));
    m_toolBars->SetImages(images.enabled, images.disabled);
}

bool MainWindow::event(QEvent* event)
{
    // A colour scheme chosen while the program runs: the images for its ground.
    if (event->type() == QEvent::PaletteChange) ShowToolbarImages();
    // The hint handler: the long part of the hint under the mouse, else the standing status text.
    if (event->type() == QEvent::StatusTip) {
        // Answered here instead of by QMainWindow, which would show the tip as a temporary status
        // bar message and hide the status panel meanwhile.
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}
