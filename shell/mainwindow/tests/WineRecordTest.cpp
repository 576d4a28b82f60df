// The wine record opened from the main window through a real plug-in module:
// the key it gets, the navigation messages it sends while open, and what the
// window does with its answer.
#include "MainWindowFixture.h"
#include "PluginCommands.h"
#include "RecorderProgram.h"

#include "CaveMessages.h"
#include "DataGrid.h"
#include "GridHeader.h"
#include "GridRoles.h"
#include "GridView.h"
#include "LocalServer.h"
#include "Settings.h"
#include "TestPluginProtocol.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace cave::shell::test {
namespace {

class WineRecord : public MainWindowFixture, protected RecorderProgram {
  protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        for (int key = 1; key <= 3; ++key)
            wine(key, QStringLiteral("Wine %1").arg(key), key == 3 ? 0 : 2);
        // A program folder of its own: the language file and the recorder as the wine record.
        setUpRecorder();
        install(QStringLiteral("winesheet.so"));
        sending("");
    }
    void TearDown() override
    {
        tearDownRecorder();
        MainWindowFixture::TearDown();
    }

    static void answer(const char* text) { setenv(testplugin::kAnswerVariable, text, 1); }
    static void sending(const char* messages) { setenv(testplugin::kSendVariable, messages, 1); }

    QByteArray received() const { return cave::test::readFile(m_record + QStringLiteral("block.bin")); }
    // Every value of a fact the recorder wrote during the last call, in order.
    QStringList facts(const char* name) const
    {
        QStringList values;
        for (const QByteArray& line : cave::test::readFile(m_record + QStringLiteral("facts.txt")).split('\n')) {
            if (line.startsWith(QByteArray(name) + '='))
                values << QString::fromUtf8(line.mid(int(qstrlen(name)) + 1));
        }
        return values;
    }
    QVariant focused() { return m_window->grid()->focusedKey(); }
};

