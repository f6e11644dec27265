#include "ui/results_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST(ResultsWindow, AppendedPiecesBecomeLinesWithTheirOwnBreaks)
{
    ResultsWindow window(nullptr, {});
    window.AppendLine("Master System results\r\n\r\nYou have:\r\n");
    window.AppendLine("Total:\t\t\t0\t(0 \"good\" and 0 \"bad\")");
    EXPECT_EQ(window.Text(),
              "Master System results\n\nYou have:\n\nTotal:\t\t\t0\t(0 \"good\" and 0 \"bad\")");
    EXPECT_EQ(window.windowTitle(), "Results");
}

TEST(ResultsWindow, OpensCentredOnTheMainWindowAndSmallerByAHundred)
{
    QMainWindow main;
    main.setGeometry(200, 150, 700, 500);
    main.show();
    auto* window = new ResultsWindow(&main, {});
    window->show();
    EXPECT_EQ(window->frameGeometry().width(), main.frameGeometry().width() - 100);
    EXPECT_EQ(window->frameGeometry().height(), main.frameGeometry().height() - 100);
    EXPECT_NEAR(window->frameGeometry().center().x(), main.frameGeometry().center().x(), 1);
    EXPECT_NEAR(window->frameGeometry().center().y(), main.frameGeometry().center().y(), 1);
    EXPECT_EQ(window->OkButton()->geometry().right(), window->width() - 3);
    window->close();
}

TEST(ResultsWindow, LogKeepsLongLinesWholeWhileReportsWrap)
{
    ResultsWindow report(nullptr, {});
    EXPECT_EQ(report.Memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    ResultsWindow log(nullptr, {});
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
    window.show();
    EXPECT_EQ(window.WebsiteLink()->toolTip(), "https://romsift.example.org/");
    EXPECT_TRUE(window.WebsiteLink()->isVisible());
    EXPECT_FALSE(window.CommunityLink()->isVisible());
}

TEST(ResultsWindow, EscapeClosesAndFreesIt)
{
    QPointer<ResultsWindow> window = new ResultsWindow(nullptr, {});
    window->show();
    QTest::keyClick(window->Memo(), Qt::Key_Escape);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
