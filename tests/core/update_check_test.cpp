/*
 * Checks the update question and the About text against two data files whose modification times
 * are set to fixed days. The fixture writes the files, dates them and lists them in the session,
 * so the expected query can be a constant. The tests then compare the built address, script the
 * host's answers to follow each way the dialogue can go, remove a listed file to reach the error,
 * and read the same days back from the About text. What the code did is read from the host's
 * recorded boxes, opened paths and clipboard.
 */
#include "reports/update_check.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>

#include "reports/about_text.h"
#include "support/ops_fixture.h"
#include "support/package_version.h"

namespace {

constexpr char kPage[] = "https://omblix.example.net/tavrel/romsift/update.htm";

// Two data files, listed in the opposite order to their names, written on known local days.
struct UpdateFixture : OpsFixture {
    UpdateFixture()
    {
        folder.Write("Zeta.romdata", DatabaseText("Zeta", ".zz", ""));
        folder.Write("Game Gear.romdata", DatabaseText("Game Gear", ".gg", ""));
        // The days are set after the writes, since writing a file sets its modification time to
        // now.
        WrittenOn(Path("Zeta.romdata"), 2004, 3, 5);
        WrittenOn(Path("Game Gear.romdata"), 2005, 2, 1);
        session.formatList = {{"Zeta", ".zz", "Zeta.romdata"},
                              {"Game Gear", ".gg", "Game Gear.romdata"}};
    }

    static void WrittenOn(const std::string& path, int year, int month, int day)
    {
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so 2004-03-05 is stored as 104, 2 and
        // 5.
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        // Noon, with daylight saving left for mktime to work out, keeps the time well away from
        // midnight, so an hour's shift cannot change the day.
        local.tm_hour = 12;
        local.tm_isdst = -1;
        const utimbuf times{std::mktime(&local), std::mktime(&local)};
        // A failed ASSERT returns from this function only; the constructor and the test go on.
        ASSERT_EQ(::utime(path.c_str(), &times), 0);
    }
};

// Each date is day, month and year in two digits: 2004-03-05 gives 050304. The space in the second
// name is escaped as %20.
const std::string kQuery = "?Zeta=050304&Game%20Gear=010205&ver=" + PackageVersion();

}  // namespace

TEST(UpdateCheck, AddressCarriesEachDataFileDateInFormatListOrderThenTheVersion)
{
    UpdateFixture f;
    const auto address = [&](const std::string& page) {
        return UpdateAddress(page, f.session.formatList, f.session.folders.databaseFolders);
    };
    EXPECT_EQ(address(kPage), kPage + kQuery);
    EXPECT_EQ(address(kPage + std::string("?")), kPage + kQuery);
    // A page with a query of its own is joined by an ampersand, so substr(1) drops the question
    // mark that kQuery starts with.
    EXPECT_EQ(address(kPage + std::string("?lang=en")),
              kPage + std::string("?lang=en&") + kQuery.substr(1));
    EXPECT_EQ(UpdateAddress(kPage, {}, f.session.folders.databaseFolders),
              kPage + std::string("?ver=") + PackageVersion());
}

TEST(UpdateCheck, AsksFirstOpensTheBrowserAndOffersTheClipboardWhenItCannotStart)
{
    struct Case {
        // One answer for each box expected, so the size of this queue is also the expected number
        // of boxes.
        std::deque<Host::Answer> answers;
        bool browserStarts;
        // Counts attempts: it is 1 even where the browser does not start.
        size_t opened;
        bool copied;
    };
    const std::vector<Case> cases = {
        {{Host::Answer::No}, true, 0, false},
        {{Host::Answer::Yes}, true, 1, false},
        {{Host::Answer::Yes, Host::Answer::Yes}, false, 1, true},
        {{Host::Answer::Yes, Host::Answer::No}, false, 1, false},
    };
    for (const Case& c : cases) {
        UpdateFixture f;
        f.host.answers = c.answers;
        f.host.openSucceeds = c.browserStarts;

        CheckForUpdate(f.session, f.host, kPage);

        const std::string address = kPage + kQuery;
        EXPECT_EQ(f.host.openedPaths, std::vector<std::string>(c.opened, address));
        // ASSERT rather than EXPECT, because the boxes are indexed below.
        ASSERT_EQ(f.host.boxes.size(), c.answers.size());
        EXPECT_EQ(f.host.boxes[0].caption, "Check for update");
        if (!c.browserStarts) {
            EXPECT_EQ(f.host.boxes[1].caption, "Error opening URL");
            EXPECT_EQ(f.host.boxes[1].text,
                      "Failed to launch your browser! You need to open this rather long URL:\r" +
                          address +
                          "\rWould you like to copy this URL to the clipboard, so you can open "
                          "it yourself?");
        }
        EXPECT_EQ(f.host.clipboard,
                  c.copied ? std::vector<std::string>{address} : std::vector<std::string>{});
        EXPECT_TRUE(f.session.log.Lines().empty()) << "nothing is logged";
    }
}

TEST(UpdateCheck, ADataFileGoneSinceStartUpStopsTheCheckWithAnError)
{
    UpdateFixture f;
    // The format list still names the file, so the failure comes only when its date is needed,
    // after the Yes.
    std::filesystem::remove(f.Path("Zeta.romdata"));
    f.host.answers = {Host::Answer::Yes};

    CheckForUpdate(f.session, f.host, kPage);

    EXPECT_TRUE(f.host.openedPaths.empty());
    ASSERT_EQ(f.host.boxes.size(), 2u);
    EXPECT_EQ(f.host.boxes[1].caption, "Error!");
    EXPECT_EQ(f.host.boxes[1].text, "Cannot open file " + f.Path("Zeta.romdata"));
}

// About tells the same days, in a form people read, with the files in use as `paths` lists them.
TEST(UpdateCheck, AboutGivesTheVersionEachDatabaseDayAndTheFilesInUse)
{
    UpdateFixture f;
    // An entry without a file: About marks it unreadable and goes on, where the update check
    // stops.
    f.session.formatList.push_back({"Gone", ".gn", "Gone.romdata"});
    const std::string folder = f.session.folders.databaseFolders.front();
    EXPECT_EQ(AboutText(f.session.formatList, f.session.folders),
              "Romsift " + PackageVersion() +
                  "\n\n"
                  "Databases (the day each was last written):\n"
                  "  Zeta       2004-03-05  " +
                  folder +
                  "Zeta.romdata\n"
                  "  Game Gear  2005-02-01  " +
                  folder +
                  "Game Gear.romdata\n"
                  "  Gone       (unreadable)  " +
                  folder + "Gone.romdata\n\n" + FoldersInUseText(f.session.folders));
    EXPECT_EQ(AboutText({}, f.session.folders), "Romsift " + PackageVersion() +
                                                    "\n\nNo databases found.\n\n" +
                                                    FoldersInUseText(f.session.folders));
}
