// The dish-pairing library through the host's launcher: the search, the
// dish saved with its links or not at all, and the delete of the dish shown
// in the edit window with its links, in one transaction.
#include "DishSearch.h"
#include "PluginFixture.h"
#include "PluginLaunch.h"
#include "SearchCases.h"
#include "SqlLiteral.h"
#include "WindowScript.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace cave;
using namespace cave::forms::test;

namespace {

// Fixture for the dish-pairing plug-in: each test starts from the base fixture's database plus the
// two "Zebu" dishes and their links, and opens the plug-in with `m_owner` as its owner window.
class DishPairingTest : public PluginFixture {
  protected:
    // The base set-up runs first. Dish 800 then gets one category and two pairing links, three
    // links in all, and dish 801 gets one of each, two in all: the counts the delete test reads
    // through links().
    void SetUp() override
    {
        PluginFixture::SetUp();
        exec(
            {QStringLiteral("INSERT INTO L_PLATS (PLAT_IDX, PLAT_NOM, PLAT_DEFAUT) VALUES (800, 'Zebu gateau', 0)"),
             QStringLiteral("INSERT INTO L_PLATS (PLAT_IDX, PLAT_NOM, PLAT_DEFAUT) VALUES (801, 'Zebu coq-au-vin', 0)"),
             QStringLiteral("INSERT INTO L_CATEGORIES_PLATS VALUES (1, 800)"),
             QStringLiteral("INSERT INTO L_ACCORDS VALUES (1, 800)"),
             QStringLiteral("INSERT INTO L_ACCORDS VALUES (2, 800)"),
             QStringLiteral("INSERT INTO L_CATEGORIES_PLATS VALUES (1, 801)"),
             QStringLiteral("INSERT INTO L_ACCORDS VALUES (1, 801)")});
    }
    // Runs the plug-in through the host's launcher and returns its answer string; every test here
    // expects "0".
    QString open() { return plugin::RunFormDll(&m_owner, QStringLiteral("dishpairing.dll")); }
    // Duplicate names are dropped and the rest sorted, so a comparison holds whatever the grid's
    // row order and however many rows a name fills.
    static QStringList dishes(QWidget* w)
    {
        QStringList n = grid(w, "DBG_Accords").values(QStringLiteral("PLAT_NOM"));
        n.removeDuplicates();
        n.sort();
        return n;
    }
    // Clicking "Z" loads the dishes starting with Z, so `key` must be a dish whose name starts
    // with Z (both seeded dishes do). The row with that PLAT_IDX is selected and A_Modifier opens
    // the edit window.
    static void openDish(QWidget* list, int key)
    {
        list->findChild<QAbstractButton*>(QStringLiteral("BtnZ"))->click();
        const GridProbe g = grid(list, "DBG_Accords");
        g.select(g.rowOf(QStringLiteral("PLAT_IDX"), key));
        run(list, "A_Modifier");
    }
    // Pairing links plus category links of one dish, read from the single row of RDB$DATABASE. For
    // dish 800 after SetUp this is 2 + 1 = 3.
    int links(int dish)
    {
        return scalarInt(QStringLiteral("SELECT (SELECT COUNT(*) FROM L_ACCORDS WHERE ACC_CODE_PLAT = %1) + "
                                        "(SELECT COUNT(*) FROM L_CATEGORIES_PLATS WHERE CAP_CODE_PLAT = %1) "
                                        "FROM RDB$DATABASE")
                             .arg(dish));
    }
    // The name goes through sql::quoted, so names holding an apostrophe, such as "Tarte d'Été",
    // count correctly.
    int dishRows(const QString& name)
    {
        return scalarInt(QStringLiteral("SELECT COUNT(*) FROM L_PLATS WHERE PLAT_NOM = ") + sql::quoted(name));
    }