TEST_F(WineRecord, NavigationMessagesMoveTheGridAndTheOpenRecordTogether)
{
    TF_Main& w = activatedWindow();
    w.grid()->first();

    sending("Cave_message_Next_Rec,Cave_message_Last_Rec,Cave_message_Next_Rec,Cave_message_Previous_Rec,"
            "Cave_message_First_Rec,Cave_message_Previous_Rec");
    w.actions().A_OpenWine->trigger();

    EXPECT_TRUE(received().endsWith("_MODEOUVERTURE=0\r\n_CLE=1\r\n")) << received().toStdString();
    // Next at the last row and previous at the first row neither move nor reach the record.
    EXPECT_EQ(facts("goto"),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(focused(), QVariant(1));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WineRecord, AnswerRefreshesAndFocusesTheWineOrLeavesTheGridAlone)
{
    TF_Main& w = activatedWindow();
    w.grid()->first();

    // Closed without an answer: nothing reloads, the position stays.
    exec({QStringLiteral("UPDATE vins SET vin_domaine_chateau = 'Renamed' WHERE vin_idx = 2")});
    w.actions().A_OpenWine->trigger();
    EXPECT_EQ(focused(), QVariant(1));
    w.grid()->locate(2);
    EXPECT_EQ(w.grid()->focusedValue(QStringLiteral("VIN_DOMAINE_CHATEAU")).toString(), QStringLiteral("Wine 2"));

    // A new wine written by the record is focused after a reload.
    wine(4, QStringLiteral("New wine"), 6);
    answer("4");
    w.actions().A_Nouveau->trigger();
    EXPECT_TRUE(received().endsWith("_MODEOUVERTURE=1\r\n")) << received().toStdString();
    EXPECT_EQ(w.grid()->recordCount(), 4);
    EXPECT_EQ(focused(), QVariant(4));
}

TEST_F(WineRecord, EnterOnAWineOpensItAsADoubleClickDoes)
{
    TF_Main& w = activatedWindow();
    ASSERT_TRUE(w.grid()->locate(2));
    QTest::keyClick(w.grid()->view(), Qt::Key_Return);
    EXPECT_TRUE(received().endsWith("_MODEOUVERTURE=0\r\n_CLE=2\r\n")) << received().toStdString();

    // On a group caption Enter opens nothing.
    QFile::remove(m_record + QStringLiteral("block.bin"));
    w.actions().A_Group_Country->trigger();
    w.grid()->view()->setCurrentIndex(w.grid()->view()->model()->index(0, 0));
    QTest::keyClick(w.grid()->view(), Qt::Key_Enter);
    EXPECT_TRUE(received().isEmpty()) << received().toStdString();
}

TEST_F(WineRecord, EnterInTheFilterRowFiltersAndOpensNoWine)
{
    TF_Main& w = activatedWindow();
    ASSERT_TRUE(w.grid()->locate(2));
    auto* header = qobject_cast<ui::GridHeader*>(w.grid()->view()->header());
    ASSERT_NE(header, nullptr);
    QLineEdit* cell = nullptr;
    for (int logical = 0; logical < header->count() && !cell; ++logical) {
        if (header->model()->headerData(logical, Qt::Horizontal, ui::ColumnIdRole) ==
            QStringLiteral("VIN_DOMAINE_CHATEAU"))
            cell = header->filterEditor(logical);
    }
    ASSERT_NE(cell, nullptr);
    w.show();
    QApplication::setActiveWindow(&w);
    cell->setFocus();
    QTest::keyClicks(cell, QStringLiteral("wine"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(cell, key);
        EXPECT_TRUE(received().isEmpty()) << received().toStdString();
    }
    EXPECT_EQ(w.grid()->recordCount(), 3);
    QTest::keyClicks(cell, QStringLiteral(" 2"));
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(w.grid()->recordCount(), 1) << "the filter follows the typed text";
    EXPECT_TRUE(received().isEmpty()) << received().toStdString();
    EXPECT_EQ(cell->text(), QStringLiteral("wine 2"));
    w.hide();
}

TEST_F(WineRecord, DrinkingNeedsStock)
{
    TF_Main& w = activatedWindow();
    w.grid()->last(); // wine 3 has no bottle left
    w.commands().A_ConsommerExecute();
    EXPECT_TRUE(received().isEmpty());

    w.grid()->first();
    w.commands().A_ConsommerExecute();
    EXPECT_TRUE(received().endsWith("_MODEOUVERTURE=2\r\n_CLE=1\r\n")) << received().toStdString();
}

// The first row is focused on load; the focused wine stays focused across a
// reload while it is shown; commands that need a wine do nothing without one.
TEST_F(WineRecord, FocusFollowsTheWineAcrossReloadsAndCommandsNeedAFocusedWine)
{
    TF_Main& w = activatedWindow();
    EXPECT_EQ(focused(), QVariant(1)) << "the first row after the first load";
    w.grid()->locate(2);
    ASSERT_TRUE(bool(w.RefreshGrid()));
    EXPECT_EQ(focused(), QVariant(2));
    w.grid()->locate(3);
    ASSERT_FALSE(w.actions().A_HideStockEmpty->isChecked());
    w.actions().A_HideStockEmpty->trigger(); // wine 3 has no bottle left
    ASSERT_EQ(w.grid()->recordCount(), 2);
    EXPECT_EQ(focused(), QVariant(1)) << "the focused wine left the grid";

    win::sendCaveMessage(&w, win::CaveMessage::Sys, 5); // no wine suits dish 5: no row to focus
    ASSERT_EQ(w.grid()->recordCount(), 0);
    for (QAction* needsAWine : {w.actions().A_OpenWine, w.actions().A_Consommer})
        needsAWine->trigger();
    EXPECT_TRUE(received().isEmpty()) << received().toStdString();
    w.actions().A_Nouveau->trigger();
    EXPECT_TRUE(received().endsWith("_MODEOUVERTURE=1\r\n")) << "a new wine needs none";
}

// The dish-pairing window asks for the wine list through a registered message.
TEST_F(WineRecord, PrintAccordPrintsTheWineListOnlyWhenTheGridHasRows)
{
    ASSERT_NO_FATAL_FAILURE(install(QStringLiteral("Reports/rep_catalogue.so")));
    TF_Main& w = activatedWindow();
    const QString report = m_record + QStringLiteral("report.bin");

    win::sendCaveMessage(&w, win::CaveMessage::Sys, 5); // no wine suits dish 5
    ASSERT_EQ(w.grid()->recordCount(), 0);
    win::sendCaveMessage(&w, win::CaveMessage::PrintAccord);
    EXPECT_FALSE(QFile::exists(report));

    ASSERT_TRUE(bool(w.RefreshGrid()));
    win::sendCaveMessage(&w, win::CaveMessage::PrintAccord);
    EXPECT_TRUE(cave::test::readFile(report).startsWith("_DATABASE=")) << "the catalogue report ran";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
}

// New wine, a wine imported from the knowledge base, Cancel: what the import
// wrote (the wine, its varieties, a new producer) goes again, the record
// closes, and doing it twice leaves no copy either.
TEST_F(WineRecord, AnImportedNewWineCancelledLeavesNoRowBehind)
{
    ASSERT_TRUE(QFile::remove(m_app + QStringLiteral("winesheet.so")));
    ASSERT_TRUE(
        QFile::copy(cave::test::appFolder() + QStringLiteral("winesheet.so"), m_app + QStringLiteral("winesheet.so")));
    cave::test::LocalServer web(QStringLiteral("http_server.py"));
    ASSERT_TRUE(web.started());
    settings::IniWriteString(QStringLiteral("KnowledgeBase"), QStringLiteral("WebAddress"),
                             QStringLiteral("http://127.0.0.1:%1/").arg(web.port()));
    settings::SetShowInternetLookupAssistant(true); // New opens the online search
    // A producer of the cellar's own, named by a wine: never taken back.
    exec({QStringLiteral("INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM) VALUES (50, 'Cellar Producer')"),
          QStringLiteral("UPDATE VINS SET VIN_CODE_PRODUCTEUR = 50 WHERE VIN_IDX = 1")});
    // Counted and summed, not listed: a list is a BLOB, which keeps the file open.
    const auto stored = [&] {
        return scalar(QStringLiteral("SELECT (SELECT COUNT(*) || ':' || SUM(VIN_IDX) FROM VINS) || ' / ' || "
                                     "(SELECT COUNT(*) || ':' || SUM(PRO_IDX) FROM PRODUCTEURS) || ' / ' || "
                                     "(SELECT COUNT(*) FROM VINS_CEPAGES) FROM RDB$DATABASE"))
            .toString();
    };
    const QString before = stored();
    TF_Main& w = activatedWindow();
    const int rowsBefore = w.grid()->recordCount();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        bool searched = false;
        QString imported;
        bool closed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window || !window->isVisible())
                return;
            if (!searched && window->objectName() == QLatin1String("F_web_GetWineList")) {
                searched = true;
                QTimer::singleShot(0, window, [window] {
                    window->findChild<QLineEdit*>(QStringLiteral("EdSearch"))->setText(QStringLiteral("Source"));
                    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("BtnFind")), Qt::LeftButton);
                    window->findChild<QTableView*>(QStringLiteral("GridWines"))->selectRow(0);
                    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::LeftButton);
                });
            } else if (searched && window->objectName() == QLatin1String("TF_Vin")) {
                poll.stop();
                QTimer::singleShot(0, window, [&, window] {
                    imported = window->findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"))->currentText();
                    for (QAction* a : window->actions())
                        if (a->objectName() == QLatin1String("A_Annuler"))
                            a->trigger();
                    closed = !window->isVisible();
                    if (!closed)
                        window->close(); // then Close, as the user would
                });
            }
        });
        poll.start(5);
        w.actions().A_Nouveau->trigger();
        EXPECT_EQ(imported, QStringLiteral("Domaine de la Source")) << "the chosen wine was imported";
        EXPECT_TRUE(closed) << "Cancel closes the record as for any new wine";
        EXPECT_EQ(stored(), before) << "no wine, producer or variety is left";
        EXPECT_EQ(w.grid()->recordCount(), rowsBefore);
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace cave::shell::test

