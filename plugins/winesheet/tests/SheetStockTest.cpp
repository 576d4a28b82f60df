// Purchases and exits added and deleted from the sheet's Bought and Drunk
// tabs, through the real stock plug-ins: the stock and the average price
// stored with the wine follow every step.
#include "SheetFixture.h"

#include "DM_Winesheet.h"
#include "DisplayTexts.h"
#include "Globals.h"
#include "ModalDriver.h"
#include "PluginLaunch.h"
#include "ProgramLanguage.h"
#include "TestSupport.h"

#include "CellarLimits.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace cave::winesheet::test {
namespace {

class SheetStock : public SheetFixture {
  protected:
    // Every test starts from wine kWine with no stock, no purchases counted and no exits counted,
    // so averages and stocks come only from the test's own rows.
    void SetUp() override
    {
        SheetFixture::SetUp();
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_QTE, VIN_ENTREES, "
                                        "VIN_SORTIES) VALUES (%1, 'Clos Moyen', 0, 0, 0)")
                             .arg(kWine)));
    }
    // Runs a stock plug-in from a tab's button and fills its form.
    void throughForm(const char* action, const char* quantityField, const QString& quantity,
                     const QString& price = QString())
    {
        // The driver's callback gets the stock plug-in's modal form. It types the quantity, types
        // the price only when one is given, since exits pass none, and presses OK. acted() is
        // checked after the click.
        cave::test::ModalDriver driver([&](QWidget* form) {
            auto* q = form->findChild<QLineEdit*>(QLatin1String(quantityField));
            ASSERT_TRUE(q);
            q->setText(quantity);
            if (!price.isEmpty())
                form->findChild<QLineEdit*>(QStringLiteral("Ed_Prix_Achat"))->setText(price);
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::LeftButton);
        });
        click(tabButton(action));
        EXPECT_TRUE(driver.acted()) << action;
        // Makes the sheet the active window again, so later key clicks and focus go to it and not
        // to the closed plug-in window.
        QApplication::setActiveWindow(&sheet()); // back from the plug-in's window
    }
    void chooseRow(const char* grid, int row)
    {
        // Focuses the grid, then clicks the centre of the row's first cell so that the row becomes
        // the current one.
        auto* view = sheet().findChild<QTableView*>(QLatin1String(grid));
        view->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
    }
    // The stored average is the program's own view of it, and the sheet shows it.
    void expectAverage(const char* expected)
    {
        // Compared as the engine writes the decimals, not through a double.
        EXPECT_EQ(wineRow(kWine, QStringLiteral("CAST(VIN_VALEUR_MOYENNE AS VARCHAR(24))")), QLatin1String(expected));
        // The view V_CALC_VALEUR_MOYENNE must give the same text for the wine. rows returns the
        // lines of the result joined by newlines, and here there is a single line.
        EXPECT_EQ(rows(QStringLiteral("SELECT CAST(ENT_VALEUR_MOYENNE AS VARCHAR(24)) FROM V_CALC_VALEUR_MOYENNE "
                                      "WHERE ENT_CODE_VIN = %1")
                           .arg(kWine)),
                  expected);
        // The record loaded in the sheet holds the same average, compared as a double.
        EXPECT_DOUBLE_EQ(m_data->MD_F_Vin.value(QStringLiteral("VIN_VALEUR_MOYENNE")).toDouble(),
                         QString::fromLatin1(expected).toDouble());
        expectStockAgreesWithRows(kWine);
    }
    // Key of the wine this fixture inserts.
    static constexpr int kWine = 900;
};

