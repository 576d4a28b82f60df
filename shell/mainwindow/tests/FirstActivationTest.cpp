// The first activation on a real database: integrity check, grid load and
// the state of the actions that depend on the database.
#include "GridFilters.h"
#include "MainWindowFixture.h"

#include "DataGrid.h"
#include "Globals.h"
#include "GridView.h"
#include "ModalDriver.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QAction>

namespace cave::shell::test {
namespace {

using FirstActivation = MainWindowFixture;

// Wine 7 has an exit but no purchase, and purchase 1900 and exit 901 name wines 99 and 98, which
// do not exist. Activation must remove all of these, keep wines 1 and 2, and rebuild the emptied
// counters from the highest keys ever used.
TEST_F(FirstActivation, UpgradesCleansRebuildsCountersThenLoadsTheGrid)
{
    // Reads the version the freshly built test database carries, so the check after activation
    // compares against it rather than a fixed text.
    const QString modelVersion = scalar(QStringLiteral("SELECT dbversion FROM p_param")).toString();
    wine(1, QStringLiteral("Alpha"), 6);
    wine(2, QStringLiteral("Beta"), 0);
    // Wine 7 has an exit but no purchase; purchase 900 and exit 901 belong to no wine.
    exec({QStringLiteral("UPDATE p_param SET dbversion = '0.9'"),
          QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau) VALUES (7, 'Orphan')"),
          QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (50, 7, 1)"),
          QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (1900, 99, 1)"),
          QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (901, 98, 1)"),
          QStringLiteral("DELETE FROM p_compteur")});
    // The file's identity before activation; the check after it must see a different identity, so
    // the upgrade has to produce a new file rather than rewrite the open one.
    const quint64 file = cave::test::fileIdentity(globals().databasePath());

    // Activation does all the integrity work checked below; each expectation reads the state it
    // left.
    TF_Main& w = activatedWindow();

    EXPECT_EQ(scalar(QStringLiteral("SELECT dbversion FROM p_param")).toString(), modelVersion);
    EXPECT_NE(cave::test::fileIdentity(globals().databasePath()), file) << "a connection was open: upgraded in place";
    // The ordered sub-select makes LIST give "1,2". Wine 7, with its exit only, is gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(vin_idx) FROM (SELECT vin_idx FROM vins ORDER BY 1)")).toString(),
              QStringLiteral("1,2"));
    // No exit remains: exit 50 went with wine 7, and exit 901 pointed at wine 98, which never
    // existed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sorties")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM entrees WHERE ent_code_vin = 99")).toInt(), 0);
    // Counters cover every key that existed, also those of removed rows.
    EXPECT_GE(scalar(QStringLiteral("SELECT cpt_valeur FROM p_compteur WHERE cpt_nom = 'CAVE'")).toInt(), 7);
    // The counters are at least the highest key once used, 1900 and 901, even though those rows
    // were removed, so new keys cannot reuse them.
    EXPECT_GE(scalar(QStringLiteral("SELECT cpt_valeur FROM p_compteur WHERE cpt_nom = 'ENTREES'")).toInt(), 1900);
    EXPECT_GE(scalar(QStringLiteral("SELECT cpt_valeur FROM p_compteur WHERE cpt_nom = 'SORTIES'")).toInt(), 901);

    // Only the two surviving wines reach the grid.
    EXPECT_EQ(w.grid()->recordCount(), 2);
    EXPECT_TRUE(w.state().activated);
    EXPECT_FALSE(w.actions().A_DeleteSamples->isEnabled()) << "no sample wines";
    // Activation on this database shows no box at all; any box text is printed to explain a
    // failure.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
}

// Activation reads the settings and custom captions, so both are written before the window is
// activated.
TEST_F(FirstActivation, AppliesCustomCaptionsAndWineryStyle)
{
    wine(1, QStringLiteral("Alpha"), 6);
    exec({QStringLiteral("UPDATE champs_perso SET cp_nom1 = 'Cellar row', cp_nom4 = 'Gift from'")});
    settings::IniWriteBool(QStringLiteral("Grids"), QStringLiteral("WineryNameStyleBold"), true);

    TF_Main& w = activatedWindow();

    // The cp_nom1 and cp_nom4 texts become the captions of the VIN_PERSO1 and VIN_PERSO4 columns.
    EXPECT_EQ(w.grid()->column(QStringLiteral("VIN_PERSO1")).caption, QStringLiteral("Cellar row"));
    EXPECT_EQ(w.grid()->column(QStringLiteral("VIN_PERSO4")).caption, QStringLiteral("Gift from"));
    EXPECT_TRUE(w.grid()->column(QStringLiteral("VIN_DOMAINE_CHATEAU")).bold);
    EXPECT_FALSE(w.grid()->view()->expandsOnDoubleClick());
}

