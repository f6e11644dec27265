/*
 * Carries the engine's Host calls to the main window, turning std::string texts into QString on
 * the way. Timers started in the constructor limit how often events run and how often the progress
 * bar moves. Plain messages and questions with a plan of changes share one box routine, which a
 * responder can answer in place of the screen.
 */
#include "ui/qt_host.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include "ui/change_plan_window.h"
#include "ui/folder_tree.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/rom_list_pane.h"
#include "ui/sort_dialogue_form.h"

namespace {
// Events run at most this often during work, so a scan of many small files does not spend its
// time repainting, yet Stop, Esc and the status texts answer at once to a person.
constexpr qint64 kPumpIntervalMs = 40;
// The progress bar repaints itself at once whenever its position moves a pixel; moved per file,
// it would repaint thousands of times a second. Its start and end are always shown.
constexpr qint64 kProgressIntervalMs = 40;

QMessageBox::Icon BoxIcon(Host::Icon icon)
{
    switch (icon) {
        case Host::Icon::Information:
            return QMessageBox::Information;
        case Host::Icon::Warning:
            return QMessageBox::Warning;
        case Host::Icon::Error:
            return QMessageBox::Critical;
        case Host::Icon::Question:
            return QMessageBox::Question;
    }
    // Reached by a value that no case above names; the box then shows no icon.
    return QMessageBox::NoIcon;
}
}  // namespace

QtHost::QtHost(MainWindow& window) : m_window(window)
{
    // elapsed() means something only on a started timer, so both run from construction.
    m_sincePump.start();
    m_sinceProgress.start();
}

void QtHost::pumpEvents()
{
    if (m_sincePump.elapsed() < kPumpIntervalMs) return;
    m_window.LetEventsRun();
    // Restarted after the events have run, so their own time does not count: if they took 100 ms,
    // the work still gets 40 ms before the next turn.
    m_sincePump.restart();
}

void QtHost::statusText(const std::string& text)
{
    m_window.SetStatusPanel(ToQt(text));
}

void QtHost::showStatus(const std::string& text)
{
    m_window.ShowStatus(ToQt(text));
}

void QtHost::progressRange(int max)
{
    // A range of (0, 0) is Qt's endless busy bar; work of one item shows an empty bar instead.
    m_window.ProgressBar()->setRange(0, std::max(max, 1));
}

void QtHost::progressPos(int pos)
{
    QProgressBar* bar = m_window.ProgressBar();
    // A step that comes too early is dropped, not queued. With a maximum of 500, position 250
    // arriving 10 ms after the last shown one is skipped, while 500 is shown whatever the time.
    if (pos != 0 && pos != bar->maximum() && m_sinceProgress.elapsed() < kProgressIntervalMs)
        return;
    bar->setValue(pos);
    m_sinceProgress.restart();
}

Host::Answer QtHost::messageBox(const std::string& text, const std::string& caption, Icon icon,
                                Buttons buttons)
{
    // The empty plan keeps the "Show changes..." button out of the box.
    return ShowBox({text, caption, icon, buttons, {}});
}

Host::Answer QtHost::confirmChanges(const std::string& text, const std::string& caption, Icon icon,
                                    Buttons buttons, const std::function<ChangePlan()>& plan)
{
    return ShowBox({text, caption, icon, buttons, plan});
}

Host::Answer QtHost::ShowBox(const MessageBoxCall& call)
{
    // The responder gets the texts as the engine wrote them, and no box is built.
    if (m_responder) return m_responder(call);
    QString shown = ToQt(call.text);
    shown.replace('\r', '\n');
    QMessageBox box(
        BoxIcon(call.icon), ToQt(call.caption), shown,
        call.buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No,
        &m_window);
    const bool yesIsDefault = call.buttons != Buttons::YesNoDefaultNo;
    if (!yesIsDefault) box.setDefaultButton(QMessageBox::No);
    QPushButton* showChanges = nullptr;
    if (call.plan) {
        showChanges = box.addButton(QStringLiteral("&Show changes..."), QMessageBox::ActionRole);
        showChanges->setObjectName(QStringLiteral("ShowChangesButton"));
        // With a third button present, the default is named in both cases so that it stays on Yes
        // or No, and Escape counts as No.
        box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    box.raise();
    box.activateWindow();
    const int answer = box.exec();
    // An added button has no standard code for exec() to return, so the clicked button itself is
    // compared. The plan window's Yes or No is then final; this box does not come back.
    if (showChanges && box.clickedButton() == showChanges)
        return ConfirmOverPlan(&m_window, ToQt(call.caption), call.plan, yesIsDefault) ? Answer::Yes
                                                                                       : Answer::No;
    switch (answer) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Ok;
    }
}

void QtHost::setBusy(bool idle, bool scanning)
{
    m_window.SetBusyState(idle, scanning);
}

void QtHost::followRow(int row, bool operation, bool keepSelection)
{
    m_window.ListPane().FollowRow(row, operation, keepSelection);
}

void QtHost::playAsterisk()
{
    QApplication::beep();
}

void QtHost::updateOperationButtons()
{
    m_window.ListPane().UpdateOperationButtons();
}

void QtHost::showReport(const std::string& caption, const std::string& text)
{
    m_window.ShowReport(ToQt(caption), ToQt(text));
}

bool QtHost::openPath(const std::string& pathOrAddress)
{
    const QString target = ToQt(pathOrAddress);
    // Only a text with "://" is parsed as an address. Other texts are taken as paths, so a "#" in
    // a file name such as "a#1.zip" stays part of the name. True means the desktop took the
    // request.
    return QDesktopServices::openUrl(target.contains("://") ? QUrl(target)
                                                            : QUrl::fromLocalFile(target));
}

void QtHost::copyToClipboard(const std::string& text)
{
    QGuiApplication::clipboard()->setText(ToQt(text));
}

std::unique_ptr<SortDialogue> QtHost::openSortDialogue()
{
    // The folder selected in the tree is read once, at the moment the dialogue is made.
    return std::make_unique<SortDialogueForm>(&m_window, *this, m_window.Folders()->SelectedPath());
}
