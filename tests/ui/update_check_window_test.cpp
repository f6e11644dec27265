/*
 * Checks the menu item for updates in a real main window, first without and then with a page
 * address in the settings file. Boxes are answered through the fixture's queue, and a UrlRecorder
 * catches the address that would go to the desktop.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QRegularExpression>

#include "support/package_version.h"
#include "ui/options_menu.h"
#include "ui/qt_text.h"
#include "window_fixture.h"

namespace {

class UpdateCheckWindowTest : public ::testing::Test, public WindowFixture {
protected:
    QAction* Item() const { return window->Options()->Action(OptionsMenu::Item::Checkforupdate1); }
};

}  // namespace

TEST_F(UpdateCheckWindowTest, WithoutAnUpdatePageTheItemIsDisabledAndSaysWhy)
{
    Start();
    EXPECT_FALSE(Item()->isEnabled());
    EXPECT_EQ(Item()->statusTip(),
              "No update page is set: add \"Update page=\" and its address to the [Links] "
              "section of Romsift.ini");
}

TEST_F(UpdateCheckWindowTest, OpensThePageWithTheDataFilesDatesAfterAsking)
{
    home.Write("Romsift.ini", "[Links]\r\nUpdate page=https://omblix.example.net/u.htm\r\n");
    Start();
    UrlRecorder browser("https");
    ASSERT_TRUE(Item()->isEnabled());

    // One answer is queued for each trigger, since asking takes it off the queue.
    answers = {Host::Answer::No};
    Item()->trigger();
    EXPECT_TRUE(browser.opened.isEmpty());

    answers = {Host::Answer::Yes};
    Item()->trigger();
    ASSERT_EQ(browser.opened.size(), 1);
    const QString address = browser.opened[0].toString();
    // The version is escaped so that its dots match only dots; of the dates only the six-digit
    // form is checked.
    EXPECT_TRUE(address.contains(QRegularExpression(
        ToQt("^https://omblix.example.net/u.htm\\?Alpha=\\d{6}&Beta=\\d{6}&ver=" +
             QRegularExpression::escape(ToQt(PackageVersion())).toStdString() + "$"))))
        << FromQt(address);
    EXPECT_EQ(boxes.back().caption, "Check for update");
}
