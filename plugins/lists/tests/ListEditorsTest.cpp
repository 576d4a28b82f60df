// The six list-editor libraries loaded through the host's launcher and
// driven through their windows: a required value refused, a row inserted,
// updated and deleted, a default row protected, and a failing statement
// keeping its row as it was.
#include "ListEditorFixture.h"
#include "PluginLaunch.h"

using namespace cave;
using namespace cave::lists::test;

namespace {

// One cell filled in a new row, with the text its stored value must read back as.
struct FieldValue {
    const char* field;
    QVariant typed; // what the user puts into the cell
    QString stored; // how the row reads back ("NULL" for none)
};

// Besides the table and columns: the default flag column, the counter row in P_COMPTEUR that gives
// new keys, and the message key shown when the name is left empty.
struct ListCase {
    const char* name;
    const char* library;
    const char* table;
    const char* key;
    const char* nameColumn;
    const char* defaultColumn;
    const char* counter;
    const char* missingNameMessage;
    QList<FieldValue> values; // typed into a new row besides its name
};

// Holds single quotes, a semicolon, two dashes and accented letters. The insert case checks it is
// stored exactly as typed.
const QString kHostileName = QStringLiteral("Château L'Évangile; --");
const QString kRenamed = QStringLiteral("Côte d'Or");
const QString kRefusedName = QStringLiteral("boom");   // the test trigger refuses to store it
const QString kUndeletable = QStringLiteral("doomed"); // the test trigger refuses to delete it
// Key of the extra row SetUp inserts with the undeletable name and a default flag of 0.
constexpr int kUndeletableKey = 900;

// Where stored differs from typed, a conversion is checked: "0,75" reads back "0.75", and the
// colours 0x0000FF and 0xFFFFFF read back as 255 and 16777215.
const ListCase kCases[] = {
    {"scorelist",
     "scorelist.dll",
     "L_NOTES",
     "NOT_IDX",
     "NOT_LIBELLE",
     "NOT_DEFAUT",
     "NOTES",
     "FieldTypeRequired",
     {{"NOT_CODE", QStringLiteral("Q20"), QStringLiteral("Q20")},
      {"NOT_MINI", QStringLiteral("0"), QStringLiteral("0")},
      {"NOT_MAXI", QStringLiteral("20"), QStringLiteral("20")},
      {"NOT_TYPE_NOTE", 1, QStringLiteral("1")},
      {"NOTE_CHEMIN_IMAGE", QStringLiteral("etoile20x20_jaune.bmp"), QStringLiteral("etoile20x20_jaune.bmp")},
      {"NOT_DISPO", QStringLiteral("O"), QStringLiteral("O")}}},
    {"typelist",
     "typelist.dll",
     "L_TYPES_ALCOOLS",
     "TAL_IDX",
     "TAL_TYPE",
     "TAL_DEFAUT",
     "TYPES_ALCOOLS",
     "FieldTypeRequired",
     {{"TAL_COULEUR", 0x0000FF, QStringLiteral("255")},
      {"TAL_TEXTE_COULEUR", 0xFFFFFF, QStringLiteral("16777215")},
      {"TAL_IMAGE", QStringLiteral("bottle_rose.bmp"), QStringLiteral("bottle_rose.bmp")}}},
    {"grapelist",
     "grapelist.dll",
     "L_CEPAGES",
     "CEP_IDX",
     "CEP_NOM",
     "CEP_DEFAUT",
     "CEPAGES",
     "FieldNameRequired",
     {{"CEP_TYPE", QStringLiteral("Rouge"), QStringLiteral("Rouge")},
      {"CEP_CARACTERISTIQUES", QStringLiteral("Loire, d'Aunis\nline two"), QStringLiteral("Loire, d'Aunis\nline two")},
      {"CEP_AROMES", QStringLiteral("Poivre"), QStringLiteral("Poivre")}}},
    {"sizelist",
     "sizelist.dll",
     "L_FORMATS",
     "FOR_IDX",
     "FOR_NOM",
     "FOR_DEFAUT",
     "FORMATS",
     "FieldFormatRequired",
     {{"FOR_CAPACITE_S", QStringLiteral("75 cl"), QStringLiteral("75 cl")},
      {"FOR_CAPACITE_L", QStringLiteral("0,75"), QStringLiteral("0.75")},
      {"FOR_CATEGORIE", QStringLiteral("Standard"), QStringLiteral("Standard")}}},
    {"ranklist",
     "ranklist.dll",
     "L_CLASSEMENTS",
     "CLA_IDX",
     "CLA_NOM",
     "CLA_DEFAUT",
     "CLASSEMENTS",
     "FieldClassementRequired",
     {{"CLA_ORDRE", QStringLiteral("7"), QStringLiteral("7")},
      {"CLA_REGION", QStringLiteral("Médoc"), QStringLiteral("Médoc")}}},
    {"awardlist",
     "awardlist.dll",
     "L_CONCOURS",
     "CON_IDX",
     "CON_LIBELLE",
     "CON_DEFAUT",
     "CONCOURS",
     "FieldContestRequired",
     {{"CON_CODE_PAYS", 1, QStringLiteral("1")}}},
};

class ListEditorsTest : public ListEditorFixture, public ::testing::WithParamInterface<ListCase> {
  protected:
    void SetUp() override
    {
        ListEditorFixture::SetUp();
        const ListCase& c = GetParam();
        // A row the engine will not delete, and names it will not store.
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5, '%6', 0);\n"
                           "CREATE EXCEPTION E_REFUSED 'refused by the test';\n"
                           "SET TERM ^ ;\n"
                           "CREATE TRIGGER T_REFUSE FOR %1 BEFORE INSERT OR UPDATE OR DELETE AS BEGIN\n"
                           "  IF ((INSERTING OR UPDATING) AND NEW.%3 = '%7') THEN EXCEPTION E_REFUSED;\n"
                           "  IF (DELETING AND OLD.%3 = '%6') THEN EXCEPTION E_REFUSED;\n"
                           "END^\n"
                           "SET TERM ; ^\n")
                .arg(QLatin1String(c.table), QLatin1String(c.key), QLatin1String(c.nameColumn),
                     QLatin1String(c.defaultColumn))
                .arg(kUndeletableKey)
                .arg(kUndeletable, kRefusedName);
        // An empty string means the script ran. The test stops here otherwise, since no case holds
        // without the trigger.
        ASSERT_EQ(dbtest::runSql(databasePath(), sql), QString());
    }

    // Reads the name, the typed fields and the default flag of one row, in that order, to match
    // expectedRow. The key goes into the SQL unquoted.
    std::string storedRow(const QVariant& key)
    {
        const ListCase& c = GetParam();
        QStringList columns{QLatin1String(c.nameColumn)};
        for (const FieldValue& v : c.values)
            columns << QLatin1String(v.field);
        columns << QLatin1String(c.defaultColumn);
        dbtest::Connection db(databasePath());
        return db.table(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                .arg(columns.join(QStringLiteral(", ")), QLatin1String(c.table), QLatin1String(c.key), key.toString()));
    }
    // Ends with "0" because a saved new row must never be a default row.
    std::string expectedRow(const QString& name)
    {
        QStringList values{name};
        for (const FieldValue& v : GetParam().values)
            values << v.stored;
        values << QStringLiteral("0");
        return values.join(QLatin1Char('|')).toStdString();
    }
    int scalar(const QString& sql)
    {
        dbtest::Connection db(databasePath());
        return db.scalar(sql).toInt();
    }
    int rowCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(GetParam().table))); }
    // The counter's current value. After one insert it must equal the new row's key.
    int counter()
    {
        return scalar(QStringLiteral("SELECT CPT_VALEUR FROM P_COMPTEUR WHERE CPT_NOM = '%1'")
                          .arg(QLatin1String(GetParam().counter)));
    }

    // Fills the grid's last row through the model. A failed write stops only this helper, not the
    // calling test.
    void fillNewRow(const EditorWindow& w, const QString& name)
    {
        const int row = w.rows() - 1;
        ASSERT_TRUE(w.type(row, QLatin1String(GetParam().nameColumn), name));
        for (const FieldValue& v : GetParam().values)
            ASSERT_TRUE(w.type(row, QLatin1String(v.field), v.typed)) << v.field;
    }

    QWidget m_owner;
};

