// MainWindow's own keys: the Alt commands, Esc and F1, whichever of its controls has the focus.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>

#include "ui/main_window.h"

namespace {

using Button = MainToolBars::Button;

// Shift, Ctrl, Alt and Meta as held with the key; keypad and group flags do not count.
Qt::KeyboardModifiers HeldModifiers(const QKeyEvent& key)
{
    return key.modifiers() &
           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees keys before its controls, wherever the focus is inside it.
    const QEvent::Type type = event->type();
    const bool key =
        type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!key || !widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    const int letter = keyEvent.key();
    const bool altCommand = HeldModifiers(keyEvent) == Qt::AltModifier &&
                            (letter == Qt::Key_B || letter == Qt::Key_F || letter == Qt::Key_I);
    if (type == QEvent::ShortcutOverride) {
        // Alt+B and Alt+I act here, even while their buttons are disabled; their underlined
        // letters must not click them a second time.
        if (altCommand) event->accept();
        return false;
    }
    if (keyEvent.isAutoRepeat()) return false;
    // The Alt commands act on the press, as the buttons' Alt letters do, so letting go of Alt
    // before the letter changes nothing; Esc and F1 act on the release.
    if (type == QEvent::KeyPress) return altCommand && RunAltCommand(letter);
    return HeldModifiers(keyEvent) != Qt::AltModifier && HandleKeyRelease(letter);
}

bool MainWindow::RunAltCommand(int letter)
{
    switch (letter) {
        case Qt::Key_B:
            m_toolBars->Action(Button::WorkInBackgroundButton)->toggle();
            WorkInBackgroundButtonClick();
            return true;
        case Qt::Key_F:
            m_toolBars->FormatComboBox()->setFocus();
            return true;
        case Qt::Key_I:
            m_toolBars->Action(Button::IncludeSubs)->toggle();
            IncludeSubsClick();
            return true;
        default:
            return false;
    }
}

bool MainWindow::HandleKeyRelease(int key)
{
    switch (key) {
        case Qt::Key_Escape:
            m_session.stopRequested = true;
            return true;
        case Qt::Key_F1:
            ShowReadme();
            return true;
        default:
            return false;
    }
}
