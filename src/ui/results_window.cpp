/*
 * Shows read-only text above a strip with two links and OK, and keeps the text's tab columns
 * aligned. Text enters by appending or replacing; both ways unify the line breaks first and then
 * work out the tab distance, which a change of font does again. Size, place and font are taken
 * from the main window whenever the window is shown, so text and settings can be given before
 * that.
 */
#include "ui/results_window.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/aligning_tab_distance.h"

namespace {
constexpr int kPanelHeight = 28;
// The smallest client area, both for resizing by hand and for the size worked out in showEvent.
constexpr int kMinimumWidth = 420;
constexpr int kMinimumHeight = 170;
// The window opens this much smaller than the main window, centred on it.
constexpr int kSizeMargin = 100;

// The engine's texts break lines with CR LF or a lone CR.
QString NormalisedLines(QString text)
{
    // The pairs go first, or each CR LF would become two line breaks. "a\r\nb\rc" ends as
    // "a\nb\nc".
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}
}  // namespace

ResultsWindow::ResultsWindow(QWidget* mainWindow, const WebLinks& links)
    : QDialog(mainWindow), m_mainWindow(mainWindow)
{
    // The window must be created with new, and a pointer to it must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Results");
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    m_memo = new QPlainTextEdit(this);
    m_memo->setReadOnly(true);
    // setReadOnly sets the interaction flags itself, so these have to come after it to add
    // selection by keyboard.
    m_memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_memo, &QWidget::customContextMenuRequested, this, &ResultsWindow::ShowMemoMenu);

    auto* panel = new QWidget(this);
    panel->setFixedHeight(kPanelHeight);
    m_websiteLink = MakeLink("Visit my website", links.website);
    m_communityLink = MakeLink("Visit Omblix", links.communitySite);
    m_okButton = new QPushButton("OK", panel);
    m_okButton->setFixedSize(75, 25);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(4, 2, 2, 1);
    panelLayout->setSpacing(12);
    // MakeLink gives the labels this window as parent; adding them to the panel's layout moves
    // them into the panel.
    panelLayout->addWidget(m_websiteLink);
    panelLayout->addWidget(m_communityLink);
    panelLayout->addStretch();
    panelLayout->addWidget(m_okButton, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_memo);
    layout->addWidget(panel);
}

QLabel* ResultsWindow::MakeLink(const QString& caption, const QString& address)
{
    auto* label = new QLabel(caption, this);
    label->setCursor(Qt::PointingHandCursor);
    // The tool tip is also where the address is kept: eventFilter opens whatever it holds, so a
    // changed tip changes where the link leads.
    label->setToolTip(address);
    // A link without an address is not shown.
    label->setVisible(!address.isEmpty());
    label->installEventFilter(this);
    return label;
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::MouseButtonRelease) {
        // What the browser makes of it is its own affair; the result is not checked.
        QDesktopServices::openUrl(QUrl(label->toolTip()));
        // The release ends here and does not reach the label.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ResultsWindow::AppendLine(const QString& text)
{
    m_memo->appendPlainText(NormalisedLines(text));
    // The distance depends on the whole text, not just the new line, so it is worked out once the
    // text is in.
    AlignTabs();
}

void ResultsWindow::SetText(const QString& text)
{
    m_memo->setPlainText(NormalisedLines(text));
    AlignTabs();
}

void ResultsWindow::AlignTabs()
{
    // Without a result the memo keeps the tab distance it has.
    if (const auto distance = AligningTabDistance(Text(), QFontMetricsF(m_memo->font())))
        m_memo->setTabStopDistance(*distance);
}

QString ResultsWindow::Text() const
{
    return m_memo->toPlainText();
}

void ResultsWindow::SetWordWrap(bool wrap)
{
    m_memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
}

void ResultsWindow::UseFixedPitch()
{
    // Remembered because showEvent takes over the main window's font and must then put the fixed
    // one back.
    m_fixedPitch = true;
    SetMemoFont();
}

void ResultsWindow::SetMemoFont()
{
    if (m_fixedPitch) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // pointSizeF() is -1 for a font sized in pixels; the fixed font then keeps its own size.
        if (font().pointSizeF() > 0) fixed.setPointSizeF(font().pointSizeF());
        m_memo->setFont(fixed);
    }
    // Tab stops are measured in the font, so they are redone even when the memo merely inherits a
    // new one from the window.
    AlignTabs();
}

void ResultsWindow::ShowMemoMenu(const QPoint& position)
{
    QMenu menu(this);
    QAction* copy = menu.addAction("&Copy", m_memo, &QPlainTextEdit::copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(m_memo->textCursor().hasSelection());
    menu.addAction("Select &all", m_memo, &QPlainTextEdit::selectAll)
        ->setShortcut(QKeySequence::SelectAll);
    // A scroll area reports the menu position in its viewport's coordinates, so the viewport does
    // the mapping.
    menu.exec(m_memo->viewport()->mapToGlobal(position));
}

void ResultsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mainWindow) {
        // Outer sizes: the frame the window system adds is taken off the client area.
        const QRect main = m_mainWindow->frameGeometry();
        const QSize frame = frameGeometry().size() - size();
        // With a main window of 1000 x 700 and a frame of 16 x 39, the client area becomes 884 x
        // 561. That is 900 x 600 outside, placed 50 pixels in from each edge.
        resize(std::max(main.width() - kSizeMargin - frame.width(), kMinimumWidth),
               std::max(main.height() - kSizeMargin - frame.height(), kMinimumHeight));
        // Measured again after resizing, as the minimum may have made the window larger than the
        // margin asks.
        const QSize outer = size() + frame;
        move(main.left() + main.width() / 2 - outer.width() / 2,
             main.top() + main.height() / 2 - outer.height() / 2);
        setFont(m_mainWindow->font());
        // Comes after setFont, because the fixed font takes its size from this window's font.
        SetMemoFont();
    }
    QFont linkFont = font();
    linkFont.setUnderline(true);
    for (QLabel* link : {m_websiteLink, m_communityLink}) {
        link->setFont(linkFont);
        link->setStyleSheet("color: blue");
    }
    // Text is shown from its top, wherever filling the memo left the cursor.
    m_memo->moveCursor(QTextCursor::Start);
    m_memo->setFocus();
}

void ResultsWindow::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            close();
            return;
        default:
            QDialog::keyReleaseEvent(event);
    }
}

void ResultsWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Minimising a report minimises the whole program, so the report comes back with it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_mainWindow) {
        // Only the minimised bit is cleared, so a maximised report stays so. This raises another
        // state change, but isMinimized() is then false and the branch is not entered again.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        m_mainWindow->showMinimized();
    }
}
