/*
 * Tests how TDM_Objet builds a load statement and fills a MemData from it. The first test passes
 * table names or full statements, plus optional order and where texts, to loadStatement and
 * compares the exact text it returns. The fixture then inserts two VINS rows: one fills every
 * typed column and the other sets only the key. The remaining tests use these rows to check
 * LoadTable's field types, sizes and parsed values, and its optional action field. They also check
 * that hooks stay silent while loading and come back afterwards, and that a failed load throws yet
 * leaves the table's tag, hooks and transaction state as they were.
 */
#include "DataFixture.h"

#include "MemData.h"

#include <QDateTime>

using namespace cave;
using namespace cave::memdata;

TEST(LoadStatement, SourceWhereAndOrderRules)
{
    struct Case {
        QString source, order, where, expected;
    };
    // Each case shows one rule. A bare name is wrapped in SELECT * FROM. Text that starts with
    // "select" and a blank, in any case, passes as written. A where text and then an order text
    // are appended on lines of their own, in that order.
    const Case cases[] = {
        {QStringLiteral("V_CAVE"), {}, {}, QStringLiteral("SELECT * FROM V_CAVE")},
        {QStringLiteral("select vin_idx from vins"), {}, {}, QStringLiteral("select vin_idx from vins")},
        {QStringLiteral("SELECT * FROM VINS"), QStringLiteral("VIN_IDX"), QStringLiteral("VIN_IDX > 0"),
         QStringLiteral("SELECT * FROM VINS\nWHERE VIN_IDX > 0\nORDER BY VIN_IDX")},
        {QStringLiteral("L_PAYS"),
         QStringLiteral("PAY_NOM"),
         {},
         QStringLiteral("SELECT * FROM L_PAYS\nORDER BY PAY_NOM")},
        // "select" must be followed by a blank to count as a statement
        {QStringLiteral("SELECTIONS"), {}, {}, QStringLiteral("SELECT * FROM SELECTIONS")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDM_Objet::loadStatement(c.source, c.order, c.where), c.expected) << c.source.toStdString();
}

class LoadTable : public test::DataFixture {
  protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Row 1 gives each typed column as text: the date '03/04/2020' is expected back as 4 March
        // 2020, and the times carry milliseconds after a third colon. Row 2 sets only the key, so
        // the second loaded row has nulls.
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral(
            "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_MILLESIME, VIN_PRIX, VIN_DATE, VIN_MAJ, VIN_HEURE) "
            "VALUES (1, 'Château Pétrus', 2015, 12.5, '03/04/2020', '03/04/2020 10:11:12:345', '01:02:03:456')")));
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO VINS (VIN_IDX) VALUES (2)")));
    }
};

TEST_F(LoadTable, FieldsAndValuesComeFromTheQuery)
{
    MemData table;
    // false asks for no action field, and ordering by VIN_IDX puts key 1 first; after the load the
    // cursor sits on record 1.
    m_dm->LoadTable(QStringLiteral("VINS"), table, false, QStringLiteral("VIN_IDX"));
    ASSERT_TRUE(table.isActive());
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_FALSE(table.hasField(QStringLiteral("md_action_record")));
    const std::pair<const char*, FieldType> types[] = {
        {"VIN_IDX", FieldType::Integer},       {"VIN_DOMAINE_CHATEAU", FieldType::String},
        {"VIN_MILLESIME", FieldType::Integer}, {"VIN_PRIX", FieldType::Float},
        {"VIN_DATE", FieldType::Date},         {"VIN_MAJ", FieldType::DateTime},
        {"VIN_HEURE", FieldType::Time},        {"VIN_REMARQUE", FieldType::Memo},
    };
    for (const auto& [name, type] : types)
        EXPECT_EQ(table.field(table.fieldIndex(QLatin1String(name))).type, type) << name;
    // The column's declared width of 200 is carried into the field size.
    EXPECT_EQ(table.field(table.fieldIndex(QStringLiteral("VIN_DOMAINE_CHATEAU"))).size, 200);
    EXPECT_EQ(table.value(QStringLiteral("VIN_MAJ")).toDateTime(),
              QDateTime(QDate(2020, 3, 4), QTime(10, 11, 12, 345)));
    EXPECT_EQ(table.value(QStringLiteral("VIN_HEURE")).toTime(), QTime(1, 2, 3, 456));
    // Moves to key 2, the row the fixture inserted with only VIN_IDX, so its other columns read as
    // null.
    table.next();
    EXPECT_TRUE(table.isNull(QStringLiteral("VIN_PRIX")));
    EXPECT_TRUE(table.isNull(QStringLiteral("VIN_REMARQUE")));

    MemData photos;
    m_dm->LoadTable(QStringLiteral("PHOTOS"), photos);
    EXPECT_EQ(photos.field(photos.fieldIndex(QStringLiteral("PHO_DATA"))).type, FieldType::Blob);
}

TEST_F(LoadTable, ActionFieldTagAndHooks)
{
    MemData table;
    int tagSeen = -1;
    int hookCalls = 0;
    table.events().beforeInsert = [&](MemData& t) {
        ++hookCalls;
        tagSeen = t.tag();
    };
    // A full statement with a where condition and no order. true adds the action field after the
    // statement's own columns, so a field count of 3 puts it at index 2.
    m_dm->LoadTable(QStringLiteral("select * from v_vins"), table, true, QString(), QStringLiteral("VIN_IDX = 1"));
    EXPECT_EQ(hookCalls, 0); // loading fires no hooks
    EXPECT_EQ(table.tag(), 0);
    EXPECT_EQ(table.recordCount(), 1);
    ASSERT_EQ(table.fieldCount(), 3);
    const MemField& action = table.field(2);
    EXPECT_EQ(action.name, QStringLiteral("md_action_record"));
    EXPECT_EQ(action.type, FieldType::String);
    EXPECT_EQ(action.displayLabel, QStringLiteral("Action"));
    EXPECT_EQ(action.displayWidth, 1);
    // The action field starts null on loaded rows; no row comes marked.
    EXPECT_TRUE(table.isNull(QStringLiteral("md_action_record")));
    // append is the first call after the load that can reach beforeInsert; tagSeen 0 shows the tag
    // was already restored when the hook came back.
    table.append();
    EXPECT_EQ(hookCalls, 1); // hooks are back
    EXPECT_EQ(tagSeen, 0);
}

TEST_F(LoadTable, FailureRaisesAndRestoresTheTable)
{
    MemData table;
    bool hooked = false;
    table.events().afterPost = [&](MemData&) { hooked = true; };
    // The hook set before the load must still be there and never called, and tag 0 with no open
    // transaction shows the load undid its own setup before throwing.
    EXPECT_THROW(m_dm->LoadTable(QStringLiteral("NO_SUCH_TABLE"), table), DataError);
    EXPECT_EQ(table.tag(), 0);
    EXPECT_FALSE(m_dm->inTransaction());
    ASSERT_TRUE(table.events().afterPost);
    EXPECT_FALSE(hooked);
}