namespace cave::shell::test {
namespace {

// The real wine record: its navigation buttons move the grid, and the grid
// shows each wine in the open record.
TEST_F(WineRecord, RealRecordAndGridMoveTogether)
{
    ASSERT_TRUE(QFile::remove(m_app + QStringLiteral("winesheet.so")));
    ASSERT_TRUE(
        QFile::copy(cave::test::appFolder() + QStringLiteral("winesheet.so"), m_app + QStringLiteral("winesheet.so")));
    TF_Main& w = activatedWindow();
    w.grid()->first();
    QStringList shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* sheet = QApplication::activeModalWidget();
        if (!sheet || sheet->objectName() != QLatin1String("TF_Vin") || !sheet->isVisible())
            return;
        poll.stop();
        const auto name = [sheet] {
            return sheet->findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"))->currentText();
        };
        const auto press = [sheet](const char* action) {
            for (QAction* a : sheet->actions())
                if (a->objectName() == QLatin1String(action))
                    a->trigger();
        };
        QTimer::singleShot(0, sheet, [&, sheet, name, press] {
            shown << name();
            for (const char* action : {"A_NextRec", "A_LastRec", "A_NextRec", "A_FirstRec"}) {
                press(action);
                shown << name();
            }
            sheet->close();
        });
    });
    poll.start(5);
    w.actions().A_OpenWine->trigger();