TEST_F(SheetStock, TheAveragePriceIsStoredAfterEveryPurchaseExitAndDeletion)
{
    open(0, kWine);
    showTab("TS_Entrees");
    // 3 bottles at 28.50 give an average of 28.50. Having no current value, the wine also takes
    // that as its current value.
    throughForm("A_Nouveau_Achat", "Ed_Qte_Achat", QStringLiteral("3"), QStringLiteral("28.50"));
    expectAverage("28.5000");
    EXPECT_EQ(wineRow(kWine, QStringLiteral("CAST(VIN_VALEUR_ACTUELLE AS VARCHAR(24))")), QStringLiteral("28.5000"))
        << "a wine without a current value takes the average";
    // The price is typed with a comma and is still read as 27.90. The average is (3×28.50 +
    // 6×27.90) / 9 = (85.50 + 167.40) / 9 = 252.90 / 9 = 28.10.
    throughForm("A_Nouveau_Achat", "Ed_Qte_Achat", QStringLiteral("6"), QStringLiteral("27,90"));
    expectAverage("28.1000");
    EXPECT_EQ(sheet().findChild<QTableView*>(QStringLiteral("GridEntrees"))->model()->rowCount(), 2);
    // Both prices show with their cents, the one just read back too.
    QStringList shown;
    const QAbstractItemModel* purchases = sheet().findChild<QTableView*>(QStringLiteral("GridEntrees"))->model();
    for (int r = 0; r < purchases->rowCount(); ++r)
        for (int c = 0; c < purchases->columnCount(); ++c)
            shown << purchases->index(r, c).data().toString();
    // The comma-typed price shows with a dot, so it was stored as a number and not as the text
    // typed.
    EXPECT_TRUE(shown.contains(QStringLiteral("28.50"))) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("27.90"))) << shown.join(QStringLiteral(" | ")).toStdString();

    // The 3 bottles at 28.50 go: chosen in the grid, the Delete key, Yes.
    chooseRow("GridEntrees", 0);
    // Yes is set only for this Delete and reset to No right after, so the next question gets No
    // unless a test says otherwise.
    answerYes(true);
    QTest::keyClick(sheet().findChild<QTableView*>(QStringLiteral("GridEntrees")), Qt::Key_Delete);
    answerYes(false);
    EXPECT_EQ(takeBoxKeys(), QStringList{QStringLiteral("ConfirmDeleteEntry")});
    // With only the 6 bottles at 27.90 left, the average is 27.90 and the stock is 6.
    expectAverage("27.9000");
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_QTE")), QStringLiteral("6"));

    showTab("TS_Sorties");
    // Drinking 2 bottles leaves 4. The average depends only on purchases, so it stays at 27.90.
    throughForm("A_Consommer", "Ed_SortieQte", QStringLiteral("2"));
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_QTE")), QStringLiteral("4"));
    expectAverage("27.9000");
    // Drops the boxes the drink showed, so the next check sees only the deletion's boxes.
    takeBoxKeys();
    showTab("TS_Sorties"); // drinking shows the first tab

    // The exit goes through the grid's context menu; a No keeps it.
    chooseRow("GridSorties", 0);
    // The grid's own actions make up its context menu. The delete action is looked up by name and
    // triggered directly.
    QAction* remove = nullptr;
    for (QAction* a : sheet().findChild<QTableView*>(QStringLiteral("GridSorties"))->actions())
        if (a->objectName() == QLatin1String("A_Supprimer_Sortie"))
            remove = a;
    ASSERT_TRUE(remove && remove->isEnabled());
    remove->trigger();
    // The answer is still No from the reset above. Only the question is shown, and the stock stays
    // at 4.
    EXPECT_EQ(takeBoxKeys(), QStringList{QStringLiteral("ConfirmDeleteOutput")}) << "No: no reminder";
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_QTE")), QStringLiteral("4"));
    answerYes(true);
    click(tabButton("A_Supprimer_Sortie"));
    answerYes(false);
    // A deleted exit is followed by a reminder to set the bottles' position again, and the stock
    // goes back to 6.
    EXPECT_EQ(takeBoxKeys(),
              (QStringList{QStringLiteral("ConfirmDeleteOutput"), QStringLiteral("RememberToSetPosition")}));
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_QTE")), QStringLiteral("6"));
    EXPECT_EQ(sheet().findChild<QTableView*>(QStringLiteral("GridSorties"))->model()->rowCount(), 0);
    expectAverage("27.9000");
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_IDX")), QString::number(kWine)) << "the wine itself stays";
}

