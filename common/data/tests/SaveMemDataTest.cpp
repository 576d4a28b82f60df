/*
 * Tests how MemDataWriter builds insert, update and delete statements from a MemData's current
 * row, and how TDM_Objet::SaveMemDataToTable writes the rows marked in the md_action_record field.
 * The statement tests compare literalText, the text with each bound value written in. The fixture
 * sets the CAVE counter in P_COMPTEUR to 10 and loads three VINS rows with the action field. Its
 * helpers mark rows, append new ones, save through two callbacks and read names back. The tests
 * then check which rows are written, how marks are cleared or kept, the message boxes shown,
 * filter handling, and that rowStatement returns its refusals unreported.
 */
#include "DataFixture.h"

#include "Globals.h"
#include "TestSupport.h"

#include "MemData.h"
#include "MemDataWriter.h"

#include <QDateTime>

using namespace cave;
using namespace cave::memdata;
using Kind = cave::sql::ValueKind;

namespace {

// Name of the action field LoadTable adds when asked. "I", "U" and "D" mark rows to insert, update
// and delete; after a save the tests expect an empty value or "N".
const QString kMark = QStringLiteral("md_action_record");

// One open row with the given fields and values.
void fillRow(MemData& mem, const std::vector<std::pair<MemField, QVariant>>& columns)
{
    // All fields are added before the table is opened; then one row is appended, filled and
    // posted, and the cursor stays on it.
    for (const auto& [field, value] : columns)
        mem.addField(field);
    mem.open();
    mem.append();
    for (const auto& [field, value] : columns)
        mem.setValue(field.name, value);
    mem.post();
}

// A new row of PHOTOS, whose picture column no save supports, marked for insert.
void newPhotoRow(TDM_Objet& dm, MemData& photos)
{
    // true adds the action field, so the new row can be marked "I".
    dm.LoadTable(QStringLiteral("PHOTOS"), photos, true);
    photos.append();
    photos.setValue(QStringLiteral("PHO_IDX"), 1);
    photos.setValue(kMark, QStringLiteral("I"));
    photos.post();
}

} // namespace

TEST(SaveStatements, InsertLinesWithCounterKeyAndLiterals)
{
    MemData mem;
    fillRow(mem, {{{QStringLiteral("VIN_IDX"), FieldType::Integer}, 5},
                  {{QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 200}, QStringLiteral("L'Ermite")},
                  {{QStringLiteral("VIN_PRIX"), FieldType::Float}, 12.5},
                  {{QStringLiteral("VIN_DATE"), FieldType::Date}, QVariant()}});
    const std::vector<SaveColumn> columns{{QStringLiteral("vin_idx"), Kind::Integer},
                                          {QStringLiteral("vin_domaine_chateau"), Kind::Text},
                                          {QStringLiteral("vin_prix"), Kind::Decimal},
                                          {QStringLiteral("vin_date"), Kind::Date}};
    const MemDataWriter writer(QStringLiteral("VINS"), columns, QStringLiteral("vin_idx"), FieldType::Integer);
    const SqlStatement st = writer.insertStatement(mem, true);
    // In literalText the quote in L'Ermite is doubled, 12.5 is a plain number and the null date is
    // NULL; in text itself every one of the four values is a placeholder.
    EXPECT_EQ(st.literalText(),
              QStringLiteral("INSERT INTO VINS\n(\nvin_idx,\nvin_domaine_chateau,\nvin_prix,\nvin_date\n)\n"
                             " VALUES (\n5\n,\n'L''Ermite'\n,\n12.5\n,\nNULL\n)"));
    EXPECT_EQ(st.values.size(), 4);
    EXPECT_EQ(st.text.count(QLatin1Char('?')), 4); // every value is bound
}

