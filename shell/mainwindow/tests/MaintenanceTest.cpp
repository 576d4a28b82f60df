// The maintenance commands of the main window on a real database: their
// questions and messages, the grid reload and its position, the wait window.
#include "MainWindowFixture.h"
#include "MaintenanceCommands.h"

#include "ChartLines.h"
#include "DataGrid.h"
#include "Globals.h"
#include "Settings.h"
#include "TDM_Main.h"
#include "TF_DataPath.h"
#include "TF_Wait.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace cave::shell::test {
namespace {

// Message boxes are answered through the CORKHAVEN_MSGBOX_ANSWER environment variable and read
// back from the recorded boxes file.
class Maintenance : public MainWindowFixture {
  protected:
    void TearDown() override
    {
        // Cleared so that an answer set in one test cannot reach the next.
        qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
        MainWindowFixture::TearDown();
    }
    void answer(const char* text) { qputenv("CORKHAVEN_MSGBOX_ANSWER", text); }
    QString boxKeys() const
    {
        QStringList keys;
        // Each recorded box keeps only its first tab-separated field, so two confirmations
        // followed by a success read
        // "ConfirmCheckDatabaseIntegrity,ConfirmCheckDatabaseIntegrity,CheckDatabaseIntegrityOK".
        for (const QString& box : boxes())
            keys << box.section(QLatin1Char('\t'), 0, 0);
        return keys.join(QLatin1Char(','));
    }
    QString wineKeys()
    {
        // The ordered subquery makes LIST return ascending keys, e.g. "1,7".
        return scalar(QStringLiteral("SELECT LIST(vin_idx) FROM (SELECT vin_idx FROM vins ORDER BY 1)")).toString();
    }
    // The grid is usable again and no wait window is left.
    void expectUnlocked(TF_Main& w)
    {
        EXPECT_FALSE(w.dataModule()->MD_Cave.controlsDisabled());
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<ui::TF_Wait*>(top), nullptr);
    }
};

TEST_F(Maintenance, IntegrityCheckRunsOnlyOnYes)
{
    wine(1, QStringLiteral("Alpha"), 6);
    TF_Main& w = activatedWindow();
    // Wine 7 has no purchase and is added after activation, so only the check can remove it;
    // deleting boxes.txt drops any boxes shown during activation.
    exec({QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau) VALUES (7, 'No purchase')")});
    QFile::remove(dataFolder() + QStringLiteral("boxes.txt"));

    answer("no");
    w.actions().A_CheckDB->trigger();
    // Answering no leaves both wines and shows only the question; yes removes wine 7 and adds the
    // success box.
    EXPECT_EQ(wineKeys(), QStringLiteral("1,7"));
    EXPECT_EQ(boxKeys(), QStringLiteral("ConfirmCheckDatabaseIntegrity"));

    answer("yes");
    w.actions().A_CheckDB->trigger();
    EXPECT_EQ(wineKeys(), QStringLiteral("1"));
    EXPECT_EQ(boxKeys(),
              QStringLiteral("ConfirmCheckDatabaseIntegrity,ConfirmCheckDatabaseIntegrity,CheckDatabaseIntegrityOK"));
}

TEST_F(Maintenance, StockRecalculationStoresReloadsAndKeepsThePosition)
{
    // stored is vin_qte in the database, shown is the grid value. Wine 2 has 6 bought and 2 taken
    // out, so a recalculation stores 4; with FirstStart set the grid is still expected to show 6.
    const struct {
        const char* answer;
        bool firstStart;
        int stored;
        int shown;
    } cases[] = {{"no", false, 6, 6}, {"yes", false, 4, 4}, {"yes", true, 4, 6}};
    wine(1, QStringLiteral("Alpha"), 6);
    wine(2, QStringLiteral("Beta"), 6);
    exec({QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (1, 2, 2)")});
    TF_Main& w = activatedWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.firstStart ? " first start" : ""));
        // Each case restarts from a stock of 6, refreshed in the grid with wine 2 focused.
        exec({QStringLiteral("UPDATE vins SET vin_qte = 6")});
        ASSERT_TRUE(w.RefreshGrid().ok());
        ASSERT_TRUE(w.grid()->locate(2));
        QFile::remove(dataFolder() + QStringLiteral("boxes.txt"));
        settings::IniWriteBool(QStringLiteral("GlobalSettings"), QStringLiteral("FirstStart"), c.firstStart);
        answer(c.answer);

        w.actions().A_Recalc_Stock->trigger();

        EXPECT_EQ(scalar(QStringLiteral("SELECT vin_qte FROM vins WHERE vin_idx = 2")).toInt(), c.stored);
        EXPECT_EQ(w.grid()->focusedKey().toInt(), 2);
        EXPECT_EQ(w.grid()->focusedValue(QStringLiteral("VIN_QTE")).toInt(), c.shown);
        EXPECT_EQ(boxKeys(), QStringLiteral("ConfirmRecalcStock"));
        expectUnlocked(w);
    }
}

