/*
 * Builds the main window's tool bar bands and keeps their buttons' images, hints and layout up to
 * date. The constructor makes the bands one by one through AddBand, fills them through AddButton
 * and AddAction, and last hands them to a ToolBandLines object, to which Bands, RestoreBands and
 * FitToWidth pass their work. AddAction records each button's action with its image number in
 * m_images, so that SetImages can renew the icons whenever a strip is loaded. Fixed buttons are
 * found by their Button value, operation buttons by their position in the catalogue.
 */
#include "ui/main_tool_bars.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "ops/operation.h"
#include "ui/qt_text.h"

namespace {
// Object names, so a test or a style sheet finds each button by the name the program knows it by.
constexpr std::array<const char*, static_cast<size_t>(MainToolBars::Button::Count)> kButtonNames = {
    "ScanButton",    "StopButton",   "ClearLists",  "ResultsButton",          "ListWantedButton",
    "ShowLogButton", "ReadmeButton", "IncludeSubs", "WorkInBackgroundButton", "OptionsButton"};

}  // namespace

// The window is the parent of this object, the bands and the actions, so Qt deletes them with it.
// The clicks are not connected here; the window does that through the accessors.
MainToolBars::MainToolBars(QMainWindow& window, QMenu* optionsMenu)
    : QObject(&window), m_window(window)
{
    QToolBar* format = AddBand(ToolbarBandId::Format, "FormatBand", "Format");
    m_formatComboBox = new QComboBox(format);
    m_formatComboBox->setObjectName("FormatComboBox");
    m_formatComboBox->setMaxVisibleItems(100);
    m_formatComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    format->addWidget(m_formatComboBox);

    QToolBar* options = AddBand(ToolbarBandId::Options, "ToolBarOptions", "Options");
    AddButton(options, Button::IncludeSubs, "&Include", 2, "", true);
    AddButton(options, Button::WorkInBackgroundButton, "&BG", 14, "", true);
    options->addSeparator();
    // The drop-down button opens the menu from its body as well as its arrow.
    QAction* optionsAction = AddButton(options, Button::OptionsButton, "&Options", 7,
                                       "Options\rAlt+O|Change options  (shortcut: Alt+O)");
    optionsAction->setMenu(optionsMenu);
    // The bar makes the button when the action is added, so it can be asked for only after
    // AddButton.
    m_optionsButton = qobject_cast<QToolButton*>(options->widgetForAction(optionsAction));
    m_optionsButton->setPopupMode(QToolButton::InstantPopup);

    QToolBar* scan = AddBand(ToolbarBandId::Scan, "ToolBarScan", "Scan");
    AddButton(scan, Button::ScanButton, "&Scan", 0,
              "Scan\rAlt+S|Start scanning for roms in the selected folder (shortcut: Alt+S)");
    AddButton(scan, Button::StopButton, "Stop", 1,
              "Stop scan\rEsc|Stop scanning for roms (shortcut: Esc)");
    AddButton(scan, Button::ClearLists, "&Clear", 3,
              "Clear list\rAlt+C|Clear list of found roms (shortcut: Alt+C)");
    // Stop is the one button that is enabled only during work; MainWindow::closeEvent reads this
    // state to learn whether something is running.
    Action(Button::StopButton)->setEnabled(false);

    QToolBar* results = AddBand(ToolbarBandId::Results, "ToolBarResults", "Results");
    AddButton(results, Button::ResultsButton, "&Results", 4,
              "Results\rAlt+R|Show a summary of the listed roms (shortcut: Alt+R)");
    AddButton(results, Button::ListWantedButton, "&WYDH", 5,
              "What you don't have\rAlt+D|List all good roms which haven't been found  (shortcut: "
              "Alt+D)");
    // The hint promises Alt+D while the caption marks W: both work.
    Action(Button::ListWantedButton)->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    // Beside the listing, its fixdat: the button shows the listing, its arrow the menu.
    auto* wantedMenu = new QMenu(&m_window);
    wantedMenu->setObjectName("ListWantedMenu");
    m_saveFixdatAction = wantedMenu->addAction("Save what is missing as a &DAT...");
    m_saveFixdatAction->setObjectName("SaveFixdat1");
    m_saveFixdatAction->setStatusTip(
        "Save the roms the listing names as a DAT file (a fixdat) for other tools");
    Action(Button::ListWantedButton)->setMenu(wantedMenu);
    if (auto* wantedButton =
            qobject_cast<QToolButton*>(results->widgetForAction(Action(Button::ListWantedButton))))
        wantedButton->setPopupMode(QToolButton::MenuButtonPopup);
    results->addSeparator();
    AddButton(results, Button::ShowLogButton, "Lo&g", 15,
              "Show log\rAlt+G|Show the program's activities this session, if logging is enabled "
              "(shortcut: Alt+G)");
    AddButton(results, Button::ReadmeButton, "Readme", 6,
              "Readme.txt\rF1|Show readme.txt, which contains lots of additional information  "
              "(shortcut: F1)");

    QToolBar* operations = AddBand(ToolbarBandId::Operations, "ToolBarOperations", "Operations");
    for (const Operation& operation : Operations()) {
        const OperationButton& button = operation.button;
        QAction* action = nullptr;
        if (!button.name.empty()) {
            if (button.separatorBefore) operations->addSeparator();
            action = AddAction(operations, ToQt(button.name), ToQt(button.caption), button.image,
                               ToQt(button.hint));
            action->setEnabled(false);
        }
        // Pushed for operations without a button too, or the buttons after them would answer for
        // the wrong operation.
        m_operationButtons.push_back(action);
    }
    // Made last, because it takes the bands that the AddBand calls above have stored in m_bands.
    m_lines = std::make_unique<ToolBandLines>(m_window, m_bands);
}