TEST(SaveStatements, UpdateSkipsKeyAndAuditColumns)
{
    MemData mem;
    fillRow(mem, {{{QStringLiteral("VIN_IDX"), FieldType::Integer}, 5},
                  {{QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 200}, QStringLiteral("X")},
                  {{QStringLiteral("VIN_PRIX"), FieldType::Float}, QVariant()},
                  {{QStringLiteral("DATE_CREAT"), FieldType::DateTime}, QDateTime::currentDateTime()},
                  {{QStringLiteral("NOM_CREAT"), FieldType::String, 40}, QStringLiteral("me")}});
    const std::vector<SaveColumn> columns{{QStringLiteral("vin_idx"), Kind::Integer},
                                          {QStringLiteral("vin_domaine_chateau"), Kind::Text},
                                          {QStringLiteral("vin_prix"), Kind::Decimal},
                                          {QStringLiteral("date_creat"), Kind::DateTime},
                                          {QStringLiteral("nom_creat"), Kind::Text}};
    bool sets = false;
    const MemDataWriter writer(QStringLiteral("VINS"), columns, QStringLiteral("vin_idx"), FieldType::Integer);
    // vin_idx appears only in the WHERE, and date_creat and nom_creat are left out although the
    // row holds them; the null price is written "vin_prix= NULL". sets turns true because at least
    // one column is set.
    EXPECT_EQ(writer.updateStatement(mem, sets).literalText(),
              QStringLiteral("UPDATE VINS\nSET \nvin_domaine_chateau = 'X'\n,\nvin_prix= NULL\n WHERE vin_idx = 5"));
    EXPECT_TRUE(sets);

    const std::vector<SaveColumn> auditOnly{{QStringLiteral("vin_idx"), Kind::Integer},
                                            {QStringLiteral("date_creat"), Kind::DateTime},
                                            {QStringLiteral("nom_creat"), Kind::Text}};
    const MemDataWriter audit(QStringLiteral("VINS"), auditOnly, QStringLiteral("vin_idx"), FieldType::Integer);
    // With only the key and audit columns the SET list is empty and sets is false; the AUDITONLY
    // test below expects such an update to run nothing.
    EXPECT_EQ(audit.updateStatement(mem, sets).literalText(), QStringLiteral("UPDATE VINS\nSET \n WHERE vin_idx = 5"));
    EXPECT_FALSE(sets);
}

TEST(SaveStatements, KeyConditionsAndDeletes)
{
    MemData mem;
    fillRow(mem, {{{QStringLiteral("LIE_A"), FieldType::Integer}, 1},
                  {{QStringLiteral("LIE_B"), FieldType::String, 20}, QStringLiteral("x'y")},
                  {{QStringLiteral("LIE_TXT"), FieldType::Memo}, QStringLiteral("t")}});
    const std::vector<SaveColumn> columns{{QStringLiteral("lie_a"), Kind::Integer},
                                          {QStringLiteral("lie_b"), Kind::Text},
                                          {QStringLiteral("lie_txt"), Kind::Text}};
    bool sets = false;
    // Keys are separated by ';' and joined by AND in the WHERE; with two keys both also stay in
    // the SET list, unlike the single-key update above.
    const MemDataWriter two(QStringLiteral("LIENS"), columns, QStringLiteral("lie_a;lie_b"), FieldType::Integer);
    EXPECT_EQ(two.updateStatement(mem, sets).literalText(),
              QStringLiteral("UPDATE LIENS\nSET \nlie_a = 1\n,\nlie_b = 'x''y'\n,\nlie_txt = 't'\n"
                             " WHERE lie_a = 1 AND lie_b = 'x''y'"));
    // lie_c is no field of mem, so building the update throws DataError with this text instead of
    // returning a statement.
    const MemDataWriter missing(QStringLiteral("LIENS"), columns, QStringLiteral("lie_a;lie_c"), FieldType::Integer);
    try {
        (void)missing.updateStatement(mem, sets);
        ADD_FAILURE() << "no error for a missing key field";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Erreur ! champ  lie_c non présent dans le DataSet. Contactez le support."));
    }
    // The key type given to the writer decides how the key value is written: bare for Integer,
    // quoted as '1' for String, although the field holds the integer 1.
    const MemDataWriter byInt(QStringLiteral("LIENS"), columns, QStringLiteral("lie_a"), FieldType::Integer);
    EXPECT_EQ(byInt.deleteStatement(mem).literalText(), QStringLiteral("DELETE FROM LIENS WHERE lie_a = 1"));
    const MemDataWriter byText(QStringLiteral("LIENS"), columns, QStringLiteral("lie_a"), FieldType::String);
    EXPECT_EQ(byText.deleteStatement(mem).literalText(), QStringLiteral("DELETE FROM LIENS WHERE lie_a = '1'"));
}

