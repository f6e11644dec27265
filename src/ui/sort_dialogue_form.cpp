/*
 * Asks for a destination folder for one kind of rom, through a folder tree and an edit field that
 * follow each other. Whichever of the two the user works in drives the other: Edit1Change moves
 * the tree only while the field has focus, and FolderTree1Change fills the field only while it has
 * not, so neither overwrites its own source. Ask runs the dialog and returns the tree's folder,
 * never the typed text, which is why OK closes only once the two agree. The controls in the lower
 * panel have no layout and are placed by Panel1Resize.
 */
#include "ui/sort_dialogue_form.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/host.h"
#include "ops/file_steps.h"
#include "text/display_path.h"
#include "ui/folder_tree_view.h"
#include "ui/qt_text.h"

namespace {

constexpr int kWidth = 473;
constexpr int kHeight = 335;
constexpr int kPanelHeight = 73;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 24;
constexpr int kCreateWidth = 49;
constexpr int kLabelTop = 5;
constexpr int kEditTop = 22;
constexpr int kButtonTop = 46;
constexpr int kLeft = 4;
// QDialog's result for the Automatic answer, beside Accepted (OK) and Rejected (Cancel).
constexpr int kAutomaticResult = 2;

// A folder path as the edit field shows it: without the trailing separator, but "/" stays.
std::string FolderText(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

QPushButton* MakeButton(const QString& caption, QWidget* panel, int width)
{
    auto* button = new QPushButton(caption, panel);
    // In a dialog a focused auto-default button takes over the Enter key; with that off, the
    // default chosen in Edit1Change stands.
    button->setAutoDefault(false);
    button->resize(width, kButtonHeight);
    return button;
}

}  // namespace

SortDialogueForm::SortDialogueForm(QWidget* mainWindow, Host& host, const std::string& startFolder)
    : QDialog(mainWindow), m_host(host)
{
    setWindowTitle("Sort roms");
    QFont verdana("Verdana");
    verdana.setPixelSize(11);
    setFont(verdana);
    resize(kWidth, kHeight);

    m_tree = new FolderTreeView(this);
    m_panel = new QWidget(this);
    m_panel->setFixedHeight(kPanelHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree);
    layout->addWidget(m_panel);

    auto* caption = new QLabel("Destination &folder for:", m_panel);
    // Sized before its width is used to place the kind label just to its right.
    caption->adjustSize();
    caption->move(kLeft, kLabelTop);
    m_kindLabel = new QLabel(m_panel);
    m_kindLabel->move(kLeft + caption->width() + kLeft, kLabelTop);
    m_edit = new QLineEdit(m_panel);
    m_edit->move(kLeft, kEditTop);
    caption->setBuddy(m_edit);
    m_create = MakeButton("Create", m_panel, kCreateWidth);
    m_ok = MakeButton("OK", m_panel, kButtonWidth);
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    m_cancel = MakeButton("Cancel", m_panel, kButtonWidth);
    m_automatic = MakeButton("&Automatic", m_panel, kButtonWidth);
    m_create->move(0, kEditTop - 1);
    // Only the height is final here; Panel1Resize sets the horizontal positions.
    for (QPushButton* button : {m_ok, m_cancel, m_automatic}) button->move(0, kButtonTop);
    setTabOrder(m_tree, m_edit);
    setTabOrder(m_edit, m_create);
    setTabOrder(m_create, m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_automatic);

    m_panel->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &SortDialogueForm::Edit1Change);
    connect(m_tree, &FolderTreeView::folderChanged, this, &SortDialogueForm::FolderTree1Change);
    connect(m_ok, &QPushButton::clicked, this, &SortDialogueForm::Button1Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_create, &QPushButton::clicked, this, &SortDialogueForm::Button3Click);
    connect(m_automatic, &QPushButton::clicked, this, &SortDialogueForm::Button4Click);
    // Gives the buttons their state for the still empty field, as no textChanged has come yet.
    Edit1Change();