MainToolBars::~MainToolBars() = default;

// Makes a band that can be docked only at the top and cannot float. The caption is a label placed
// in the bar, and the action that addWidget returns for it is kept, because a widget in a tool bar
// is shown and hidden through its action, as Arrange does.
ToolBand* MainToolBars::AddBand(ToolbarBandId band, const QString& objectName,
                                const QString& caption)
{
    auto* bar = new ToolBand(caption, &m_window);
    bar->setObjectName(objectName);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    auto* label = new QLabel(caption, bar);
    label->setContentsMargins(2, 0, 4, 0);
    m_bandCaptions[static_cast<size_t>(band)] = bar->addWidget(label);
    m_window.addToolBar(Qt::TopToolBarArea, bar);
    m_bands[static_cast<size_t>(band)] = bar;
    return bar;
}

// The button's value indexes both kButtonNames and m_actions, so the enum and the name table must
// keep the same order: IncludeSubs is 7, and so is the index of its name.
QAction* MainToolBars::AddButton(QToolBar* bar, Button button, const QString& caption, int image,
                                 const QString& hint, bool checkable)
{
    QAction* action =
        AddAction(bar, kButtonNames[static_cast<size_t>(button)], caption, image, hint);
    action->setCheckable(checkable);
    m_actions[static_cast<size_t>(button)] = action;
    return action;
}

// The part that fixed and operation buttons share. The image number is only noted here; the button
// has no icon until SetImages runs.
QAction* MainToolBars::AddAction(QToolBar* bar, const QString& name, const QString& caption,
                                 int image, const QString& hint)
{
    auto* action = new QAction(&m_window);
    action->setObjectName(name);
    // An explicit icon text keeps its "&", so the button's underlined letter is its Alt key.
    action->setText(caption);
    action->setIconText(caption);
    SetHint(action, hint);
    bar->addAction(action);
    m_images.emplace_back(action, image);
    // The button widget exists only once the action is in the bar, so it gets its name after
    // addAction.
    if (QWidget* widget = bar->widgetForAction(action)) widget->setObjectName(name);
    return action;
}

// "Scan\rAlt+S|Start scanning" gives a tool tip of two lines, "Scan" and "Alt+S", and the status
// text "Start scanning".
void MainToolBars::SetHint(QAction* action, const QString& hint)
{
    const qsizetype bar = hint.indexOf('|');
    QString tip = bar < 0 ? hint : hint.left(bar);
    tip.replace('\r', '\n');
    action->setToolTip(tip);
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

void MainToolBars::SetImages(const QList<QPixmap>& enabled, const QList<QPixmap>& disabled)
{
    // An image number beyond the end of a list adds no picture for that state: a strip 160 pixels
    // wide holds images 0 to 9, so a button with image 14 is left without an icon. Where only the
    // disabled picture is lacking, Qt greys the normal one.
    for (const auto& [action, image] : m_images) {
        QIcon icon;
        if (image < enabled.size()) icon.addPixmap(enabled[image], QIcon::Normal);
        if (image < disabled.size()) icon.addPixmap(disabled[image], QIcon::Disabled);
        action->setIcon(icon);
    }
}

// Measures with the window's present font, so it has to run again after each change of font as
// well as of appearance.
void MainToolBars::Arrange(const OptionsMenu::Appearance& appearance)
{
    const QFontMetrics metrics(m_window.font());
    int widest = 0;
    for (int i = 0; i < m_formatComboBox->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_formatComboBox->itemText(i)));
    // Room for the widest format name, a scroll bar and 8 pixels more: a name of 200 pixels with a
    // scroll bar of 16 gives 224.
    m_formatComboBox->setMinimumWidth(
        widest + m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);

    // The list style counts only while button captions are on; without them the buttons show icons
    // alone.
    Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly;
    if (appearance.buttonCaptions)
        style = appearance.listStyleButtons ? Qt::ToolButtonTextBesideIcon
                                            : Qt::ToolButtonTextUnderIcon;
    for (size_t band = 0; band < m_bands.size(); ++band) {
        m_bandCaptions[band]->setVisible(appearance.toolbarCaptions);
        m_bands[band]->setToolButtonStyle(style);
        m_bands[band]->adjustSize();
    }
    // The bands' widths changed with the style and the font: the lines are laid out again.
    m_lines->Relayout();
}

std::array<ToolbarBand, kToolbarBandCount> MainToolBars::Bands() const
{
    return m_lines->Arrangement();
}

void MainToolBars::RestoreBands(const std::array<ToolbarBand, kToolbarBandCount>& bands)
{
    m_lines->Restore(bands);
}

void MainToolBars::FitToWidth()
{
    m_lines->FitToWidth();
}
