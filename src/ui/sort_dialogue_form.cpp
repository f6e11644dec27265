#include "ui/sort_dialogue_form.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/host.h"
#include "ops/file_steps.h"
#include "text/display_path.h"
#include "ui/change_plan_window.h"
#include "ui/desktop_font.h"
#include "ui/folder_tree_view.h"
#include "ui/qt_text.h"

namespace {

constexpr int kWidth = 473;
constexpr int kHeight = 335;
// The narrowest OK, Cancel and Automatic: wider when their captions need it.
constexpr int kButtonWidth = 75;
// QDialog's result for the Automatic answer, beside Accepted (OK) and Rejected (Cancel).
constexpr int kAutomaticResult = 2;

// A folder path as the edit field shows it: without the trailing separator, but "/" stays.
std::string FolderText(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Neither a full path nor one from the home folder ("~/...").
bool IsNameAlone(const std::string& text)
{
    return !text.empty() && text.front() != '/' && text != "~" && !text.starts_with("~/");
}

QPushButton* MakeButton(const QString& caption, QWidget* panel, int minimumWidth = 0)
{
    auto* button = new QPushButton(caption, panel);
    button->setAutoDefault(false);
    button->setMinimumWidth(minimumWidth);
    return button;
}

}  // namespace

SortDialogueForm::SortDialogueForm(QWidget* mainWindow, Host& host, const std::string& startFolder)
    : QDialog(mainWindow), m_host(host)
{
    setWindowTitle("Sort roms");
    QFont verdana("Verdana");
    verdana.setPixelSize(11);
    setFont(AvailableFont(verdana));
    resize(kWidth, kHeight);

    m_tree = new FolderTreeView(this);
    m_panel = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_panel);

    auto* caption = new QLabel("Destination &folder for:", m_panel);
    m_kindLabel = new QLabel(m_panel);
    m_edit = new QLineEdit(m_panel);
    caption->setBuddy(m_edit);
    m_create = MakeButton("Create", m_panel);
    m_ok = MakeButton("OK", m_panel, kButtonWidth);
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    m_cancel = MakeButton("Cancel", m_panel, kButtonWidth);
    m_automatic = MakeButton("&Automatic", m_panel, kButtonWidth);
    m_showChanges = MakeButton("&Show changes...", m_panel);
    m_showChanges->setObjectName(QStringLiteral("ShowChangesButton"));

    // The kind asked about, the path with Create beside it, and the answers at the right.
    auto* rows = new QVBoxLayout(m_panel);
    auto* labels = new QHBoxLayout;
    labels->addWidget(caption);
    labels->addWidget(m_kindLabel, 1);
    auto* path = new QHBoxLayout;
    path->addWidget(m_edit, 1);
    path->addWidget(m_create);
    auto* answers = new QHBoxLayout;
    answers->addWidget(m_showChanges);
    answers->addStretch(1);
    answers->addWidget(m_ok);
    answers->addWidget(m_cancel);
    answers->addWidget(m_automatic);
    rows->addLayout(labels);
    rows->addLayout(path);
    rows->addLayout(answers);

    setTabOrder(m_tree, m_edit);
    setTabOrder(m_edit, m_create);
    setTabOrder(m_create, m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_automatic);
    setTabOrder(m_automatic, m_showChanges);

    connect(m_edit, &QLineEdit::textChanged, this, &SortDialogueForm::Edit1Change);
    connect(m_tree, &FolderTreeView::folderChanged, this, &SortDialogueForm::FolderTree1Change);
    connect(m_ok, &QPushButton::clicked, this, &SortDialogueForm::Button1Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_create, &QPushButton::clicked, this, &SortDialogueForm::Button3Click);
    connect(m_automatic, &QPushButton::clicked, this, &SortDialogueForm::Button4Click);
    connect(m_showChanges, &QPushButton::clicked, this, &SortDialogueForm::ShowChangesClick);
    Edit1Change();

    if (mainWindow) {
        // Halving drops the remainder toward zero, as integer division does.
        const QRect main = mainWindow->frameGeometry();
        move(main.left() + (main.width() - frameGeometry().width()) / 2,
             main.top() + (main.height() - frameGeometry().height()) / 2);
    }
    m_tree->OpenPath("/");
    if (!startFolder.empty()) m_tree->OpenPath(startFolder);
}

