/*
 * Checks what taking rows off the rom list does to the copies that stay on it. The tests list roms
 * in a fresh fixture, select rows by index, run RemoveFromList, and then read the list and what
 * the host recorded. The order of the AddRom calls matters: the next copy still listed becomes the
 * first one, and its type comes from the database file on disk.
 */
#include "ops/remove_from_list.h"

#include <gtest/gtest.h>

#include "support/ops_fixture.h"

namespace {

// Four records for the four kinds of lookup: a blank type code, the code H, a code x that names no
// type, and for rom d a line that ends after the CRC.
struct RemoveFixture : OpsFixture {
    RemoveFixture()
        : OpsFixture(RecordOf("rom a", ' ', "Alpha") + RecordOf("rom b", 'H', "Beta") +
                     RecordOf("rom c", 'x', "Gamma") + CrcOf("rom d") + "\r\n")
    {
    }
};

}  // namespace

TEST(RemoveFromList, RemovingAFirstCopyPromotesTheNextCopyOnly)
{
    RemoveFixture f;
    f.AddRom("a.sms", "rom a", "Alpha", kKindGoodDump);
    f.AddRom("x/a.sms", "rom a", "Alpha", kKindDuplicate);
    f.AddRom("y/a.sms", "rom a", "Alpha", kKindDuplicate);
    f.Select({0});
    RemoveFromList(f.session, f.host);
    ASSERT_EQ(f.session.romList.Count(), 2);
    EXPECT_EQ(f.Row(0).location, f.Path("x/a.sms"));
    EXPECT_EQ(f.Row(0).type, "Good dump");
    EXPECT_EQ(f.Row(0).icon, kKindGoodDump);
    EXPECT_EQ(f.Row(0).name, "Alpha");
    EXPECT_EQ(f.Row(1).type, "Duplicate") << "a later copy stays a duplicate of the promoted one";
    EXPECT_EQ(f.Row(1).icon, kKindDuplicate);
    // The CRC has to stay held after its first row goes, because the promoted row has the same
    // one.
    EXPECT_TRUE(f.session.romList.HoldsCrc(CrcOf("rom a")));
    EXPECT_TRUE(f.Exists(f.Path("a.sms"))) << "no file is touched";
    EXPECT_EQ(f.host.statusTexts, std::vector<std::string>{"Removing selected files from list..."});
    EXPECT_TRUE(f.host.statuses.empty()) << "the standing status text stays";
    EXPECT_EQ(f.host.progressRanges, std::vector<int>{1});
    // One step for the one removed row, then 0 to clear the bar.
    EXPECT_EQ(f.host.progressPositions, (std::vector<int>{1, 0}));
    EXPECT_EQ(f.host.buttonUpdates, 1);
    EXPECT_TRUE(f.session.log.Lines().empty());
    EXPECT_EQ(f.host.asterisks, 0);
}

TEST(RemoveFromList, PromotionTakesTheKindTheDatabaseGives)
{
    const struct {
        std::string bytes;
        int firstKind;
        const char* type;
        int icon;
    } cases[] = {
        {"rom b", kKindHack, "Hack", kKindHack},
        {"not in the database", kKindUnknown, "Unknown", kKindUnknown},
        // A code outside the type table, or a line too short to hold one, gives what
        // identification gives: no type name and icon 0, but never "Duplicate".
        {"rom c", kKindGoodDump, "", kKindGoodDump},
        {"rom d", kKindGoodDump, "", kKindGoodDump},
    };
    for (const auto& c : cases) {
        RemoveFixture f;
        // "Some" differs from the database's own names, such as Beta for rom b, so the name check
        // below would fail if promotion also took the name from the record.
        const std::string name = c.firstKind == kKindUnknown ? "Unknown rom" : "Some";
        f.AddRom("first.sms", c.bytes, name, c.firstKind);
        f.AddRom("copy.sms", c.bytes, name, kKindDuplicate);
        f.Select({0});
        RemoveFromList(f.session, f.host);
        ASSERT_EQ(f.session.romList.Count(), 1);
        EXPECT_EQ(f.Row(0).type, c.type) << c.bytes;
        EXPECT_EQ(f.Row(0).icon, c.icon) << c.bytes;
        EXPECT_EQ(f.Row(0).name, name);
        EXPECT_TRUE(f.session.romList.HoldsCrc(CrcOf(c.bytes)));
    }
}

TEST(RemoveFromList, RemovingADuplicateOrAllCopiesPromotesNothing)
{
    RemoveFixture f;
    f.AddRom("a.sms", "rom a", "Alpha", kKindGoodDump);
    f.AddRom("x/a.sms", "rom a", "Alpha", kKindDuplicate);
    f.AddRom("b.sms", "rom b", "Beta", kKindHack);
    f.AddRom("x/b.sms", "rom b", "Beta", kKindDuplicate);
    // Row 1 is a duplicate whose first copy stays. Rows 2 and 3 are both copies of rom b, so no
    // copy is left to promote.
    f.Select({1, 2, 3});
    RemoveFromList(f.session, f.host);
    ASSERT_EQ(f.session.romList.Count(), 1);
    EXPECT_EQ(f.Row(0).icon, kKindGoodDump);
    EXPECT_TRUE(f.session.romList.HoldsCrc(CrcOf("rom a"))) << "its first copy still holds it";
    EXPECT_FALSE(f.session.romList.HoldsCrc(CrcOf("rom b")))
        << "a later scan lists it as a first copy";
    EXPECT_EQ(f.host.progressPositions, (std::vector<int>{1, 2, 3, 0}));
}

TEST(RemoveFromList, UnreadableDatabaseEndsAfterTheRemovalAndSaysWhy)
{
    RemoveFixture f;
    f.AddRom("a.sms", "rom a", "Alpha", kKindGoodDump);
    f.AddRom("x/a.sms", "rom a", "Alpha", kKindDuplicate);
    f.Select({0});
    // Deleted only once the rows are listed, so the run still has a row to remove before it needs
    // the tables.
    std::filesystem::remove(f.Path("Test.romdata"));
    const OperationOutcome outcome = RemoveFromList(f.session, f.host);
    EXPECT_FALSE(outcome.error.empty());
    ASSERT_EQ(f.session.romList.Count(), 1);
    EXPECT_EQ(f.Row(0).icon, kKindDuplicate) << "no promotion without the tables";
    EXPECT_EQ(f.host.buttonUpdates, 1);
    EXPECT_EQ(f.host.progressPositions.back(), 0);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].icon, Host::Icon::Error);
    EXPECT_NE(f.host.boxes[0].text.find("Test.romdata"), std::string::npos);
}
