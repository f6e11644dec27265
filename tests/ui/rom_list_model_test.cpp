/*
 * Tests the Qt model that shows the rows of a ListedRoms. A row added to the list stays unseen
 * until it is published; with batching on, the model holds published rows back as well, until
 * ShowPendingRows or a change such as a removal brings them in. A model tester watches every test.
 */
#include "ui/rom_list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

RomRow Row(const std::string& name, int icon = 0)
{
    return {name,          "/roms/" + name + ".sms",
            name + ".sms", "0000000" + std::to_string(icon % 10),
            "Good dump",   icon};
}

class RomListModelTest : public ::testing::Test {
protected:
    // The order matters: the model is built on the list and the tester on the model, and they are
    // destroyed in reverse.
    ListedRoms list;
    RomListModel model{list};
    // Fatal ends the run at the first signal or index that breaks the rules of Qt's item models.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(RomListModelTest, ShowsPublishedRowsAtOnceWhenIdle)
{
    list.Add(Row("a"));
    list.Add(Row("b"));
    EXPECT_EQ(model.rowCount(), 0);
    list.PublishPending();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "b");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "/roms/b.sms");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "b.sms");
    EXPECT_EQ(model.data(model.index(1, 4)).toString(), "Good dump");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "CRC");
}

TEST_F(RomListModelTest, BatchingHoldsRowsBackUntilShownInOneInsert)
{
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    model.SetBatching(true);
    for (int i = 0; i < 1000; ++i) {
        list.Add(Row("r" + std::to_string(i)));
        // Published after every row, so it is the model and not the list that gathers the thousand
        // into one insert.
        list.PublishPending();
    }
    EXPECT_EQ(model.rowCount(), 0);
    model.ShowPendingRows();
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(inserts.count(), 1);
}

TEST_F(RomListModelTest, RemovalsUpdatesAndResetsKeepTheModelInStep)
{
    model.SetBatching(true);
    for (const char* name : {"a", "b", "c", "d"}) list.Add(Row(name));
    // The removal is told after the rows held back, which the model inserts first.
    list.Remove(1);
    // The four rows go in first, then "b" at index 1 leaves, which gives a, c, d.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "c");
    list.Replace(0, Row("z"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "z");
    // 1 sorts forwards: z, c, d becomes c, d, z.
    list.SortBy(RomColumn::Name, 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "c");
    list.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(RomListModelTest, FirstColumnCarriesTheKindIcon)
{
    QPixmap good(16, 16);
    good.fill(Qt::green);
    QPixmap hack(16, 16);
    hack.fill(Qt::red);
    // Three icons make 0 to 2 the valid numbers. The row with icon 7 gets no decoration at all.
    model.SetIcons({good, QPixmap(16, 16), hack});
    list.Add(Row("hack", 2));
    list.Add(Row("beyond the strip", 7));
    list.PublishPending();
    const auto icon = model.data(model.index(0, 0), Qt::DecorationRole).value<QPixmap>();
    EXPECT_EQ(icon.toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::DecorationRole).isValid());
}

}  // namespace