// After Add bottles, a change or a drink the row written is the highlighted
// one, the question names it, and Delete takes that row.
TEST_F(SheetStock, TheRowAddedOrChangedIsHighlightedAndTheQuestionNamesIt)
{
    const QString wine = QString::number(kWine);
    // There are two purchases, 6 with a price and 5 without, and one exit of 1. The stored stock
    // of 10 matches 11 − 1.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT) "
                                    "VALUES (9000, %1, '2020-01-01', 6, 12.5)")
                         .arg(wine)));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE) "
                                    "VALUES (9001, %1, '2021-01-01', 5)")
                         .arg(wine)));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) "
                                    "VALUES (9100, %1, '2021-02-01', 1)")
                         .arg(wine)));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE VINS SET VIN_QTE = 10 WHERE VIN_IDX = ") + wine));
    open(0, kWine);
    auto* purchases = sheet().findChild<QTableView*>(QStringLiteral("GridEntrees"));
    // Reads the first line of the box file, which starts with the box key and a tab, then clears
    // the recorded keys.
    const auto question = [&] {
        const QStringList lines = QString::fromUtf8(cave::test::readFile(m_boxFile)).split(QLatin1Char('\n'));
        takeBoxKeys();
        return lines.first();
    };
    // Answers Yes or No to the Delete key on the grid, resets the answer to No, and returns the
    // question asked.
    const auto deleteHighlighted = [&](QTableView* grid, bool yes = true) {
        answerYes(yes);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Delete);
        answerYes(false);
        return question();
    };
    const QString today = cave::dateText(QDate::currentDate());

    showTab("TS_Entrees");
    chooseRow("GridEntrees", 1);
    // Row 1 is the purchase without a price. No keeps it, and the question says the price was not
    // given.
    const QString kept = deleteHighlighted(purchases, false);
    EXPECT_TRUE(kept.contains(QStringLiteral(": 5 bottle(s), unit price not given?"))) << kept.toStdString();
    chooseRow("GridEntrees", 0);
    throughForm("A_Nouveau_Achat", "Ed_Qte_Achat", QStringLiteral("2"), QStringLiteral("9.90"));
    takeBoxKeys();
    // The new purchase is dated today, after both older rows, so it becomes row 2 and stays
    // highlighted after the reload.
    EXPECT_EQ(purchases->currentIndex().row(), 2) << "the purchase added, dated today";
    const QString added = deleteHighlighted(purchases);
    EXPECT_TRUE(added.startsWith(QStringLiteral("ConfirmDeleteEntry\t"))) << added.toStdString();
    EXPECT_TRUE(added.contains(today + QStringLiteral(": 2 bottle(s)"))) << added.toStdString();
    // The price in the question follows the default locale with two decimals.
    EXPECT_TRUE(added.contains(QLocale().toString(9.9, 'f', 2))) << added.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ENT_IDX FROM ENTREES WHERE ENT_CODE_VIN = %1 ORDER BY 1").arg(wine)),
              "9000\n9001")
        << "the purchase added went, the others stay";

    // The second purchase changed: still the highlighted row once reloaded.
    chooseRow("GridEntrees", 1);
    // Changes the highlighted purchase 9001 to 4 bottles. After the reload it must still be row 1,
    // so Delete then removes 9001 and leaves only 9000.
    cave::test::ModalDriver change([](QWidget* form) {
        form->findChild<QLineEdit*>(QStringLiteral("Ed_Qte_Achat"))->setText(QStringLiteral("4"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    click(tabButton("A_Modifier_Achat"));
    QApplication::setActiveWindow(&sheet());
    EXPECT_EQ(purchases->currentIndex().row(), 1);
    const QString changed = deleteHighlighted(purchases);
    EXPECT_TRUE(changed.contains(QStringLiteral(": 4 bottle(s), unit price "))) << changed.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ENT_IDX FROM ENTREES WHERE ENT_CODE_VIN = %1").arg(wine)), "9000");

    // A bottle drunk today: the new exit is highlighted.
    showTab("TS_Sorties");
    throughForm("A_Consommer", "Ed_SortieQte", QStringLiteral("1"));
    takeBoxKeys();
    showTab("TS_Sorties");
    auto* exits = sheet().findChild<QTableView*>(QStringLiteral("GridSorties"));
    // Today's exit sorts after exit 9100 and is highlighted as row 1. Deleting it leaves 9100.
    EXPECT_EQ(exits->currentIndex().row(), 1);
    const QString drunk = deleteHighlighted(exits);
    EXPECT_TRUE(drunk.contains(QStringLiteral("ConfirmDeleteOutput\tDelete the exit of ") + today))
        << drunk.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT SOR_IDX FROM SORTIES WHERE SOR_CODE_VIN = %1").arg(wine)), "9100");
    expectStockAgreesWithRows(kWine);
}

// Every change of a wine's purchases and exits, from the sheet through the
// real stock plug-ins, and exits by wine number: written with its stock,
// refused when it would leave fewer bottles bought than drunk, or taken
// back whole when the stock cannot be recalculated (a trigger refuses the
// stock procedure's update).
TEST_F(SheetStock, EachStockChangeIsWrittenWithItsStockOrNotAtAll)
{
    // The ways a stock change is made. ExitByNumber goes through the plug-in the main window
    // opens, and NewWine through the sheet's own new-wine form.
    enum class Act { DeletePurchase, ChangePurchase, DeleteExit, AddExit, ExitByNumber, NewWine };
    struct Case {
        const char* name;
        Act act;
        QList<int> bought; // purchases by date; the change acts on the last one
        QList<int> drunk;  // exits by date; likewise
        int quantity;      // the quantity typed in the stock form
        // When true, a row in T_FAULT_ON makes the trigger refuse every update of VINS during the
        // act.
        bool fault;
        // When true, stored() must change. When false, it must match the snapshot taken before the
        // act.
        bool written;
        QStringList keys;        // the boxes shown
        int staleStock = 0;      // bottles the stored stock counts beyond the rows
        bool fillCellar = false; // a first purchase leaves room for 10 bottles in the whole cellar
    };
    const QString entry = QStringLiteral("ConfirmDeleteEntry");
    const QString exit = QStringLiteral("ConfirmDeleteOutput");
    const QString below = QStringLiteral("StockBelowDrunk");
    const QString recalc = QStringLiteral("StockRecalcFailed");
    const QString full = QStringLiteral("CellarBottlesLimit");
    // Worked cases. Deleting the purchase of 3 from 6+3 with 7 drunk leaves 6 < 7, so it is
    // refused. An exit of 5 from a stock of 6 − 2 = 4 is refused. With staleStock 6 the stored
    // stock reads 10, but the 4 counted from the rows still refuses 5. Changing the last purchase
    // from 6 to 16 adds 10 bottles and fits the room left, while 17 adds 11 and does not.
    const Case cases[] = {
        {"delete purchase, enough", Act::DeletePurchase, {6, 3}, {2}, 0, false, true, {entry}},
        {"delete purchase, below drunk", Act::DeletePurchase, {6, 3}, {7}, 0, false, false, {entry, below}},
        {"delete purchase, recalculation refused", Act::DeletePurchase, {6, 3}, {2}, 0, true, false, {entry, recalc}},
        {"change purchase, enough", Act::ChangePurchase, {6}, {2}, 3, false, true, {}},
        {"change purchase, below drunk", Act::ChangePurchase, {6}, {2}, 1, false, false, {below}},
        {"change purchase, recalculation refused", Act::ChangePurchase, {6}, {2}, 3, true, false, {recalc}},
        {"delete exit, enough",
         Act::DeleteExit,
         {6},
         {2},
         0,
         false,
         true,
         {exit, QStringLiteral("RememberToSetPosition")}},
        {"delete exit, still below drunk", Act::DeleteExit, {1}, {2, 1}, 0, false, false, {exit, below}},
        {"delete exit, recalculation refused",
         Act::DeleteExit,
         {6},
         {2},
         0,
         true,
         false,
         {exit, QStringLiteral("StockChangeFailed")}},
        {"add exit, enough", Act::AddExit, {6}, {2}, 3, false, true, {}},
        {"add exit, more than the stock",
         Act::AddExit,
         {6},
         {2},
         5,
         false,
         false,
         {QStringLiteral("QtyLessThanStock")}},
        {"add exit, recalculation refused", Act::AddExit, {6}, {2}, 3, true, false, {recalc}},
        {"exit by number, enough", Act::ExitByNumber, {6}, {2}, 3, false, true, {}},
        {"exit by number, more than the stock",
         Act::ExitByNumber,
         {6},
         {2},
         5,
         false,
         false,
         {QStringLiteral("NotEnoughBottles")}},
        // The stock the transaction counts decides, not the one stored before.
        {"exit by number, stored stock out of date",
         Act::ExitByNumber,
         {6},
         {2},
         5,
         false,
         false,
         {QStringLiteral("NotEnoughBottles")},
         6},
        {"exit by number, recalculation refused", Act::ExitByNumber, {6}, {2}, 3, true, false, {recalc}},
        {"new wine, enough", Act::NewWine, {6}, {2}, 3, false, true, {}},
        {"new wine, recalculation refused", Act::NewWine, {6}, {2}, 3, true, false, {recalc}},
        // No more bottles than every money sum can count (the stock change's rule).
        {"new wine, the cellar's last bottles", Act::NewWine, {6}, {2}, 10, false, true, {}, 0, true},
        {"new wine, more than a cellar counts", Act::NewWine, {6}, {2}, 11, false, false, {full}, 0, true},
        {"change purchase, the cellar's last bottles", Act::ChangePurchase, {6}, {2}, 16, false, true, {}, 0, true},
        {"change purchase, more than a cellar counts",
         Act::ChangePurchase,
         {6},
         {2},
         17,
         false,
         false,
         {full},
         0,
         true},
    };
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE T_FAULT_ON (X INTEGER)")));
    ASSERT_TRUE(exec(QStringLiteral("CREATE EXCEPTION E_INJECTED 'injected fault'")));
    // Before any update of VINS, the trigger raises E_INJECTED if T_FAULT_ON has a row, which
    // makes the stock update fail.
    ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER T_FAULT_VINS FOR VINS BEFORE UPDATE AS BEGIN "
                                    "IF (EXISTS (SELECT 1 FROM T_FAULT_ON)) THEN EXCEPTION E_INJECTED; END")));
    const QString wine = QString::number(kWine);
    // The wines, purchases and exits of the whole cellar, and the wine's own, counted.
    const auto stored = [&] {
        // A text snapshot of counts and sums for the whole cellar and for the wine. Any write made
        // by an act changes it.
        return rows(QStringLiteral("SELECT 'wines', COUNT(*), SUM(VIN_IDX) FROM VINS UNION ALL "
                                   "SELECT 'purchases', COUNT(*), SUM(ENT_QTE) FROM ENTREES UNION ALL "
                                   "SELECT 'of the wine', COUNT(*), SUM(ENT_QTE) FROM ENTREES WHERE ENT_CODE_VIN = %1 "
                                   "UNION ALL SELECT 'exits', COUNT(*), SUM(SOR_QTE) FROM SORTIES UNION ALL "
                                   "SELECT 'of the wine', COUNT(*), SUM(SOR_QTE) FROM SORTIES WHERE SOR_CODE_VIN = %1")
                        .arg(wine));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the fault disarmed and with none of the wine's own purchases or
        // exits.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM T_FAULT_ON")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ENTREES WHERE ENT_CODE_VIN = ") + wine));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM SORTIES WHERE SOR_CODE_VIN = ") + wine));
        QList<int> purchases = c.bought;
        if (c.fillCellar) {
            const std::string elsewhere =
                rows(QStringLiteral("SELECT COALESCE(SUM(ENT_QTE), 0) FROM ENTREES WHERE ENT_CODE_VIN <> ") + wine);
            // The first purchase is sized so that all of the cellar's purchases total exactly
            // kMaxCellarBottles − 10. For example, with E bottles elsewhere and 6 bought, room is
            // max − E − 10 − 6.
            int room = int(kMaxCellarBottles) - std::stoi(elsewhere) - 10;
            for (int q : c.bought)
                room -= q;
            purchases.prepend(room);
        }
        // ENT_IDX 9000+i is dated day i+1, so the list's last purchase is also the grid's last
        // row.
        for (int i = 0; i < purchases.size(); ++i)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, "
                                            "ENT_PRIX_ACHAT) VALUES (%1, %2, '2020-01-%3', %4, 12.5)")
                                 .arg(9000 + i)
                                 .arg(wine)
                                 .arg(i + 1)
                                 .arg(purchases[i])));
        for (int i = 0; i < c.drunk.size(); ++i)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) "
                                            "VALUES (%1, %2, '2021-01-%3', %4)")
                                 .arg(9100 + i)
                                 .arg(wine)
                                 .arg(i + 1)
                                 .arg(c.drunk[i])));
        int bought = 0, drunk = 0;
        for (int q : purchases)
            bought += q;
        for (int q : c.drunk)
            drunk += q;
        // The stored stock is bought − drunk, plus staleStock bottles that the rows do not account
        // for.
        ASSERT_TRUE(exec(QStringLiteral("UPDATE VINS SET VIN_QTE = %1, VIN_ENTREES = %2, VIN_SORTIES = %3 "
                                        "WHERE VIN_IDX = %4")
                             .arg(bought - drunk + c.staleStock)
                             .arg(bought)
                             .arg(drunk)
                             .arg(wine)));
        const std::string before = stored();
        open(0, kWine);
        takeBoxKeys();
        // The fault is armed only after the snapshot and the opening, so only the act below meets
        // the trigger.
        if (c.fault) {
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO T_FAULT_ON VALUES (1)")));
        }

        QStringList formKeys;
        const auto typeInForm = [&](const char* field) {
            return [&, field](QWidget* form) {
                form->findChild<QLineEdit*>(QLatin1String(field))->setText(QString::number(c.quantity));
                QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::LeftButton);
                // The form refuses and stays open. Its boxes are taken before Cancel so they come
                // first in the keys compared below.
                if (form->isVisible()) { // refused: the form stays open, nothing is written
                    formKeys = takeBoxKeys();
                    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtnCancel")), Qt::LeftButton);
                }
            };
        };
        switch (c.act) {
        case Act::DeletePurchase:
        case Act::DeleteExit: {
            const bool purchase = c.act == Act::DeletePurchase;
            showTab(purchase ? "TS_Entrees" : "TS_Sorties");
            chooseRow(purchase ? "GridEntrees" : "GridSorties", int((purchase ? c.bought : c.drunk).size()) - 1);
            answerYes(true);
            click(tabButton(purchase ? "A_Supprimer_Achat" : "A_Supprimer_Sortie"));
            answerYes(false);
            break;
        }
        case Act::ChangePurchase: {
            showTab("TS_Entrees");
            // purchases includes any prepended filler row, so the last index is still the case's
            // own last purchase.
            chooseRow("GridEntrees", int(purchases.size()) - 1);
            cave::test::ModalDriver driver(typeInForm("Ed_Qte_Achat"));
            click(tabButton("A_Modifier_Achat"));
            EXPECT_TRUE(driver.acted());
            break;
        }
        case Act::AddExit: {
            showTab("TS_Sorties");
            cave::test::ModalDriver driver(typeInForm("Ed_SortieQte"));
            click(tabButton("A_Consommer"));
            EXPECT_TRUE(driver.acted());
            break;
        }
        case Act::NewWine: {
            click("A_Nouveau");
            auto* winery = sheet().findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"));
            winery->lineEdit()->setFocus();
            QTest::keyClicks(winery->lineEdit(), QStringLiteral("Domaine Neuf"));
            // The new wine's first purchase quantity. Leaving the field before saving lets the
            // typed value be taken.
            type("EdQteAchat", QString::number(c.quantity));
            leaveField();
            click("A_Valider");
            break;
        }
        case Act::ExitByNumber: {
            // The plug-in the main window opens: the wine's number, its quantity, Enter.
            cave::test::ModalDriver driver([&](QWidget* form) {
                form->findChild<QLineEdit*>(QStringLiteral("EdQte"))->setText(QString::number(c.quantity));
                auto* number = form->findChild<QLineEdit*>(QStringLiteral("EdNum"));
                number->setText(wine);
                QTest::keyClick(number, Qt::Key_Return);
                formKeys = takeBoxKeys();
                QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
            });
            // The driver types the quantity and the wine's number, then presses Enter in the
            // number field. It keeps the boxes that Enter showed and then closes the form.
            plugin::RunFormDll(&sheet(), QStringLiteral("barcodes.dll"));
            EXPECT_TRUE(driver.acted());
            break;
        }
        }
        QApplication::setActiveWindow(&sheet());
        EXPECT_EQ(formKeys + takeBoxKeys(), c.keys);
        // Disarmed before the checks and before the next case's UPDATE of VINS, which the trigger
        // would otherwise refuse.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM T_FAULT_ON")));
        if (c.written) {
            EXPECT_NE(stored(), before);
        } else {
            EXPECT_EQ(stored(), before) << "nothing written";
        }
        // With a stale stock the stored value differs from the rows on purpose, so the agreement
        // check is skipped.
        if (c.staleStock == 0)
            expectStockAgreesWithRows(kWine);
        if (c.act == Act::NewWine && c.written) {
            // The highest key other than kWine is taken as the added wine. It has one purchase and
            // no exits, so its stock equals the quantity typed.
            const int added = scalar(QStringLiteral("SELECT MAX(VIN_IDX) FROM VINS WHERE VIN_IDX <> ") + wine).toInt();
            EXPECT_EQ(wineRow(added, QStringLiteral("VIN_QTE")), QString::number(c.quantity));
            expectStockAgreesWithRows(added);
            continue; // the sheet shows the new wine
        }
        if (c.act == Act::ExitByNumber || c.act == Act::NewWine)
            continue; // the sheet took no part, or holds the refused new wine
        EXPECT_EQ(m_data->MD_F_Vin.value(QStringLiteral("VIN_QTE")).toString(),
                  wineRow(kWine, QStringLiteral("VIN_QTE")))
            << "the sheet shows the stored stock";
    }
}

