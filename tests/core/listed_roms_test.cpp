#include "app/listed_roms.h"

#include <gtest/gtest.h>

#include "romdb/rom_type.h"

namespace {

RomRow Row(const std::string& path, const std::string& crc, int icon = kKindGoodDump)
{
    return RomRow{"Name", path, path.substr(path.rfind('/') + 1), crc, TypeNameOfKind(icon),
                  icon,   false};
}

bool Lists(ListedRoms& roms, const std::string& path)
{
    return roms.ListsPath(path, LocationIndex::HashOf(path));
}

// Every change keeps the CRCs held and the paths listed in step with the rows, whatever the
// change and in whatever order, with no one else's help.
TEST(ListedRoms, EveryChangeKeepsTheSetsInStepWithTheRows)
{
    ListedRoms roms;
    roms.Add(Row("/r/a.sms", "11111111"));
    roms.Add(Row("/r/copy of a.sms", "11111111", kKindDuplicate));
    roms.Add(Row("/r/b.sms", "22222222"));
    EXPECT_TRUE(roms.HoldsCrc("11111111"));
    EXPECT_TRUE(Lists(roms, "/r/copy of a.sms"));

    // Renamed: the new path is listed, the old one no more; the CRC stays held.
    RomRow renamed = Row("/r/Alpha.sms", "11111111");
    roms.Replace(0, renamed);
    EXPECT_TRUE(Lists(roms, "/r/Alpha.sms"));
    EXPECT_FALSE(Lists(roms, "/r/a.sms"));
    EXPECT_TRUE(roms.HoldsCrc("11111111"));

    // Reordered: the same paths, under new row numbers.
    roms.SortBy(RomColumn::Location, -1);
    for (const char* path : {"/r/Alpha.sms", "/r/copy of a.sms", "/r/b.sms"})
        EXPECT_TRUE(Lists(roms, path)) << path;

    // The holder goes: its CRC is free, and the duplicate left behind can take it.
    for (int i = 0; i < roms.Count(); ++i)
        if (roms.Row(i).location == "/r/Alpha.sms") roms.Remove(i);
    EXPECT_FALSE(roms.HoldsCrc("11111111"));
    EXPECT_FALSE(Lists(roms, "/r/Alpha.sms"));
    roms.PromoteOrphanedDuplicates([](const RomRowView& duplicate) {
        RomRow promoted = duplicate.ToRow();
        promoted.icon = kKindGoodDump;
        return promoted;
    });
    EXPECT_TRUE(roms.HoldsCrc("11111111"));
    ASSERT_EQ(roms.Count(), 2);

    // A row that becomes a duplicate holds nothing.
    for (int i = 0; i < roms.Count(); ++i)
        if (roms.Row(i).crc == "22222222")
            roms.Replace(i, Row("/r/b.sms", "22222222", kKindDuplicate));
    EXPECT_FALSE(roms.HoldsCrc("22222222"));

    roms.KeepDiagnosis("33333333", RepairDiagnosis{});
    roms.Clear();
    EXPECT_TRUE(roms.Empty());
    EXPECT_FALSE(roms.HoldsCrc("11111111"));
    EXPECT_FALSE(Lists(roms, "/r/copy of a.sms"));
    EXPECT_EQ(roms.DiagnosisOf("33333333"), nullptr);
}

}  // namespace
