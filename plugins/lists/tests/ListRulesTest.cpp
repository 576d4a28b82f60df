// Rules of single list editors, through the real libraries: the refused
// background colour, the second question before deleting a scale in use,
// and wines that stay visible when a list row they use is deleted.
#include "ListEditorFixture.h"
#include "PluginLaunch.h"

using namespace cave;
using namespace cave::lists::test;

namespace {

// Adds a direct reader of the fixture's database and a parent widget for the editors started
// through RunFormDll.
class ListRulesTest : public ListEditorFixture {
  protected:
    // Opens a fresh connection on each call, so it sees what the editor has already written, and
    // returns the first value of the result as an int; a non-numeric value reads as 0.
    int scalar(const QString& sql)
    {
        dbtest::Connection db(databasePath());
        return db.scalar(sql).toInt();
    }
    QWidget m_owner;
};

TEST_F(ListRulesTest, PureGreenIsRefusedAsBackgroundColour)
{
    // One colour case: a name suffix, the colour typed, the message expected on validation, and
    // the number of rows expected afterwards, 0 or 1.
    struct ColourCase {
        const char* name;
        QVariant colour;
        QString message;
        int stored;
    };
    // stored also gives the edit state: the refused green case (0) keeps its row in edit, while
    // red and an empty colour are stored, so only the one green value is refused.
    const ColourCase cases[] = {{"green", 0x008000, QStringLiteral("clGreenNotAllowed"), 0},
                                {"red", 0x0000FF, QString(), 1},
                                {"none", QVariant(), QString(), 1}};
    // Created before the RunFormDll call, whose editor window the callback receives and drives.
    ModalDriver driver([&](const EditorWindow& w) {
        for (const ColourCase& c : cases) {
            SCOPED_TRACE(c.name);
            const QString name = QStringLiteral("Colour %1").arg(QLatin1String(c.name));
            w.run("A_Nouveau");
            // A new row is appended at the end of the grid, hence rows() - 1.
            w.type(w.rows() - 1, QStringLiteral("TAL_TYPE"), name);
            w.type(w.rows() - 1, QStringLiteral("TAL_COULEUR"), c.colour);
            w.run("A_Valider");
            EXPECT_EQ(takeMessages(), c.message);
            EXPECT_EQ(w.editing(), c.stored == 0);
            // Cancel after each case drops a refused row still in edit, so the count then reads 0;
            // a stored row is already written and reads 1.
            w.run("A_Annuler");
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM L_TYPES_ALCOOLS WHERE TAL_TYPE = '%1'").arg(name)),
                      c.stored);
        }
    });
    plugin::RunFormDll(&m_owner, QStringLiteral("typelist.dll"));
    // The red row outlives the editor, its colour read back as the integer 255.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TAL_COULEUR FROM L_TYPES_ALCOOLS WHERE TAL_TYPE = 'Colour red'")), 255);
}

TEST_F(ListRulesTest, AScaleInUseAsksASecondQuestionBeforeItGoes)
{
    // Scales 50 and 51 have the same type, but only 50 is referenced by a wine score, so only its
    // deletion should raise the second question; runSql answers an empty string on success.
    ASSERT_EQ(
        dbtest::runSql(databasePath(),
                       QStringLiteral("INSERT INTO L_NOTES (NOT_IDX, NOT_LIBELLE, NOT_TYPE_NOTE, NOT_DEFAUT) "
                                      "VALUES (50, 'Used', 1, 0);\n"
                                      "INSERT INTO L_NOTES (NOT_IDX, NOT_LIBELLE, NOT_TYPE_NOTE, NOT_DEFAUT) "
                                      "VALUES (51, 'Unused', 1, 0);\n"
                                      "INSERT INTO VINS_NOTES (VNOT_IDX, VNOT_CODE_VIN, VNOT_CODE_NOTE, VNOT_NOTE) "
                                      "VALUES (1, 1, 50, '17');\n")),
        QString());
    ModalDriver driver([&](const EditorWindow& w) {
        w.select(w.rowOfKey(50));
        w.run("A_Supprimer");
        // takeMessages joins the messages shown in order with newlines: the usual confirmation,
        // then the one for a scale in use.
        EXPECT_EQ(takeMessages(), QStringLiteral("ConfirmDeleteRecord\nParamIsUsedInAlcoholForm"));
        w.select(w.rowOfKey(51));
        w.run("A_Supprimer");
        EXPECT_EQ(takeMessages(), QStringLiteral("ConfirmDeleteRecord"));
        // rowOfKey gives -1 once a key is gone from the grid; the query after the editor closes
        // checks the database too.
        EXPECT_EQ(w.rowOfKey(50), -1);
        EXPECT_EQ(w.rowOfKey(51), -1);
    });
    plugin::RunFormDll(&m_owner, QStringLiteral("scorelist.dll"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM L_NOTES WHERE NOT_IDX IN (50, 51)")), 0);
}

TEST_F(ListRulesTest, AWineStaysInTheCellarViewWhenItsTypeOfDrinkIsDeleted)
{
    // Type 60 is created with one wine, 70, pointing at it, so the deletion below removes a type
    // that is in use.
    ASSERT_EQ(dbtest::runSql(databasePath(),
                             QStringLiteral("INSERT INTO L_TYPES_ALCOOLS (TAL_IDX, TAL_TYPE, TAL_DEFAUT) "
                                            "VALUES (60, 'Cidre', 0);\n"
                                            "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CODE_TYPE_ALCOOL) "
                                            "VALUES (70, 'Ferme du Verger', 60);\n")),
              QString());
    ModalDriver driver([&](const EditorWindow& w) {
        w.select(w.rowOfKey(60));
        w.run("A_Supprimer");
        EXPECT_EQ(w.rowOfKey(60), -1);
    });
    plugin::RunFormDll(&m_owner, QStringLiteral("typelist.dll"));
    dbtest::Connection db(databasePath());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM L_TYPES_ALCOOLS WHERE TAL_IDX = 60")).toInt(), 0);
    // V_CAVE still lists the wine after its type is gone, the type column coming back NULL, so the
    // view does not need a matching type row.
    EXPECT_EQ(db.table(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU, TAL_TYPE FROM V_CAVE WHERE VIN_IDX = 70")),
              "Ferme du Verger|NULL");
}

} // namespace