// The Bought and Drunk tabs and the question before a deletion show dates as
// the session does: with no locale named, English dates read one way only.
TEST_F(SheetStock, TheTabsAndTheDeletionQuestionShowDatesAsTheSessionDoes)
{
    // One purchase at 1250, which needs a thousands separator, and one exit on the same date.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT) "
                                    "VALUES (9000, %1, '2026-12-13', 2, 1250)")
                         .arg(kWine)));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) "
                                    "VALUES (9100, %1, '2026-12-13', 1)")
                         .arg(kWine)));
    const struct {
        bool french;
        const char* date;
        const char* price;
    } cases[] = {{false, "2026-12-13", "1,250.00"}, {true, "13/12/2026", "1 250,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.french ? "FR" : "EN");
        globals().languageFile = c.french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
        // The language file chosen just above decides the locale displayLocale returns, and that
        // locale becomes the default the grids format with.
        QLocale::setDefault(displayLocale(QLocale::c()));
        open(0, kWine);
        for (const char* tab : {"TS_Entrees", "TS_Sorties"}) {
            showTab(tab);
            auto* grid = sheet().findChild<QTableView*>(QLatin1String(tab) == QLatin1String("TS_Entrees")
                                                            ? QStringLiteral("GridEntrees")
                                                            : QStringLiteral("GridSorties"));
            QStringList shown;
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                shown << grid->model()->index(0, column).data().toString().replace(QChar(0x202F), QLatin1Char(' '));
            EXPECT_TRUE(shown.contains(QLatin1String(c.date))) << shown.join(QLatin1Char('|')).toStdString();
            if (QLatin1String(tab) == QLatin1String("TS_Entrees")) {
                EXPECT_TRUE(shown.contains(QLatin1String(c.price))) << shown.join(QLatin1Char('|')).toStdString();
            }
        }
        chooseRow("GridSorties", 0);
        sheet().findChild<QTableView*>(QStringLiteral("GridSorties"))->setFocus();
        QTest::keyClick(sheet().findChild<QTableView*>(QStringLiteral("GridSorties")), Qt::Key_Delete);
        // With no Yes set, the question is answered No, and the exit stays for the next language.
        const QString question = QString::fromUtf8(cave::test::readFile(m_boxFile));
        takeBoxKeys();
        EXPECT_TRUE(question.contains(QLatin1String(c.date))) << question.toStdString();
        // Drops the sheet so that the next language opens a fresh one under the new locale.
        m_sheet.reset();
    }
    // Puts the default locale back to C for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

} // namespace
} // namespace cave::winesheet::test