TEST_F(Maintenance, AutomaticStarsScoreTheGridRows)
{
    // vin_maj_etoiles is NULL, 'O' and 'N' for wines 1 to 3. When the overwrite question is
    // answered no, only wine 2 keeps its 1 star, while the others take 4 from the chart score of
    // 17 for region 3, type 1, vintage 2005.
    for (const auto& [key, mark] : {std::pair{1, "NULL"}, {2, "'O'"}, {3, "'N'"}}) {
        wine(key, QStringLiteral("Wine"), 6);
        exec({QStringLiteral("UPDATE vins SET vin_code_region = 3, vin_code_type_alcool = 1, vin_millesime = 2005, "
                             "vin_note_etoiles = 1, vin_maj_etoiles = %1 WHERE vin_idx = %2")
                  .arg(QLatin1String(mark))
                  .arg(key)});
    }
    TF_Main& w = activatedWindow();
    // The chart file is written into this folder, so the application folder must point here.
    globals().applicationFolder = dataFolder();
    ASSERT_TRUE(cave::test::writeFile(dataFolder() + QStringLiteral("vintage_code.csv"),
                                      cave::test::chartHeader() + "\n" +
                                          cave::test::chartLine("3", "1", "Bordeaux rouge", {{2005, "17"}})));
    // Focus is put on wine 3 to check that the reload keeps it there with its new score.
    ASSERT_TRUE(w.grid()->locate(3));
    answer("no");

    w.actions().A_Auto_StarsAll->trigger();

    EXPECT_EQ(
        scalar(QStringLiteral("SELECT LIST(s) FROM (SELECT vin_note_etoiles s FROM vins ORDER BY vin_idx)")).toString(),
        QStringLiteral("4,1,4"));
    EXPECT_EQ(w.grid()->focusedKey().toInt(), 3);
    EXPECT_EQ(w.grid()->focusedValue(QStringLiteral("VIN_NOTE_ETOILES")).toInt(), 4);
    EXPECT_EQ(boxKeys(), QStringLiteral("ConfirmOverWriteAllNotation"));
    EXPECT_FALSE(DM_Objet->connected()) << "the connection is left as it was";
    expectUnlocked(w);
}

class SampleRemoval : public Maintenance {
  protected:
    // Sample wines 1 and 12 and the user's wine 13.
    TF_Main& cellarWithSamples()
    {
        for (const int key : {1, 12, 13})
            wine(key, QStringLiteral("Wine %1").arg(key), 6);
        // vin_demo_maxidx = 12 makes keys up to 12 count as samples, so 13 survives.
        exec({QStringLiteral("UPDATE p_param SET vin_demo_maxidx = 12")});
        TF_Main& w = activatedWindow();
        QFile::remove(dataFolder() + QStringLiteral("boxes.txt"));
        answer("yes");
        return w;
    }
};

TEST_F(SampleRemoval, RemovesTheSamplesChecksAndReloads)
{
    TF_Main& w = cellarWithSamples();
    ASSERT_TRUE(w.actions().A_DeleteSamples->isEnabled());

    w.actions().A_DeleteSamples->trigger();

    EXPECT_EQ(wineKeys(), QStringLiteral("13"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT vin_demo_maxidx FROM p_param")).toInt(), 0);
    EXPECT_EQ(w.grid()->recordCount(), 1);
    EXPECT_FALSE(w.actions().A_DeleteSamples->isEnabled());
    // After the removal an integrity check runs and reports success.
    EXPECT_EQ(boxKeys(), QStringLiteral("DeleteSamplesData,CheckDatabaseIntegrityOK"));

    // Run again (the action is disabled, the command is not): nothing left.
    w.maintenance().A_DeleteSamplesExecute();
    // A second run asks again, then reports that no samples are left.
    EXPECT_EQ(boxKeys(), QStringLiteral("DeleteSamplesData,CheckDatabaseIntegrityOK,DeleteSamplesData,NoSamples"));
    EXPECT_EQ(wineKeys(), QStringLiteral("13"));
}

TEST_F(SampleRemoval, FailureIsShownAndChangesNothing)
{
    TF_Main& w = cellarWithSamples();
    // A trigger that refuses deletes from entrees makes the removal fail partway; the checks below
    // expect the wines, vin_demo_maxidx and the action to be exactly as before.
    exec({QStringLiteral("CREATE EXCEPTION E_NO_DELETE 'no delete'"),
          QStringLiteral("CREATE TRIGGER T_NO_DELETE FOR entrees BEFORE DELETE AS BEGIN EXCEPTION E_NO_DELETE; END")});

    w.actions().A_DeleteSamples->trigger();

    EXPECT_EQ(wineKeys(), QStringLiteral("1,12,13"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT vin_demo_maxidx FROM p_param")).toInt(), 12);
    EXPECT_TRUE(w.actions().A_DeleteSamples->isEnabled());
    const QStringList shown = boxes();
    // Two boxes: the confirmation, then the error carrying the exception text.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(1).contains(QLatin1String("no delete"))) << shown.at(1).toStdString();
}

TEST_F(Maintenance, DataFolderDialogOnlyWarns)
{
    TF_Main& w = activatedWindow();
    const QString folder = globals().dataFolder;
    bool seen = false;
    // The dialog is modal, so the checks run from a zero-delay timer inside its event loop; seen
    // proves they ran.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TF_DataPath*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Data folder"));
        EXPECT_TRUE(dialog->MemoWarning->toPlainText().startsWith(QStringLiteral("The data folder cannot be changed")));
        EXPECT_EQ(dialog->EdPath->text(), folder);
        EXPECT_FALSE(dialog->BtnBrowse->isVisible());
        EXPECT_FALSE(dialog->BtnOK->isVisible());
        EXPECT_TRUE(dialog->BtnCancel->isVisible());
        EXPECT_EQ(dialog->BtnCancel->text(), QStringLiteral("Close"));
        // The close button's right edge sits on the dialog's horizontal middle.
        EXPECT_EQ(dialog->BtnCancel->x(), dialog->width() / 2 - dialog->BtnCancel->width());
        dialog->BtnCancel->click();
    });

    w.maintenance().A_SetDatabasePathExecute();

    EXPECT_TRUE(seen);
    // Closing the dialog leaves the data folder unchanged.
    EXPECT_EQ(globals().dataFolder, folder);
}

} // namespace
} // namespace cave::shell::test