class SaveMemData : public test::DataFixture {
  protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The CAVE counter stands at 10, so the first inserted row with a null key is expected to
        // get 11.
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO P_COMPTEUR VALUES ('CAVE', 10)")));
        for (int key : {1, 2, 3})
            ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU) VALUES (?, ?)"),
                                      {key, QStringLiteral("wine %1").arg(key)}));
        // Loaded with the action field and ordered by key, so record numbers 1 to 3 match keys 1
        // to 3.
        m_dm->LoadTable(QStringLiteral("VINS"), m_wines, true, QStringLiteral("VIN_IDX"));
    }

    // locate moves the cursor to the row with that key; the mark is posted there, and the cursor
    // stays on it for the caller's further edits.
    void mark(int key, const char* mark)
    {
        ASSERT_TRUE(m_wines.locate({QStringLiteral("VIN_IDX")}, {key}));
        m_wines.edit();
        m_wines.setValue(kMark, QLatin1String(mark));
        m_wines.post();
    }

    void appendWine(const QVariant& key, const QString& name)
    {
        m_wines.append();
        m_wines.setValue(QStringLiteral("VIN_IDX"), key);
        m_wines.setValue(QStringLiteral("VIN_DOMAINE_CHATEAU"), name);
        m_wines.setValue(kMark, QStringLiteral("I"));
        m_wines.post();
    }

    bool save(bool allRows = true)
    {
        // VIN_IDX is the key, CAVE the counter and Integer the key type; allRows false saves only
        // the current row. The first callback counts calls, and the second records "table/keys" on
        // each call.
        return m_dm->SaveMemDataToTable(
            QStringLiteral("VINS"), m_wines, QStringLiteral("VIN_IDX"), QStringLiteral("CAVE"), FieldType::Integer,
            allRows, [this] { ++m_notified; },
            [this](MemData&, const QString& table, const QString& keys) {
                m_callbacks << table + QLatin1Char('/') + keys;
            });
    }

    QString nameOf(int key)
    {
        // The key is pasted into the text, and value() presumes the query answered.
        return m_dm->ScalarString(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU FROM VINS WHERE VIN_IDX = %1").arg(key))
            .value();
    }

    MemData m_wines;
    int m_notified = 0;
    QStringList m_callbacks;
};