    // Parent handed to the launcher as the owner window of every run.
    QWidget m_owner;
};

TEST_F(DishPairingTest, SearchFoldsAccentsAndBlanksAndNeedsThreeCharacters)
{
    // A one-step script: the lambda runs against the list window once it is shown, while open()
    // runs the plug-in.
    WindowScript script({[&](QWidget* w) {
        EXPECT_EQ(grid(w, "DBG_Accords").rows(), 0) << "nothing before a letter or a search";
        w->findChild<QAbstractButton*>(QStringLiteral("BtnZ"))->click();
        const QStringList both{QStringLiteral("Zebu coq-au-vin"), QStringLiteral("Zebu gateau")};
        EXPECT_EQ(dishes(w), both);
        // Two characters are below the three-character start, so the "Z" list stays as it is.
        typeQuickSearch(w, QStringLiteral("gâ"));
        EXPECT_EQ(dishes(w), both) << "two characters change nothing";
        typeQuickSearch(w, QStringLiteral("gâteau"));
        EXPECT_EQ(dishes(w), QStringList{QStringLiteral("Zebu gateau")});
        typeQuickSearch(w, QStringLiteral("coq au vin"));
        EXPECT_TRUE(dishes(w).contains(QStringLiteral("Zebu coq-au-vin"))) << "blanks match dashes";
        EXPECT_FALSE(dishes(w).contains(QStringLiteral("Zebu gateau")));
        typeQuickSearch(w, QStringLiteral("côte"));
        // "Côte de bœuf" is not one of the rows SetUp adds.
        EXPECT_TRUE(dishes(w).contains(QStringLiteral("Côte de bœuf"))) << "accents and case on both sides";
        typeQuickSearch(w, QStringLiteral("ZÉBU GÂTEAU"));
        EXPECT_EQ(dishes(w), QStringList{QStringLiteral("Zebu gateau")});
        // The quote and SQL words are matched as plain text, so nothing is found.
        typeQuickSearch(w, QStringLiteral("x' OR 1=1 --"));
        EXPECT_TRUE(dishes(w).isEmpty());
        typeQuickSearch(w, QString());
        EXPECT_EQ(dishes(w), both) << "the letter comes back";
    }});
    // After the window closes, the plug-in must answer "0" and have shown no message box.
    EXPECT_EQ(open(), QStringLiteral("0"));
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

// The shared table of typed texts and stored names, one of them stored as
// Windows-1252 bytes: every row is found, in English and in French. The
// search starts at three characters, so shorter texts leave the list as it is.
TEST_F(DishPairingTest, SearchAndLettersFindTheSharedTableInBothLanguages)
{
    // storedLiteral yields the SQL literal of each shared name, including the one stored as
    // Windows-1252 bytes.
    for (const cave::test::StoredName& n : cave::test::searchNames())
        exec({QStringLiteral("INSERT INTO L_PLATS (PLAT_IDX, PLAT_NOM, PLAT_DEFAUT) VALUES (%1, %2, 0)")
                  .arg(n.key)
                  .arg(cave::test::storedLiteral(n))});
    const auto found = [](QWidget* w) {
        return cave::test::tableKeys(grid(w, "DBG_Accords").values(QStringLiteral("PLAT_IDX")));
    };
    for (const char* language : {"EN", "FR"}) {
        SCOPED_TRACE(language);
        useLanguage(QLatin1String(language));
        WindowScript script({[&](QWidget* w) {
            w->findChild<QAbstractButton*>(QStringLiteral("BtnAll"))->click();
            const QList<int> all = found(w);
            EXPECT_EQ(all.size(), cave::test::searchNames().size()) << "the whole list";
            for (const cave::test::TypedSearch& s : cave::test::typedSearches()) {
                // Each typed search starts again from the whole list, so a short text must give
                // back exactly `all`.
                w->findChild<QAbstractButton*>(QStringLiteral("BtnAll"))->click();
                typeQuickSearch(w, QString::fromUtf8(s.typed));
                EXPECT_EQ(found(w), QString::fromUtf8(s.typed).size() < 3 ? all : s.found) << s.typed;
            }
            // The search box is cleared first, so each letter filters on its own.
            typeQuickSearch(w, QString());
            for (const cave::test::LetterSearch& l : cave::test::letterSearches()) {
                // The button names follow AlphabetBar's scheme: "Btn" plus the letter.
                w->findChild<QAbstractButton*>(QStringLiteral("Btn") + QLatin1String(l.letter))->click();
                EXPECT_EQ(found(w), l.found) << l.letter;
            }
        }});
        EXPECT_EQ(open(), QStringLiteral("0"));
        EXPECT_TRUE(takeBoxKeys().isEmpty());
    }
}

TEST(DishSearch, FoldedTextHoldsQuestionMarksForBlanksAndDashes)
{
    // Accents drop, "Œ" becomes "E", "€" becomes "E", and each blank or dash becomes "?".
    EXPECT_EQ(dishpairing::foldDishText(QStringLiteral("Crème brûlée-Œuf €")), QStringLiteral("Creme?brulee?Euf?E"));
    // Once the blanks are left out only "ab" remains, two characters, so no filter is built.
    EXPECT_FALSE(dishpairing::dishSearchFilter(QStringLiteral("  ab  ")).has_value());
}

TEST_F(DishPairingTest, DeleteRemovesTheShownDishWithItsLinksAllOrNothing)
{
    // The trigger makes the engine refuse any delete of a dish row, for the first pass only.
    exec({QStringLiteral("CREATE EXCEPTION E_KEEP 'kept by the test'"),
          QStringLiteral("CREATE TRIGGER T_KEEP FOR L_PLATS BEFORE DELETE AS BEGIN EXCEPTION E_KEEP; END")});
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "the engine refuses the dish's delete" : "deleted");
        if (!refused)
            exec({QStringLiteral("DROP TRIGGER T_KEEP")});
        WindowScript script(
            {[&](QWidget* list) { openDish(list, 800); }, [&](QWidget* edit) { run(edit, "A_Supprimer"); }});
        EXPECT_EQ(open(), QStringLiteral("0"));
        EXPECT_EQ(takeBoxKeys().value(0), QStringLiteral("ConfirmeDeleteReceipe"));
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM L_PLATS WHERE PLAT_IDX = 800")), refused ? 1 : 0);
        // When the dish row is refused, all three links stay as well: the delete is all or
        // nothing.
        EXPECT_EQ(links(800), refused ? 3 : 0);
        EXPECT_EQ(links(801), 2) << "the other dish keeps its links";
    }
}

