// Places, columns and a wine's bottle wineSlots as the stock plug-in keeps them.
#include "CellarSlots.h"
#include "NameOrderCases.h"
#include "OutsideFixture.h"

using namespace cave;
using namespace cave::outside;

namespace {

class CellarSlotsTest : public cave::outside::fixture::OutsideFixture {
  protected:
    // Each call builds a CellarSlots on the data module's database, drawing keys through the
    // fixture's counter function.
    CellarSlots cellar() { return CellarSlots(DM_Objet->database(), &nextKey); }
};

} // namespace

TEST_F(CellarSlotsTest, PlacesColumnsAndSlots)
{
    CellarSlots c = cellar();
    // The spaces around the name are trimmed on save, as checked a few lines below.
    const auto place = c.addPlace(QStringLiteral("  Cave voûtée "));
    ASSERT_TRUE(place) << place.error().toStdString();
    // This is a rack 4 wide and 3 high laid out as CROIX. Its 0 key is replaced by one drawn from
    // the COLONNES counter, as the P_COMPTEUR check confirms.
    const auto column = c.addColumn({0, place.value(), QStringLiteral("A"), 1, QStringLiteral("CROIX"), 4, 3});
    ASSERT_TRUE(column) << column.error().toStdString();

    ASSERT_EQ(c.places().value().size(), 1);
    EXPECT_EQ(c.places().value()[0].name, QStringLiteral("Cave voûtée"));
    const QList<CellarColumn> columns = c.columns(place.value()).value();
    ASSERT_EQ(columns.size(), 1);
    EXPECT_EQ(columns[0].layout, QStringLiteral("CROIX"));
    EXPECT_EQ(columns[0].width, 4);
    EXPECT_EQ(columns[0].height, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CPT_VALEUR FROM P_COMPTEUR WHERE CPT_NOM = 'COLONNES'")), column.value());

    // Slots 1,1 and 4,3 are opposite corners of the 4x3 rack, so both are inside it. Wine 8 takes
    // a slot too, so counts per wine can be told apart.
    EXPECT_TRUE(c.addSlot(7, {column.value(), 1, 1, {}, {}}));
    EXPECT_TRUE(c.addSlot(7, {column.value(), 4, 3, {}, {}}));
    EXPECT_TRUE(c.addSlot(8, {column.value(), 2, 1, {}, {}}));
    EXPECT_EQ(c.slotCount(7).value(), 2);
    const QList<BottleSlot> wineSlots = c.slotsOfWine(7).value();
    ASSERT_EQ(wineSlots.size(), 2);
    EXPECT_EQ(wineSlots[0].placeName, QStringLiteral("Cave voûtée"));
    EXPECT_EQ(wineSlots[1].x, 4);

    // Removing one of wine 7's slots leaves wine 8's slot untouched.
    EXPECT_TRUE(c.removeSlot(7, wineSlots[0]));
    EXPECT_EQ(c.slotCount(7).value(), 1);
    EXPECT_EQ(c.slotCount(8).value(), 1);
}

TEST_F(CellarSlotsTest, RefusedEntries)
{
    CellarSlots c = cellar();
    const int place = c.addPlace(QStringLiteral("P")).value();
    // This rack is 2x2 and holds one bottle at 1,1.
    const int column = c.addColumn({0, place, QStringLiteral("A"), 1, QString(), 2, 2}).value();
    ASSERT_TRUE(c.addSlot(7, {column, 1, 1, {}, {}}));

    // A name that is blank after trimming is refused.
    EXPECT_FALSE(c.addPlace(QStringLiteral("  ")));
    // A width of 0 is refused.
    EXPECT_FALSE(c.addColumn({0, place, QStringLiteral("B"), 2, QString(), 0, 2}));
    EXPECT_FALSE(c.addSlot(8, {column, 1, 1, {}, {}})) << "slot already holds a bottle";
    // x 3 is beyond width 2 and y 0 is below 1, so both are outside the rack.
    EXPECT_FALSE(c.addSlot(8, {column, 3, 1, {}, {}})) << "outside the rack";
    EXPECT_FALSE(c.addSlot(8, {column, 1, 0, {}, {}})) << "outside the rack";
    EXPECT_FALSE(c.addSlot(8, {column + 99, 1, 1, {}, {}})) << "no such column";
    // Refused entries leave nothing behind: still one slot row and one column.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOCK_VIN")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM COLONNES")), 1);
}

// The places, and a wine's bottles by place, in the language's order; within
// a place, by column and slot.
TEST_F(CellarSlotsTest, PlacesAndAWinesBottlesComeByNameInTheLanguagesOrder)
{
    CellarSlots c = cellar();
    // Each place gets a 2x1 rack, and the bottle at x 2 is put in before the one at x 1. The
    // expected order, 1 then 2, therefore comes from sorting and not from insertion order.
    for (const QString& name : cave::test::namesAsStored()) {
        const int place = c.addPlace(name).value();
        const int column = c.addColumn({0, place, QStringLiteral("A"), 1, QString(), 2, 1}).value();
        ASSERT_TRUE(c.addSlot(7, {column, 2, 1, {}, {}}));
        ASSERT_TRUE(c.addSlot(7, {column, 1, 1, {}, {}}));
    }
    const auto found = c.places();
    ASSERT_TRUE(found);
    QStringList places;
    for (const CellarPlace& p : found.value())
        places << p.name;
    EXPECT_EQ(places, cave::test::namesInOrder());
    const auto slotsFound = c.slotsOfWine(7);
    ASSERT_TRUE(slotsFound);
    QStringList bottles;
    for (const BottleSlot& s : slotsFound.value())
        bottles << s.placeName + QLatin1Char(' ') + QString::number(s.x);
    QStringList expected;
    for (const QString& name : cave::test::namesInOrder())
        expected << name + QStringLiteral(" 1") << name + QStringLiteral(" 2");
    EXPECT_EQ(bottles, expected);
}