SortDialogue::Answer SortDialogueForm::Ask(int, const std::string& label, const PlanFor& plan)
{
    if (m_answerForTheRest) return *m_answerForTheRest;
    m_kindLabel->setText(ToQt(label));
    m_kindLabel->adjustSize();
    m_plan = &plan;
    const int result = exec();
    m_plan = nullptr;
    const Result answer = result == Accepted           ? Result::Ok
                          : result == kAutomaticResult ? Result::Automatic
                                                       : Result::Cancel;
    return {answer, m_tree->SelectedPath()};
}

std::string SortDialogueForm::TypedPath() const
{
    const std::string typed = FromQt(m_edit->text());
    if (!IsNameAlone(typed))
        return typed.starts_with('~') ? FromQt(QDir::homePath()) + typed.substr(1) : typed;
    // A name alone is a folder of the selected one; with nothing selected it names none.
    const std::string selected = m_tree->SelectedPath();
    return selected.empty() ? std::string() : selected + typed;
}

bool SortDialogueForm::TakeTypedPath()
{
    const std::string path = TypedPath();
    if (path.empty() && !m_edit->text().isEmpty()) {
        m_host.messageBox(
            "The folder " + FromQt(m_edit->text()) +
                " is not a full path, and no folder is selected in the tree for it "
                "to be in.\rType a path that begins with /, or select a folder first.",
            "Error!", Host::Icon::Error, Host::Buttons::Ok);
        return false;
    }
    if (path != FromQt(m_edit->text())) m_edit->setText(ToQt(path));
    return true;
}

void SortDialogueForm::Edit1Change()
{
    const std::string text = FromQt(m_edit->text());
    const bool exists = FolderExists(TypedPath());
    m_ok->setEnabled(exists);
    m_ok->setDefault(exists);
    m_showChanges->setEnabled(exists);
    const bool offerCreate = !exists && text.size() > 3;
    m_create->setEnabled(offerCreate);
    m_create->setDefault(offerCreate);
    // The tree follows what is typed; a text that names no folder leaves it where it is, and a
    // name alone leaves it at the folder the name is in.
    if (m_edit->hasFocus() && !IsNameAlone(text)) m_tree->OpenPath(TypedPath());
}

void SortDialogueForm::FolderTree1Change()
{
    const std::string selected = m_tree->SelectedPath();
    if (m_edit->hasFocus() || selected.empty()) return;
    m_edit->setText(ToQt(FolderText(selected)));
}

bool SortDialogueForm::SelectTypedFolder()
{
    // Paths compare as the file system does: with letter case, Roms and roms are two folders.
    const std::string typed = FolderText(FromQt(m_edit->text()));
    if (typed == FolderText(DisplayPath(m_tree->SelectedPath()))) return true;
    m_tree->OpenPath(typed);
    return false;
}

void SortDialogueForm::Button1Click()
{
    if (TakeTypedPath() && SelectTypedFolder()) accept();
}

void SortDialogueForm::Button3Click()
{
    if (!TakeTypedPath()) return;
    const std::string path = FromQt(m_edit->text());
    if (!CreateFolderPath(path)) {
        m_host.messageBox("Cannot create folder " + path, "Error!", Host::Icon::Error,
                          Host::Buttons::Ok);
        return;
    }
    m_tree->AddPathNodes(path);
    Edit1Change();
}

void SortDialogueForm::Button4Click()
{
    const std::string selected = m_tree->SelectedPath();
    const Host::Answer answer = m_host.confirmChanges(
        "This will create suitably-named folders in the currently selected folder:\r" +
            DisplayPath(selected) + "\r" +
            "and move the roms there. It will discard any folder selections you've just "
            "made.\r\r" +
            "Do you want to continue?",
        "Automatic rom sorting", Host::Icon::Information, Host::Buttons::YesNo, [this, &selected] {
            return (*m_plan)({Result::Automatic, selected});
        });
    if (answer == Host::Answer::Yes) done(kAutomaticResult);
}

void SortDialogueForm::ShowChangesClick()
{
    if (!m_plan || !TakeTypedPath()) return;
    // The plan is of the folder OK would take: the typed one, once the tree has opened it.
    SelectTypedFolder();
    const Answer answer{Result::Ok, m_tree->SelectedPath()};
    if (!ConfirmOverPlan(
            this, windowTitle(), [this, &answer] { return (*m_plan)(answer); }, true))
        return;
    m_answerForTheRest = answer;
    accept();
}