TEST_F(DishPairingTest, NewDishIsSavedWithItsLinksOrNotAtAll)
{
    // Builds the edit-window step. A_Categ_Ajouter runs twice, which gives the two category rows
    // checked at the end. "Chablis" is picked, but it is added as an appellation only when
    // `withAppellation` is true.
    const auto addDish = [&](const QString& name, bool withAppellation) {
        return WindowStep([=](QWidget* edit) {
            edit->findChild<QLineEdit*>(QStringLiteral("PLAT_NOM"))->setText(name);
            run(edit, "A_Categ_Ajouter");
            run(edit, "A_Categ_Ajouter");
            auto* picker = edit->findChild<QComboBox*>(QStringLiteral("CB_App"));
            picker->setCurrentIndex(picker->findText(QStringLiteral("Chablis"), Qt::MatchStartsWith));
            if (withAppellation)
                run(edit, "A_App_Ajouter");
            run(edit, "A_Valider");
        });
    };
    // The trigger refuses only a dish named "boom", so the other cases insert normally.
    exec({QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused by the test'"),
          QStringLiteral("CREATE TRIGGER T_REFUSE FOR L_PLATS BEFORE INSERT AS BEGIN "
                         "IF (NEW.PLAT_NOM = 'boom') THEN EXCEPTION E_REFUSED; END")});
    const struct {
        const char* name;
        QString dish;
        bool withAppellation;
        QString message;
        int stored;
    } cases[] = {
        {"no appellation", QStringLiteral("Tarte d'Été"), false, QStringLiteral("AllFieldsRequired"), 0},
        {"a name that exists", QStringLiteral("Zebu gateau"), true, QStringLiteral("ReceipeCategoryAlreadyExists"), 1},
        {"the dish row refused: no link is written", QStringLiteral("boom"), true, QStringLiteral("E_REFUSED"), 0},
        {"saved", QStringLiteral("Tarte d'Été"), true, QString(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Links are counted before each case, because earlier saved cases add rows.
        const int linksBefore = scalarInt(QStringLiteral("SELECT COUNT(*) FROM L_ACCORDS"));
        // The list window runs A_Nouveau, then addDish fills and validates the new dish window.
        WindowScript script({[&](QWidget* list) { run(list, "A_Nouveau"); }, addDish(c.dish, c.withAppellation)});
        EXPECT_EQ(open(), QStringLiteral("0"));
        const QString boxes = takeBoxKeys().join(QLatin1Char(' '));
        if (c.message.isEmpty())
            EXPECT_TRUE(boxes.isEmpty()) << boxes.toStdString();
        else
            EXPECT_TRUE(boxes.contains(c.message)) << boxes.toStdString();
        EXPECT_EQ(dishRows(c.dish), c.stored);
        // Exactly one pairing link, the appellation, is written, and only when the case saves
        // without a message.
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM L_ACCORDS")) - linksBefore,
                  c.message.isEmpty() ? 1 : 0);
    }
    // Only the "saved" case stores "Tarte d'Été", so both category rows belong to it. The SQL
    // doubles the apostrophe.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM L_CATEGORIES_PLATS C JOIN L_PLATS P ON "
                                       "P.PLAT_IDX = C.CAP_CODE_PLAT WHERE P.PLAT_NOM = 'Tarte d''Été'")),
              2);
}

} // namespace