    if (mainWindow) {
        // Halving drops the remainder toward zero, as integer division does.
        const QRect main = mainWindow->frameGeometry();
        // A main window narrower than the dialog gives a negative offset: (400 - 473) / 2 is -36,
        // so the dialog sticks out on both sides.
        move(main.left() + (main.width() - frameGeometry().width()) / 2,
             main.top() + (main.height() - frameGeometry().height()) / 2);
    }
    // Opened after the signals are connected, so that a folderChanged raised here reaches the edit
    // field.
    m_tree->OpenPath("/");
    if (!startFolder.empty()) m_tree->OpenPath(startFolder);
}

SortDialogue::Answer SortDialogueForm::Ask(int, const std::string& label)
{
    m_kindLabel->setText(ToQt(label));
    m_kindLabel->adjustSize();
    const int result = exec();
    // Closing the window or pressing Escape also ends as Cancel. The path is filled in for every
    // answer, so callers must check the answer first.
    const Result answer = result == Accepted           ? Result::Ok
                          : result == kAutomaticResult ? Result::Automatic
                                                       : Result::Cancel;
    return {answer, m_tree->SelectedPath()};
}

void SortDialogueForm::Edit1Change()
{
    const std::string text = FromQt(m_edit->text());
    const bool exists = FolderExists(text);
    m_ok->setEnabled(exists);
    m_ok->setDefault(exists);
    // The length is that of the converted string: "/ab" has 3 and gets no offer, "/abc" has 4 and
    // does. As this also needs the folder to be absent, OK and Create are never enabled together.
    const bool offerCreate = !exists && text.size() > 3;
    m_create->setEnabled(offerCreate);
    m_create->setDefault(offerCreate);
    // The tree follows what is typed; a text that names no folder leaves it where it is.
    if (m_edit->hasFocus()) m_tree->OpenPath(text);
}

void SortDialogueForm::FolderTree1Change()
{
    const std::string selected = m_tree->SelectedPath();
    if (m_edit->hasFocus() || selected.empty()) return;
    m_edit->setText(ToQt(FolderText(selected)));
}

// Accepts only when the field and the tree name the same folder, "/roms/" and "/roms" being equal
// here. Otherwise the press just moves the tree to the typed folder, and another press can then
// accept it.
void SortDialogueForm::Button1Click()
{
    // Paths compare as the file system does: with letter case, Roms and roms are two folders.
    const std::string typed = FolderText(FromQt(m_edit->text()));
    if (typed == FolderText(DisplayPath(m_tree->SelectedPath()))) {
        accept();
        return;
    }
    m_tree->OpenPath(typed);
}

void SortDialogueForm::Button3Click()
{
    const std::string path = FromQt(m_edit->text());
    if (!CreateFolderPath(path)) {
        m_host.messageBox("Cannot create folder " + path, "Error!", Host::Icon::Error,
                          Host::Buttons::Ok);
        return;
    }
    m_tree->AddPathNodes(path);
    // The text has not changed, so no signal would update the buttons; called directly, this finds
    // the new folder and enables OK.
    Edit1Change();
}

void SortDialogueForm::Button4Click()
{
    const Host::Answer answer = m_host.messageBox(
        "This will create suitably-named folders in the currently selected folder:\r" +
            DisplayPath(m_tree->SelectedPath()) + "\r" +
            "and move the roms there. It will discard any folder selections you've just "
            "made.\r\r" +
            "Do you want to continue?",
        "Automatic rom sorting", Host::Icon::Information, Host::Buttons::YesNo);
    // Ends exec with the extra result that Ask turns into Automatic; any other reply leaves the
    // dialog open.
    if (answer == Host::Answer::Yes) done(kAutomaticResult);
}

// Keeps the buttons at fixed distances from the right edge. At a width of 473, OK starts at 236,
// Cancel at 316 and Automatic at 396, each 75 wide with gaps of 5; the field ends at 419 and
// Create starts at 420.
void SortDialogueForm::Panel1Resize()
{
    const int width = m_panel->width();
    m_ok->move(width - 237, m_ok->y());
    m_cancel->move(width - 157, m_cancel->y());
    m_create->move(width - 53, m_create->y());
    m_automatic->move(width - 77, m_automatic->y());
    m_edit->resize(width - 58, m_edit->height());
}

bool SortDialogueForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches: the event is passed on, so the panel still handles its own resize.
    if (watched == m_panel && event->type() == QEvent::Resize) Panel1Resize();
    return QDialog::eventFilter(watched, event);
}