    EXPECT_EQ(shown, (QStringList{QStringLiteral("Wine 1"), QStringLiteral("Wine 2"), QStringLiteral("Wine 3"),
                                  QStringLiteral("Wine 3"), QStringLiteral("Wine 1")}));
    EXPECT_EQ(focused(), QVariant(1));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
}

// A sheet session that writes a change, bottles and a new vintage and then
// ends on New and Cancel: the main window's grid shows all of it.
TEST_F(WineRecord, TheGridShowsEverythingASessionWroteWhateverItsLastAction)
{
    for (const char* library : {"winesheet.so", "stockin.so"}) {
        QFile::remove(m_app + QLatin1String(library));
        ASSERT_TRUE(QFile::copy(cave::test::appFolder() + QLatin1String(library), m_app + QLatin1String(library)));
    }
    settings::SetShowInternetLookupAssistant(false); // New opens no online search
    TF_Main& w = activatedWindow();
    w.grid()->first();
    const int rowsBefore = w.grid()->recordCount();
    // The stock entry form, when it shows: four bottles.
    QTimer entry;
    QObject::connect(&entry, &QTimer::timeout, [&] {
        QWidget* form = QApplication::activeModalWidget();
        if (!form || form->objectName() != QLatin1String("F_StockEntree") || !form->isVisible())
            return;
        entry.stop();
        form->findChild<QLineEdit*>(QStringLiteral("Ed_Qte_Achat"))->setText(QStringLiteral("4"));
        form->findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
    });
    QTimer poll;
    bool done = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* sheet = QApplication::activeModalWidget();
        if (!sheet || sheet->objectName() != QLatin1String("TF_Vin") || !sheet->isVisible())
            return;
        poll.stop();
        QTimer::singleShot(0, sheet, [&, sheet] {
            const auto press = [sheet](const char* action) {
                for (QAction* a : sheet->actions())
                    if (a->objectName() == QLatin1String(action)) {
                        EXPECT_TRUE(a->isEnabled()) << action;
                        a->trigger();
                    }
            };
            const auto type = [sheet](const char* editor, const QString& text) {
                auto* edit = sheet->findChild<QLineEdit*>(QLatin1String(editor));
                edit->setFocus(Qt::MouseFocusReason);
                edit->selectAll();
                QTest::keyClicks(edit, text);
            };
            press("A_Modifier");
            type("EdCuvee", QStringLiteral("Edited"));
            press("A_Valider");
            entry.start(5);
            press("A_Nouveau_Achat");
            press("A_Dupliquer");
            press("A_Valider");
            press("A_Nouveau");
            press("A_Annuler"); // the new wine was never saved: the sheet closes
            done = !sheet->isVisible();
        });
    });
    poll.start(5);
    w.actions().A_OpenWine->trigger();
    ASSERT_TRUE(done) << "the sheet closed on Cancel";

    EXPECT_EQ(w.grid()->recordCount(), rowsBefore + 1) << "the new vintage is listed";
    ASSERT_TRUE(w.grid()->locate(1));
    EXPECT_EQ(w.grid()->focusedValue(QStringLiteral("VIN_CUVEE")).toString(), QStringLiteral("Edited"));
    EXPECT_EQ(w.grid()->focusedValue(QStringLiteral("VIN_QTE")).toInt(), 6) << "2 bought first, then 4";
    const QVariant vintage = scalar(QStringLiteral("SELECT MAX(vin_idx) FROM vins WHERE vin_idx > 3"));
    ASSERT_TRUE(vintage.isValid());
    ASSERT_TRUE(w.grid()->locate(vintage));
    EXPECT_EQ(w.grid()->focusedValue(QStringLiteral("VIN_CUVEE")).toString(), QStringLiteral("Edited"));
    EXPECT_EQ(w.grid()->focusedValue(QStringLiteral("VIN_QTE")).toInt(), 1);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace cave::shell::test