// Wine 8 is an orphan like wine 7 of the first test, but it is inserted after the first
// activation.
TEST_F(FirstActivation, RunsOnlyOnce)
{
    wine(1, QStringLiteral("Alpha"), 6);
    TF_Main& w = activatedWindow();
    exec({QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau) VALUES (8, 'Later orphan')")});

    // A second activation, as the window would get when it regains focus.
    w.FormActivate();

    // Wine 8 is still there, so the integrity clean-up did not run again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vins WHERE vin_idx = 8")).toInt(), 1);
    EXPECT_EQ(w.grid()->recordCount(), 1);
}

TEST_F(FirstActivation, SampleRemovalIsOfferedWhileSamplesRemain)
{
    wine(1, QStringLiteral("Sample"), 6);
    // With vin_demo_maxidx at 1 and wine 1 present, the delete-samples action is enabled. The
    // first test left this parameter as set up and saw the action disabled.
    exec({QStringLiteral("UPDATE p_param SET vin_demo_maxidx = 1")});

    EXPECT_TRUE(activatedWindow().actions().A_DeleteSamples->isEnabled());
}

TEST_F(FirstActivation, ExplainsAMissingSavedGrid)
{
    settings::IniWriteBool(QStringLiteral("Grids"), QStringLiteral("UseSavedGrid"), true);
    settings::IniWriteString(QStringLiteral("Grids"), QStringLiteral("LastGridName"),
                             dataFolder() + QStringLiteral("gone.grd"));

    activatedWindow();

    // Exactly one box, and it names the missing layout file.
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("gone.grd"))) << boxes().first().toStdString();
}

TEST_F(FirstActivation, FirstStartInEnglishTurnsItselfOffWithoutTheWelcome)
{
    settings::SetFirstStart(true);

    activatedWindow();

    EXPECT_FALSE(settings::GetFirstStart());
    // Activation stores LastUpdate as today's date serial plus 30.
    EXPECT_EQ(settings::IniReadInteger(QStringLiteral("GlobalSettings"), QStringLiteral("LastUpdate"), 0),
              settings::todayDateSerial() + 30);
    EXPECT_TRUE(boxes().isEmpty()) << "no plug-in was started";
}

TEST_F(FirstActivation, OpensTheSummaryAfterwardsWhenAsked)
{
    settings::SetDisplayStatsAtStartup(true);
    QString opened;
    cave::test::ModalDriver driver([&](QWidget* summary) {
        // A copy of its own: the name's text lives in the library, unloaded afterwards.
        const QString name = summary->objectName();
        opened = QString(name.constData(), name.size());
        summary->close();
    });

    activatedWindow();

    // The modal driver recorded the name of the form it closed; it must be F_Recap.
    EXPECT_EQ(opened, QStringLiteral("F_Recap")) << "the summary library of the program folder";
}

// The normal grid hides wines whose only purchase is still to come.
TEST_F(FirstActivation, PreOrderedWinesAppearOnlyWithTheirFilter)
{
    wine(1, QStringLiteral("Delivered"), 6);
    // Wine 2's only purchase is dated tomorrow.
    wine(2, QStringLiteral("Tomorrow"), 6, QDate::currentDate().addDays(1));
    // An undated purchase counts as delivered, so wine 3 shows in the normal grid.
    wine(3, QStringLiteral("Undated"), 6, QDate());
    TF_Main& w = activatedWindow();
    // Wines 1 and 3 pass; wine 2 waits for its purchase date.
    EXPECT_EQ(w.grid()->filteredKeys(), (QVariantList{1, 3}));

    w.actions().A_PreOrderList->setChecked(true);
    // Checking the action alone does not reload the grid; the filters' executor rebuilds the
    // condition from the actions.
    w.filters().A_PreOrderListExecute();

    // The pre-order filter shows only the wine whose purchase is still to come.
    EXPECT_EQ(w.grid()->filteredKeys(), (QVariantList{2}));
}

} // namespace
} // namespace cave::shell::test
