/*
 * Tests the window that shows reports and the log as plain text: line breaks, tab columns,
 * placement over the main window, wrapping, copying, links and closing. Text goes in through
 * SetText or AppendLine and is read back from the window, its memo or the clipboard. Windows made
 * with new are disposed of by closing them, since a closed window frees itself, as the Escape test
 * checks.
 */
#include "ui/results_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

namespace {

TEST(ResultsWindow, AppendedPiecesBecomeLinesWithTheirOwnBreaks)
{
    ResultsWindow window(nullptr, {});
    // Each \r\n counts as one break. The piece already ends in one and the next piece starts on a
    // line of its own, hence the blank line after "You have:".
    window.AppendLine("Master System results\r\n\r\nYou have:\r\n");
    window.AppendLine("Total:\t\t\t0\t(0 \"good\" and 0 \"bad\")");
    EXPECT_EQ(window.Text(),
              "Master System results\n\nYou have:\n\nTotal:\t\t\t0\t(0 \"good\" and 0 \"bad\")");
    EXPECT_EQ(window.windowTitle(), "Results");
}

// Where the text after the first run of tabs starts, line by line; lines without tabs give -1.
std::vector<int> ColumnAfterTabs(const ResultsWindow& window)
{
    std::vector<int> lefts;
    const QTextDocument* document = window.Memo()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        qsizetype end = text.indexOf('\t');
        // A line without a tab adds no entry, so the result can be shorter than the document.
        if (end < 0) continue;
        while (text[end] == '\t') ++end;
        QTextCursor cursor(block);
        // Cursor positions count from the start of the document, so the offset within the line is
        // added to the position of its block.
        cursor.setPosition(block.position() + static_cast<int>(end));
        lefts.push_back(window.Memo()->cursorRect(cursor).left());
    }
    return lefts;
}

TEST(ResultsWindow, TabStopsLineUpTheColumnsOfTheReportsInTheMainWindowsFont)
{
    // Labels of different length take one to three tabs: "Commercial roms:" has one, "Hacks:"
    // three. They reach the same column only if the distance between tab stops suits the width of
    // the font.
    const QString summary =
        "Master System results\n\nYou have:\n\n"
        "Commercial roms:\t5\tof 300\nHomebrew/demos:\t1\tof 9\nHacks:\t\t\t2\tof 80\n"
        "Translations:\t\t1\tof 4\nBIOSes:\t\t1\nHeadered/footered:\t1\nOverdumps:\t\t1\n"
        "Bad dumps:\t\t2\t(1 fixable)\nWrong extension:\t1\n"
        "Total:\t\t\t7\t(7 \"good\" and 0 \"bad\")\n\nYou have 1 duplicate roms.";
    const QString properties =
        "Filename:\t/roms/a.zip\nContains:\ta.sms\nSize of file:\t131072 bytes\n"
        "CRC32:\t\t0A1B2C3D\nType:\t\tHack\nName:\t\tGame (Hack)\nNotes:\t\tfast\n"
        "Author/notes:\tsomeone\nHack of:\tGame\nTranslation by:\tsomeone";
    struct Case {
        const char* family;
        int size;
        bool bold;
    };
    for (const Case c : {Case{"Verdana", 8, false}, Case{"DejaVu Sans", 12, true},
                         Case{"DejaVu Serif", 10, false}, Case{"DejaVu Sans Mono", 9, false}}) {
        for (const QString& text : {summary, properties}) {
            QMainWindow main;
            QFont font(c.family, c.size);
            font.setBold(c.bold);
            // The font is set on the main window alone, before the results window is built, so the
            // results window has to pick it up from there.
            main.setFont(font);
            main.show();
            auto* window = new ResultsWindow(&main, {});
            window->SetText(text);
            window->show();
            const std::vector<int> lefts = ColumnAfterTabs(*window);
            ASSERT_FALSE(lefts.empty());
            // Every column start must equal the first to the pixel.
            EXPECT_EQ(std::count(lefts.begin(), lefts.end(), lefts.front()),
                      static_cast<long>(lefts.size()))
                << c.family << " " << c.size << ": " << text.left(20).toStdString();
            window->close();
        }
    }
}

TEST(ResultsWindow, OpensCentredOnTheMainWindowAndSmallerByAHundred)
{
    QMainWindow main;
    main.setGeometry(200, 150, 700, 500);
    main.show();
    auto* window = new ResultsWindow(&main, {});
    window->show();
    // Frame sizes are compared, so borders count: a main frame 700 wide calls for a results frame
    // 600 wide.
    EXPECT_EQ(window->frameGeometry().width(), main.frameGeometry().width() - 100);
    EXPECT_EQ(window->frameGeometry().height(), main.frameGeometry().height() - 100);
    // QRect::center() rounds to whole pixels, so the centres may differ by one.
    EXPECT_NEAR(window->frameGeometry().center().x(), main.frameGeometry().center().x(), 1);
    EXPECT_NEAR(window->frameGeometry().center().y(), main.frameGeometry().center().y(), 1);
    // right() is the last pixel column the button covers, so width - 3 leaves two columns free
    // beside it.
    EXPECT_EQ(window->OkButton()->geometry().right(), window->width() - 3);
    window->close();
}

TEST(ResultsWindow, LogKeepsLongLinesWholeWhileReportsWrap)
{
    ResultsWindow report(nullptr, {});
    EXPECT_EQ(report.Memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    ResultsWindow log(nullptr, {});
    // Wrapping is on from the start, so a window for the log has to switch it off.
    log.SetWordWrap(false);
    EXPECT_EQ(log.Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST(ResultsWindow, SelectAllThenCopyPutsTheWholeTextOnTheClipboard)
{
    ResultsWindow window(nullptr, {});
    window.SetText("one\r\ntwo");
    window.show();
    QTest::keyClick(window.Memo(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.Memo(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "one\ntwo");
}

TEST(ResultsWindow, LinksShowTheirConfiguredAddressesAndHideWhenNoneIsSet)
{
    ResultsWindow window(nullptr, {"https://romsift.example.org/", ""});
    // isVisible() is false for any child of a hidden window, so without show() the check on the
    // empty address would pass for the wrong reason.
    window.show();
    EXPECT_EQ(window.WebsiteLink()->toolTip(), "https://romsift.example.org/");
    EXPECT_TRUE(window.WebsiteLink()->isVisible());
    EXPECT_FALSE(window.CommunityLink()->isVisible());
}

TEST(ResultsWindow, EscapeClosesAndFreesIt)
{
    // QPointer turns null when its object is destroyed, so it can be asked after the window is
    // gone.
    QPointer<ResultsWindow> window = new ResultsWindow(nullptr, {});
    window->show();
    QTest::keyClick(window->Memo(), Qt::Key_Escape);
    QApplication::processEvents();
    // processEvents() leaves deferred deletions waiting when no event loop is running, so they are
    // delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