TEST_F(SaveMemData, WritesMarkedRowsAndClearsTheirMarks)
{
    const QDateTime stamp(QDate(2021, 5, 6), QTime(7, 8, 9, 123));
    // The new row's key is null, so the save has to draw one from the counter.
    appendWine(QVariant(), QStringLiteral("Gewürztraminer"));
    m_wines.edit();
    m_wines.setValue(QStringLiteral("VIN_MAJ"), stamp);
    m_wines.setValue(QStringLiteral("VIN_PRIX"), QStringLiteral("12.5"));
    m_wines.setValue(QStringLiteral("VIN_REMARQUE"), QStringLiteral("Côte-Rôtie; -- 'note'"));
    m_wines.post();
    mark(1, "U");
    m_wines.edit();
    m_wines.setValue(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("Château L'Évangile; --"));
    // NOM_CREAT is an audit column, so this value is never written and the stored "setup" remains.
    m_wines.setValue(QStringLiteral("NOM_CREAT"), QStringLiteral("not written"));
    m_wines.post();
    mark(2, "D");
    // Row 3 is changed but left unmarked, so the save must leave its stored name alone.
    m_wines.setRecNo(3);
    m_wines.edit();
    m_wines.setValue(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("unmarked"));
    m_wines.post();

    EXPECT_TRUE(save());
    EXPECT_TRUE(boxes().isEmpty());
    // Three marked rows (insert, update, delete) give three notifications and three callbacks,
    // each naming the table and the keys in lower case.
    EXPECT_EQ(m_notified, 3);
    EXPECT_EQ(m_callbacks, QStringList(3, QStringLiteral("VINS/vin_idx")));
    EXPECT_EQ(m_wines.tag(), 0);
    EXPECT_FALSE(m_wines.controlsDisabled());

    EXPECT_EQ(nameOf(11), QStringLiteral("Gewürztraminer")); // the counter's next key
    EXPECT_EQ(nameOf(1), QStringLiteral("Château L'Évangile; --"));
    EXPECT_EQ(nameOf(3), QStringLiteral("wine 3"));
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT COUNT(*) FROM VINS WHERE VIN_IDX = 2")).value(), 0);
    EXPECT_EQ(m_dm->ScalarString(QStringLiteral("SELECT NOM_CREAT FROM VINS WHERE VIN_IDX = 1")).value(),
              QStringLiteral("setup"));

    MemData back;
    m_dm->LoadTable(QStringLiteral("VINS"), back, false, QString(), QStringLiteral("VIN_IDX = 11"));
    EXPECT_EQ(back.value(QStringLiteral("VIN_MAJ")).toDateTime(), stamp);
    EXPECT_DOUBLE_EQ(back.asFloat(QStringLiteral("VIN_PRIX")), 12.5);
    EXPECT_EQ(back.asString(QStringLiteral("VIN_REMARQUE")), QStringLiteral("Côte-Rôtie; -- 'note'"));

    // The deleted row is still in memory after the save, and every mark is either cleared or "N".
    EXPECT_EQ(m_wines.recordCount(), 3);
    for (m_wines.first(); !m_wines.eof(); m_wines.next()) {
        const QString m = m_wines.asString(kMark);
        EXPECT_TRUE(m.isEmpty() || m == QLatin1String("N")) << m.toStdString();
    }
    EXPECT_TRUE(m_wines.locate({QStringLiteral("VIN_IDX")}, {11})); // the drawn key is in the row
}

TEST_F(SaveMemData, FailedRowKeepsItsMarkOthersAreSavedAndTheSaveAnswersFalse)
{
    globals().applicationFolder = test::sourceFolder() + QStringLiteral("resources/lang/");
    globals().languageFile = QStringLiteral("English.ISL");
    // Key 1 already exists, so this insert fails while the row with key 20 is still saved; rows
    // are written one by one rather than all or none.
    appendWine(1, QStringLiteral("duplicate key"));
    appendWine(20, QStringLiteral("fine"));
    EXPECT_FALSE(save());
    EXPECT_EQ(nameOf(20), QStringLiteral("fine"));
    EXPECT_EQ(nameOf(1), QStringLiteral("wine 1"));
    ASSERT_TRUE(m_wines.locate({QStringLiteral("VIN_DOMAINE_CHATEAU")}, {QStringLiteral("duplicate key")}));
    EXPECT_EQ(m_wines.asString(kMark), QStringLiteral("I"));
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 2); // the engine's error, then the row's warning in the session's language
    EXPECT_EQ(shown[1], QStringLiteral("UpdateError\tThe changes could not be saved."));
    // Only the row that was saved counts a notification.
    EXPECT_EQ(m_notified, 1);
}

TEST_F(SaveMemData, FilterIsSwitchedOffAndOnlyTheCurrentRowInSingleMode)
{
    // The filter would show only key 2. With it switched off, save(false) deletes only the current
    // row, key 1. Then, with the filter on, save(true) switches it off and deletes key 3, the
    // other marked row, leaving key 2 alone.
    mark(1, "D");
    mark(3, "D");
    m_wines.setFilter([](const RecordView& r) { return r.value(0).toInt() == 2; });
    m_wines.setFiltered(true);
    m_wines.setFiltered(false);
    m_wines.setRecNo(1);
    EXPECT_TRUE(save(false));
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT COUNT(*) FROM VINS")).value(), 2);
    m_wines.setFiltered(true);
    EXPECT_TRUE(save(true));
    EXPECT_FALSE(m_wines.isFiltered());
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT COUNT(*) FROM VINS")).value(), 1);
}