TEST_P(ListEditorsTest, EditsTheListAndKeepsTheGridLikeTheTable)
{
    const ListCase& c = GetParam();
    const QString nameColumn = QLatin1String(c.nameColumn);
    const int rowsBefore = rowCount();
    QVariant newKey;
    ModalDriver driver([&](const EditorWindow& w) {
        const int shown = w.rows();
        // The grid must show as many rows as the table holds.
        EXPECT_EQ(shown, rowsBefore) << "every row has a key above 0";
        EXPECT_FALSE(w.editing());

        SCOPED_TRACE("a required value missing: refused, the new row stays in edit");
        w.run("A_Nouveau");
        // The name is still empty, so saving shows the list's own required-field message and keeps
        // the row.
        w.run("A_Valider");
        EXPECT_EQ(takeMessages(), QLatin1String(c.missingNameMessage));
        EXPECT_TRUE(w.editing());
        EXPECT_EQ(w.rows(), shown + 1);
        EXPECT_EQ(rowCount(), rowsBefore);

        SCOPED_TRACE("a failing INSERT: the row stays new, nothing stored");
        // Every value is typed, but the name is "boom", so the trigger refuses the INSERT.
        fillNewRow(w, kRefusedName);
        w.run("A_Valider");
        EXPECT_TRUE(takeMessages().contains(QLatin1String("E_REFUSED")));
        EXPECT_TRUE(w.editing());
        EXPECT_EQ(w.value(w.rows() - 1, nameColumn).toString(), kRefusedName);
        EXPECT_EQ(rowCount(), rowsBefore);

        SCOPED_TRACE("insert: key from the counter, never a default row, values as typed");
        // Only the name changes, and the other values stay typed from the failed attempt.
        w.type(w.rows() - 1, nameColumn, kHostileName);
        w.run("A_Valider");
        EXPECT_EQ(takeMessages(), QString());
        EXPECT_FALSE(w.editing());
        // Qt::UserRole + 1 is the fixture's stored-value role, so this is the key the save gave
        // the row.
        newKey = w.model()->index(w.rows() - 1, 0).data(Qt::UserRole + 1);
        EXPECT_EQ(newKey.toInt(), counter());
        EXPECT_EQ(storedRow(newKey), expectedRow(kHostileName));

        SCOPED_TRACE("update");
        const int row = w.rowOfKey(newKey);
        ASSERT_GE(row, 0);
        // Typing into a saved row puts it in edit without any Edit command.
        w.type(row, nameColumn, kRenamed);
        EXPECT_TRUE(w.editing());
        w.run("A_Valider");
        EXPECT_FALSE(w.editing());
        EXPECT_EQ(storedRow(newKey), expectedRow(kRenamed));

        SCOPED_TRACE("a failing UPDATE: the row stays in edit with its new value, the table keeps the old");
        w.type(row, nameColumn, kRefusedName);
        w.run("A_Valider");
        EXPECT_TRUE(takeMessages().contains(QLatin1String("E_REFUSED")));
        EXPECT_TRUE(w.editing());
        EXPECT_EQ(w.value(row, nameColumn).toString(), kRefusedName);
        EXPECT_EQ(storedRow(newKey), expectedRow(kRenamed));
        // Cancelling puts the grid back to the stored name.
        w.run("A_Annuler");
        EXPECT_EQ(w.value(row, nameColumn).toString(), kRenamed);

        SCOPED_TRACE("a failing DELETE keeps the row");
        w.select(w.rowOfKey(kUndeletableKey));
        w.run("A_Supprimer");
        const QString deleteMessages = takeMessages();
        // The question comes first, then the engine's refusal. Both are recorded.
        EXPECT_TRUE(deleteMessages.startsWith(QLatin1String("ConfirmDeleteRecord\n"))) << deleteMessages.toStdString();
        EXPECT_TRUE(deleteMessages.contains(QLatin1String("E_REFUSED"))) << deleteMessages.toStdString();
        EXPECT_GE(w.rowOfKey(kUndeletableKey), 0);

        SCOPED_TRACE("delete after the question");
        w.select(w.rowOfKey(newKey));
        w.run("A_Supprimer");
        // Only the first key is compared, so any later box does not matter.
        EXPECT_EQ(takeMessages().section(QLatin1Char('\n'), 0, 0), QStringLiteral("ConfirmDeleteRecord"));
        EXPECT_EQ(w.rowOfKey(newKey), -1);

        SCOPED_TRACE("a default row is protected");
        w.select(0);
        w.run("A_Supprimer");
        EXPECT_EQ(takeMessages(), QStringLiteral("CanNotDeleteDefautParam"));
        // Back to the starting count: the new row is gone and nothing else was removed.
        EXPECT_EQ(w.rows(), shown);
    });
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QLatin1String(c.library)), QStringLiteral("0"));
    // Checked against the table once the window has closed: the new row is deleted, the
    // undeletable row remains and row 1 is still a default row.
    EXPECT_EQ(rowCount(), rowsBefore);
    EXPECT_EQ(storedRow(newKey), std::string());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                         .arg(QLatin1String(c.table), QLatin1String(c.key))
                         .arg(kUndeletableKey)),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                         .arg(QLatin1String(c.defaultColumn), QLatin1String(c.table), QLatin1String(c.key))),
              1)
        << "the first row is a default row";
}

INSTANTIATE_TEST_SUITE_P(SixLists, ListEditorsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

} // namespace
