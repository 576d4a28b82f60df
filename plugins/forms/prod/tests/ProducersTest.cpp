// The producers' library through the host's launcher: the pick answer, the
// letter and quick-search filters, saving, and the delete that clears the
// wines' producer in the same transaction.
#include "FullDisk.h"
#include "Globals.h"
#include "PluginFixture.h"
#include "PluginLaunch.h"
#include "ProducerLinks.h"
#include "SearchCases.h"
#include "TestSupport.h"
#include "WindowScript.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>

using namespace cave;
using namespace cave::forms::test;

namespace {

// Each test starts with producers 0, 11, 12 and 13, and with wines 501 and 502 of producer 11. The
// counter row is set to 13, so the next new producer gets key 14, as the save test checks.
class ProducersTest : public PluginFixture {
  protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        // The quote, "%" and "_" in these names let the search tests show that such characters are
        // matched as plain text.
        exec({QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (0, 'Anonymous')"),
              QStringLiteral(
                  "INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM, PRO_CODE_PAYS) VALUES (11, 'Abbaye de Côte d''Or', 1)"),
              QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (12, 'Bodega 100% Sur')"),
              QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (13, 'Achille_Vial')"),
              QStringLiteral(
                  "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CODE_PRODUCTEUR) VALUES (501, 'w1', 11)"),
              QStringLiteral(
                  "INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CODE_PRODUCTEUR) VALUES (502, 'w2', 11)"),
              QStringLiteral("UPDATE OR INSERT INTO P_COMPTEUR (CPT_NOM, CPT_VALEUR) VALUES ('PRODUCTEURS', 13) "
                             "MATCHING (CPT_NOM)")});
    }
    // Runs prod.dll through the host's launcher with the two parameters the plugin reads. The
    // returned text is the plugin's answer: a key in pick mode, empty otherwise.
    QString open(bool pick, int presetKey = 0)
    {
        return plugin::RunFormDll(&m_owner, QStringLiteral("prod.dll"), false,
                                  {QStringLiteral("_DOSELECT=") + (pick ? QStringLiteral("1") : QStringLiteral("0")),
                                   QStringLiteral("_ID=%1").arg(presetKey)});
    }
    // Sorted, so that the checks do not depend on the grid's own row order.
    static QStringList names(QWidget* w)
    {
        QStringList n = grid(w, "DBG_Prod_View").values(QStringLiteral("PRO_NOM"));
        n.sort();
        return n;
    }

    QWidget m_owner;
};

TEST_F(ProducersTest, PickAnswersTheChosenKeyAndNothingOtherwise)
{
    const struct {
        const char* name;
        bool pick;
        bool choose;
        QString answer;
    } cases[] = {{"pick mode, a producer chosen", true, true, QStringLiteral("12")},
                 {"pick mode, closed without a choice", true, false, QString()},
                 {"list mode, select is not offered", false, true, QString()}};
    // Each case opens the list with key 12 preset. Only the case in pick mode that runs A_Select
    // is answered "12".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScript script({[&](QWidget* w) {
            EXPECT_EQ(action(w, "A_Select")->isVisible(), c.pick);
            // The button the user sees is hidden too, not only greyed out.
            QToolButton* select = nullptr;
            // The tool button is found through its default action, so the check covers the widget
            // the user sees, not only the action.
            for (QToolButton* b : w->findChildren<QToolButton*>())
                if (b->defaultAction() == action(w, "A_Select"))
                    select = b;
            ASSERT_NE(select, nullptr);
            EXPECT_EQ(select->isVisibleTo(w), c.pick);
            const GridProbe g = grid(w, "DBG_Prod_View");
            // When the grid is empty, row 0 is read instead of looking up key 12, and the check
            // fails.
            EXPECT_EQ(g.value(g.rows() > 0 ? g.rowOf(QStringLiteral("PRO_IDX"), 12) : 0, QStringLiteral("PRO_NOM")),
                      QStringLiteral("Bodega 100% Sur"))
                << "the preset key is focused";
            if (c.choose)
                run(w, "A_Select");
        }});
        EXPECT_EQ(open(c.pick, 12), c.answer);
    }
}