TEST_F(SaveMemData, UnsupportedColumnSavesNothing)
{
    MemData photos;
    newPhotoRow(*m_dm, photos);
    // PHO_DATA is a Blob, so the save is refused before anything is written: the same text appears
    // as both title and message, the mark stays "I", no row is inserted and no transaction is left
    // open.
    EXPECT_FALSE(m_dm->SaveMemDataToTable(QStringLiteral("PHOTOS"), photos, QStringLiteral("PHO_IDX")));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Fieldtype unknown:PHO_DATA. Contact support.\t"
                                                  "Fieldtype unknown:PHO_DATA. Contact support.")});
    EXPECT_EQ(photos.asString(kMark), QStringLiteral("I"));
    EXPECT_EQ(m_dm->ScalarInt(QStringLiteral("SELECT COUNT(*) FROM PHOTOS")).value(), 0);
    EXPECT_FALSE(m_dm->inTransaction());
}

TEST_F(SaveMemData, UpdateWithOnlyAuditColumnsRunsNothingAndSucceeds)
{
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO AUDITONLY (AUD_IDX, NOM_CREAT) VALUES (1, 'a')")));
    MemData audit;
    m_dm->LoadTable(QStringLiteral("AUDITONLY"), audit, true);
    audit.edit();
    audit.setValue(QStringLiteral("NOM_CREAT"), QStringLiteral("b"));
    audit.setValue(kMark, QStringLiteral("U"));
    audit.post();
    // Only an audit column changed, so no statement runs; the save still answers true, the mark
    // becomes "N" and the stored 'a' stays.
    EXPECT_TRUE(m_dm->SaveMemDataToTable(QStringLiteral("AUDITONLY"), audit, QStringLiteral("AUD_IDX")));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(audit.asString(kMark), QStringLiteral("N"));
    EXPECT_EQ(m_dm->ScalarString(QStringLiteral("SELECT NOM_CREAT FROM AUDITONLY")).value(), QStringLiteral("a"));
}

TEST_F(SaveMemData, MissingKeyFieldRaisesAndLeavesTheTableUsable)
{
    mark(1, "U");
    // VIN_CLE is no field of the table, so the save throws, yet the tag and the controls must be
    // as they were before the call.
    EXPECT_THROW(m_dm->SaveMemDataToTable(QStringLiteral("VINS"), m_wines, QStringLiteral("VIN_IDX;VIN_CLE")),
                 DataError);
    EXPECT_EQ(m_wines.tag(), 0);
    EXPECT_FALSE(m_wines.controlsDisabled());
    EXPECT_TRUE(m_dm->SaveMemDataToTable(QString(), m_wines, QStringLiteral("VIN_IDX"))); // no table: nothing
}

// A caller building its own transaction gets the refusal itself and reports
// it once: no box of its own, no second text naming the table.
TEST_F(SaveMemData, RowStatementGivesTheRefusalUnreported)
{
    MemData photos;
    newPhotoRow(*m_dm, photos);
    const struct {
        const char* table;
        const char* reason;
    } cases[] = {
        {"PHOTOS", "Fieldtype unknown:PHO_DATA"},
        {"NO_SUCH_TABLE", "NO_SUCH_TABLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // rowStatement gives an ok flag and an error text instead of showing a box. The text holds
        // the reason but does not start with "Fieldtype unknown: " with a blank, and no
        // transaction remains open.
        const auto statement = m_dm->rowStatement(QLatin1String(c.table), photos, QStringLiteral("PHO_IDX"));
        ASSERT_FALSE(statement.ok());
        EXPECT_TRUE(statement.error().contains(QLatin1String(c.reason))) << statement.error().toStdString();
        EXPECT_FALSE(statement.error().startsWith(QStringLiteral("Fieldtype unknown: ")));
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(m_dm->inTransaction());
    }
}
