// Purchases and exits added and deleted from the sheet's Bought and Drunk
// tabs, through the real stock plug-ins: the stock and the average price
// stored with the wine follow every step.
#include "SheetFixture.h"

#include "DM_Winesheet.h"
#include "ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace cave::winesheet::test {
namespace {

class SheetStock : public SheetFixture {
  protected:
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
        QApplication::setActiveWindow(&sheet()); // back from the plug-in's window
    }
    void chooseRow(const char* grid, int row)
    {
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
        EXPECT_EQ(rows(QStringLiteral("SELECT CAST(ENT_VALEUR_MOYENNE AS VARCHAR(24)) FROM V_CALC_VALEUR_MOYENNE "
                                      "WHERE ENT_CODE_VIN = %1")
                           .arg(kWine)),
                  expected);
        EXPECT_DOUBLE_EQ(m_data->MD_F_Vin.value(QStringLiteral("VIN_VALEUR_MOYENNE")).toDouble(),
                         QString::fromLatin1(expected).toDouble());
        expectStockAgreesWithRows(kWine);
    }
    static constexpr int kWine = 900;
};

TEST_F(SheetStock, TheAveragePriceIsStoredAfterEveryPurchaseExitAndDeletion)
{
    open(0, kWine);
    showTab("TS_Entrees");
    throughForm("A_Nouveau_Achat", "Ed_Qte_Achat", QStringLiteral("3"), QStringLiteral("28.50"));
    expectAverage("28.5000");
    EXPECT_EQ(wineRow(kWine, QStringLiteral("CAST(VIN_VALEUR_ACTUELLE AS VARCHAR(24))")), QStringLiteral("28.5000"))
        << "a wine without a current value takes the average";
    throughForm("A_Nouveau_Achat", "Ed_Qte_Achat", QStringLiteral("6"), QStringLiteral("27,90"));
    expectAverage("28.1000");
    EXPECT_EQ(sheet().findChild<QTableView*>(QStringLiteral("GridEntrees"))->model()->rowCount(), 2);
    // Both prices show with their cents, the one just read back too.
    QStringList shown;
    const QAbstractItemModel* purchases = sheet().findChild<QTableView*>(QStringLiteral("GridEntrees"))->model();
    for (int r = 0; r < purchases->rowCount(); ++r)
        for (int c = 0; c < purchases->columnCount(); ++c)
            shown << purchases->index(r, c).data().toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("28.50"))) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("27.90"))) << shown.join(QStringLiteral(" | ")).toStdString();

    // The 3 bottles at 28.50 go: chosen in the grid, the Delete key, Yes.
    chooseRow("GridEntrees", 0);
    answerYes(true);
    QTest::keyClick(sheet().findChild<QTableView*>(QStringLiteral("GridEntrees")), Qt::Key_Delete);
    answerYes(false);
    EXPECT_EQ(takeBoxKeys(), QStringList{QStringLiteral("ConfirmDeleteEntry")});
    expectAverage("27.9000");
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_QTE")), QStringLiteral("6"));

    showTab("TS_Sorties");
    throughForm("A_Consommer", "Ed_SortieQte", QStringLiteral("2"));
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_QTE")), QStringLiteral("4"));
    expectAverage("27.9000");
    takeBoxKeys();
    showTab("TS_Sorties"); // drinking shows the first tab

    // The exit goes through the grid's context menu; a No keeps it.
    chooseRow("GridSorties", 0);
    QAction* remove = nullptr;
    for (QAction* a : sheet().findChild<QTableView*>(QStringLiteral("GridSorties"))->actions())
        if (a->objectName() == QLatin1String("A_Supprimer_Sortie"))
            remove = a;
    ASSERT_TRUE(remove && remove->isEnabled());
    remove->trigger();
    EXPECT_EQ(takeBoxKeys(), QStringList{QStringLiteral("ConfirmDeleteOutput")}) << "No: no reminder";
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_QTE")), QStringLiteral("4"));
    answerYes(true);
    click(tabButton("A_Supprimer_Sortie"));
    answerYes(false);
    EXPECT_EQ(takeBoxKeys(),
              (QStringList{QStringLiteral("ConfirmDeleteOutput"), QStringLiteral("RememberToSetPosition")}));
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_QTE")), QStringLiteral("6"));
    EXPECT_EQ(sheet().findChild<QTableView*>(QStringLiteral("GridSorties"))->model()->rowCount(), 0);
    expectAverage("27.9000");
    EXPECT_EQ(wineRow(kWine, QStringLiteral("VIN_IDX")), QString::number(kWine)) << "the wine itself stays";
}

} // namespace
} // namespace cave::winesheet::test
