/*
 * Fills a ResultsWindow with plain text and shows it over the main window. The log and the about
 * text run through exec(), which returns only once the window is closed, while the readme uses
 * show() and leaves the caller running.
 */
#include "ui/text_windows.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "ui/qt_text.h"

namespace {

// A text whose lines are broken already and whose tables are laid out in spaces: in the
// fixed-width font, each line whole.
ResultsWindow* FixedPitchWindow(QWidget* mainWindow, const WebLinks& links, const QString& caption,
                                const QString& text)
{
    auto* window = new ResultsWindow(mainWindow, links);
    window->UseFixedPitch();
    window->SetWordWrap(false);
    window->SetText(text);
    window->setWindowTitle(caption);
    return window;
}

}  // namespace

void ShowLogWindow(QWidget* mainWindow, const WebLinks& links,
                   const std::vector<std::string>& lines)
{
    auto* window = new ResultsWindow(mainWindow, links);
    window->SetWordWrap(false);
    QString text;
    // Every line gets its own break, the last included; an empty log gives an empty text.
    for (const std::string& line : lines) text += ToQt(line) + '\n';
    window->SetText(text);
    window->setWindowTitle("Romsift log");
    window->exec();
}

bool ShowReadmeWindow(QWidget* mainWindow, const WebLinks& links, const QString& path)
{
    const QString title = QFileInfo(path).fileName();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* open = qobject_cast<ResultsWindow*>(widget);
        // The title is the file name alone, so /a/readme.txt and /b/readme.txt share one window.
        // Hidden windows are passed over.
        if (open && open->isVisible() && open->windowTitle() == title) {
            open->raise();
            open->activateWindow();
            return true;
        }
    }
    QFile file(path);
    // Opened before the window is built, so a failure leaves no empty window behind.
    if (!file.open(QIODevice::ReadOnly)) return false;
    ResultsWindow* window =
        FixedPitchWindow(mainWindow, links, title, QString::fromUtf8(file.readAll()));
    window->setModal(false);
    window->show();
    return true;
}

void ShowAboutWindow(QWidget* mainWindow, const WebLinks& links, const std::string& text)
{
    FixedPitchWindow(mainWindow, links, "About Romsift", ToQt(text))->exec();
}