TEST_F(ProducersTest, LettersAndQuickSearchFilterThroughBoundValues)
{
    WindowScript script({[&](QWidget* w) {
        const QStringList all{QStringLiteral("Abbaye de Côte d'Or"), QStringLiteral("Achille_Vial"),
                              QStringLiteral("Bodega 100% Sur")};
        // "Anonymous" has key 0 and is missing from every list, even with no filter.
        EXPECT_EQ(names(w), all) << "key 0 never shows";
        w->findChild<QAbstractButton*>(QStringLiteral("BtnA"))->click();
        // BtnA keeps the two names that begin with A and drops Bodega.
        EXPECT_EQ(names(w), (QStringList{QStringLiteral("Abbaye de Côte d'Or"), QStringLiteral("Achille_Vial")}));
        typeQuickSearch(w, QStringLiteral("d'or"));
        EXPECT_EQ(names(w), QStringList{QStringLiteral("Abbaye de Côte d'Or")}) << "a quote is a plain character";
        typeQuickSearch(w, QStringLiteral("100%"));
        EXPECT_EQ(names(w), QStringList{QStringLiteral("Bodega 100% Sur")});
        // "e_v" matches "Achille_Vial" literally, while "e v" matches nothing. So "_" is not a
        // one-character wildcard, and "ab%or" shows the same for "%".
        typeQuickSearch(w, QStringLiteral("e_v"));
        EXPECT_EQ(names(w), QStringList{QStringLiteral("Achille_Vial")});
        typeQuickSearch(w, QStringLiteral("e v"));
        EXPECT_TRUE(names(w).isEmpty()) << "a typed _ is no wildcard";
        typeQuickSearch(w, QStringLiteral("ab%or"));
        EXPECT_TRUE(names(w).isEmpty()) << "a typed % is no wildcard";
        // An empty quick search falls back to letter A, which gives 2 rows, not the full 3.
        typeQuickSearch(w, QString());
        EXPECT_EQ(names(w).size(), 2) << "clearing the box brings back the letter";
        w->findChild<QAbstractButton*>(QStringLiteral("BtnAll"))->click();
        EXPECT_EQ(names(w), all);
    }});
    EXPECT_EQ(open(false), QString());
    // No message box key was recorded while the list was in use.
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

TEST_F(ProducersTest, SearchesIgnoreCaseAndAccentsOnBothSides)
{
    exec({QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (21, 'Château Margaux')"),
          QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (22, 'CHÂTEAU LATOUR')"),
          QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (23, 'Chateau Simple')"),
          QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (24, 'Coteaux du Layon')"),
          QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (25, 'Écluse')")});
    // Case and accents are ignored on both sides: "CHATEAU" finds "Château", and "teau" also finds
    // "Coteaux".
    const QStringList castles{QStringLiteral("CHÂTEAU LATOUR"), QStringLiteral("Chateau Simple"),
                              QStringLiteral("Château Margaux")};
    const struct {
        const char* typed;
        QStringList found; // sorted
    } searches[] = {
        {"Château", castles},
        {"château", castles},
        {"CHATEAU", castles},
        {"chateau", castles},
        {"teau", castles + QStringList{QStringLiteral("Coteaux du Layon")}},
        {"côte", {QStringLiteral("Abbaye de Côte d'Or"), QStringLiteral("Coteaux du Layon")}},
        {"ECLUSE", {QStringLiteral("Écluse")}},
    };
    WindowScript script({[&](QWidget* w) {
        for (const auto& c : searches) {
            typeQuickSearch(w, QString::fromUtf8(c.typed));
            QStringList expected = c.found;
            expected.sort();
            EXPECT_EQ(names(w), expected) << c.typed;
        }
        typeQuickSearch(w, QString());
        // BtnE lists only "Écluse": no other name begins with E, and the accented capital counts
        // as E.
        w->findChild<QAbstractButton*>(QStringLiteral("BtnE"))->click();
        EXPECT_EQ(names(w), QStringList{QStringLiteral("Écluse")}) << "the letter E finds É";
    }});
    EXPECT_EQ(open(false), QString());
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

// The shared table of typed texts and stored names, one of them stored as
// Windows-1252 bytes: every row is found, in English and in French.
TEST_F(ProducersTest, SearchesAndLettersFindTheSharedTableInBothLanguages)
{
    // Adds every shared name under its own key. storedLiteral gives the SQL literal, including the
    // one name stored as Windows-1252 bytes.
    for (const cave::test::StoredName& n : cave::test::searchNames())
        exec({QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (%1, %2)")
                  .arg(n.key)
                  .arg(cave::test::storedLiteral(n))});
    const auto found = [](QWidget* w) {
        return cave::test::tableKeys(grid(w, "DBG_Prod_View").values(QStringLiteral("PRO_IDX")));
    };
    // Each language gets its own WindowScript and its own run of the plugin. Every typed search
    // and every letter must give the same keys in both.
    for (const char* language : {"EN", "FR"}) {
        SCOPED_TRACE(language);
        useLanguage(QLatin1String(language));
        WindowScript script({[&](QWidget* w) {
            EXPECT_EQ(found(w).size(), cave::test::searchNames().size()) << "the whole list";
            for (const cave::test::TypedSearch& s : cave::test::typedSearches()) {
                typeQuickSearch(w, QString::fromUtf8(s.typed));
                EXPECT_EQ(found(w), s.found) << s.typed;
            }
            typeQuickSearch(w, QString());
            for (const cave::test::LetterSearch& l : cave::test::letterSearches()) {
                w->findChild<QAbstractButton*>(QStringLiteral("Btn") + QLatin1String(l.letter))->click();
                EXPECT_EQ(found(w), l.found) << l.letter;
            }
        }});
        EXPECT_EQ(open(false), QString());
        EXPECT_TRUE(takeBoxKeys().isEmpty());
    }
}

TEST_F(ProducersTest, NewProducerIsSavedAndJoinsTheListAFailedSaveStaysInEdit)
{
    // The trigger raises E_REFUSED for a producer named "boom", so the first save fails inside the
    // engine.
    exec({QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused by the test'"),
          QStringLiteral("CREATE TRIGGER T_REFUSE FOR PRODUCTEURS BEFORE INSERT AS BEGIN "
                         "IF (NEW.PRO_NOM = 'boom') THEN EXCEPTION E_REFUSED; END")});
    WindowScript script(
        {[&](QWidget* list) { run(list, "A_Nouveau"); },
         [&](QWidget* record) {
             EXPECT_TRUE(action(record, "A_Valider")->isVisible()) << "a new producer is in edit";
             record->findChild<QLineEdit*>(QStringLiteral("PRO_NOM"))->setText(QStringLiteral("boom"));
             run(record, "A_Valider");
             // The engine's error reaches the user through a message box whose recorded key names
             // the exception.
             EXPECT_TRUE(takeBoxKeys().join(QLatin1Char(' ')).contains(QLatin1String("E_REFUSED")));
             EXPECT_TRUE(action(record, "A_Valider")->isVisible()) << "still in edit";
             // close() during an edit is refused, so the record window stays visible.
             record->close();
             EXPECT_TRUE(record->isVisible()) << "no close while editing";
             record->findChild<QLineEdit*>(QStringLiteral("PRO_NOM"))->setText(QStringLiteral("Clos d'Été"));
             run(record, "A_Valider");
             EXPECT_FALSE(action(record, "A_Valider")->isVisible());
             // The key comes from the counter row, set to 13 in SetUp: 13 + 1 = 14.
             EXPECT_EQ(record->findChild<QLineEdit*>(QStringLiteral("PRO_IDX"))->text(), QStringLiteral("14"));
         }});
    EXPECT_EQ(open(false), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT PRO_NOM FROM PRODUCTEURS WHERE PRO_IDX = 14")).toString(),
              QStringLiteral("Clos d'Été"));
    // The refused insert left no "boom" row behind.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM PRODUCTEURS WHERE PRO_NOM = 'boom'")), 0);
}

TEST_F(ProducersTest, DeleteAsksTwiceAndClearsTheWinesInTheSameTransaction)
{
    const struct {
        const char* name;
        bool refuseDelete;
        int winesLeftWithProducer;
        int producersLeft;
    } cases[] = {{"the engine refuses the delete: the wines keep their producer", true, 2, 1},
                 {"deleted: the wines have no producer", false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case creates T_KEEP and the second drops it, so the cases must run in this
        // order.
        if (c.refuseDelete)
            exec({QStringLiteral("CREATE EXCEPTION E_KEEP 'kept by the test'"),
                  QStringLiteral("CREATE TRIGGER T_KEEP FOR PRODUCTEURS BEFORE DELETE AS BEGIN "
                                 "IF (OLD.PRO_IDX = 11) THEN EXCEPTION E_KEEP; END")});
        else
            exec({QStringLiteral("DROP TRIGGER T_KEEP")});
        int rowsAfter = -1;
        WindowScript script({[&](QWidget* list) {
                                 const GridProbe g = grid(list, "DBG_Prod_View");
                                 // Selects producer 11, which two wines use, so that the second
                                 // question is asked.
                                 g.select(g.rowOf(QStringLiteral("PRO_IDX"), 11));
                                 run(list, "A_Ouvrir");
                                 // Read once A_Ouvrir returns. The list then holds 12 and 13, plus
                                 // 11 when it survived, and never key 0: 2 + producersLeft.
                                 rowsAfter = g.rows();
                             },
                             [&](QWidget* record) { run(record, "A_Supprimer"); }});
        EXPECT_EQ(open(false), QString());
        const QStringList keys = takeBoxKeys();
        // Both confirmations are asked, in this order: first the delete itself, then the warning
        // that wines use the producer.
        ASSERT_GE(keys.size(), 2);
        EXPECT_EQ(keys[0], QStringLiteral("ConfirmDeleteProd"));
        EXPECT_EQ(keys[1], QStringLiteral("ConfirmDeleteProdIsAlreadyUseInWineForm"));
        // When the delete is refused, both wines still point at 11. So clearing the wines'
        // producer was undone with the failed delete, as in one transaction.
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM VINS WHERE VIN_CODE_PRODUCTEUR = 11")),
                  c.winesLeftWithProducer);
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM PRODUCTEURS WHERE PRO_IDX = 11")), c.producersLeft);
        EXPECT_EQ(rowsAfter, 2 + c.producersLeft);
    }
}

TEST_F(ProducersTest, AnswerNoToTheSecondQuestionKeepsEverything)
{
    // With the answer set to no, only the first question is shown, and nothing is changed.
    answer("no");
    WindowScript script({[&](QWidget* list) {
                             const GridProbe g = grid(list, "DBG_Prod_View");
                             g.select(g.rowOf(QStringLiteral("PRO_IDX"), 11));
                             run(list, "A_Ouvrir");
                         },
                         [&](QWidget* record) { run(record, "A_Supprimer"); }});
    EXPECT_EQ(open(false), QString());
    EXPECT_EQ(takeBoxKeys(), QStringList{QStringLiteral("ConfirmDeleteProd")});
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM VINS WHERE VIN_CODE_PRODUCTEUR = 11")), 2);
}

// The plug-ins that keep their grid layout in the data folder write it when
// their window closes: on a full disk the old layout stays and the user is told.
TEST_F(ProducersTest, GridLayoutsOfThePluginsOnAFullDiskKeepTheOldFileAndSaySo)
{
    // A 16384-byte disk in a temp folder. The test is skipped when it cannot be mounted.
    cave::test::FullDisk disk(cave::test::makeTempFolder(QStringLiteral("plugindisk")), 16384);
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    // The database is copied onto the small disk, and the data folder points there, so the layout
    // files are written on it.
    ASSERT_TRUE(cave::test::copyFile(databasePath(), disk.path() + QStringLiteral("cave.dat")));
    globals().dataFolder = disk.path();
    const struct {
        const char* library;
        const char* layout;
    } cases[] = {{"prod.dll", "gridprod.ini"}, {"dishpairing.dll", "gridaccord.ini"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        // Space is freed before the old layout is written. fill() only runs inside the window, so
        // the layout written at close fails.
        disk.release();
        const QString layout = disk.path() + QLatin1String(c.layout);
        ASSERT_TRUE(cave::test::writeFile(layout, "old layout"));
        // Clears keys left over from the earlier case or the setup.
        takeBoxKeys();
        WindowScript script({[&](QWidget* w) {
            disk.fill();
            w->close();
        }});
        plugin::RunFormDll(&m_owner, QLatin1String(c.library));
        // The lambda ran, so the window did open and was closed by the script.
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(cave::test::readFile(layout), QByteArray("old layout"));
        // Exactly one message box key, and the file still holds its old bytes.
        EXPECT_EQ(takeBoxKeys(), QStringList{QStringLiteral("FileNotWritten")});
    }
    disk.release();
}

TEST(ProducerLinks, WebAddressesOnlyOverHttpAndHttps)
{
    const struct {
        const char* stored;
        const char* opened; // nullptr: refused
    } cases[] = {{"www.laroque.example", "http://www.laroque.example"},
                 {"  https://x.example/a b ", "https://x.example/a%20b"},
                 {"HTTP://X.example", "http://x.example"},
                 {"x.example:8080/cave", "http://x.example:8080/cave"},
                 {"javascript:alert(1)", nullptr},
                 {"file:///etc/passwd", nullptr},
                 {"ftp://x.example", nullptr},
                 {"mailto:a@b.example", nullptr},
                 {"", nullptr},
                 {"http://", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::optional<QUrl> url = prod::webAddress(QLatin1String(c.stored));
        ASSERT_EQ(url.has_value(), c.opened != nullptr);
        if (url) {
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), QLatin1String(c.opened));
        }
    }
}

// "?attach=" is encoded as "%3F" and stays in the path, so the stored text cannot add mail
// parameters.
TEST(ProducerLinks, MailAddressesAreEncoded)
{
    const struct {
        const char* stored;
        const char* opened;
    } cases[] = {{"contact@x.example", "mailto:contact@x.example"},
                 {" mailto:a@x.example ", "mailto:a@x.example"},
                 {"a@x.example?attach=/etc/passwd", "mailto:a@x.example%3Fattach=/etc/passwd"},
                 {"a b@x.example", "mailto:a%20b@x.example"},
                 {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::optional<QUrl> url = prod::mailAddress(QLatin1String(c.stored));
        ASSERT_EQ(url.has_value(), c.opened != nullptr);
        if (url) {
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), QLatin1String(c.opened));
        }
    }
}

} // namespace
