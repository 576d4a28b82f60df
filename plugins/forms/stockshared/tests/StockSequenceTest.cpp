// The stock of a wine after a sequence of purchases, exits, edits and
// deletions through the plug-ins: always purchases minus exits.
#include "StockFixture.h"

using namespace cave;
using namespace cave::stocktest;

namespace {

// Each step opens a form, types a quantity and presses OK. The test then checks the stock after
// every step.
class StockSequenceTest : public StockFixture {
  protected:
    QString form(const char* library, const QStringList& lines, const char* field, int quantity)
    {
        // Types `quantity` into `field`, presses OK and returns the form's answer.
        return run(library, lines, [field, quantity](QWidget* f) {
            setText(f, field, QString::number(quantity));
            click(f, "BtnOK");
        });
    }
    QString byNumber(int wine)
    {
        // The exit-by-number form opens with no block. Typing the wine's number and pressing BtnOk
        // drinks one bottle, and BtnClose ends the form.
        return run("barcodes.dll", {}, [wine](QWidget* f) {
            setText(f, "EdNum", QString::number(wine));
            click(f, "BtnOk");
            click(f, "BtnClose");
        });
    }
    // The highest key among the table's rows for the wine, which is the row written last.
    int keyOf(const char* table, const char* keyColumn, const char* wineColumn, int wine)
    {
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ?")
                          .arg(QLatin1String(keyColumn), QLatin1String(table), QLatin1String(wineColumn)),
                      {wine});
    }
};

} // namespace

TEST_F(StockSequenceTest, StockIsPurchasesMinusExitsAfterEveryStep)
{
    // Running totals: 0 +6 +4 -2 -1 = 7. Editing the first exit from 2 to 5 gives 4. Editing the
    // last purchase from 4 to 1 gives 1. Deleting that exit of 5 gives 6, and drinking 6 gives 0.
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 0);
    const QString cle = QStringLiteral("_CLE=%1").arg(wine);
    const auto step = [&](const char* name, const std::function<void()>& act, int expectedStock) {
        SCOPED_TRACE(name);
        act();
        EXPECT_EQ(stockOf(wine), expectedStock);
        expectStockMatchesRows(wine);
    };
    step(
        "buy 6", [&] { EXPECT_EQ(form("stockin.dll", {cle}, "Ed_Qte_Achat", 6), QStringLiteral("1")); }, 6);
    step(
        "buy 4", [&] { form("stockin.dll", {cle}, "Ed_Qte_Achat", 4); }, 10);
    step(
        "drink 2", [&] { EXPECT_EQ(form("stockout.dll", {cle}, "Ed_SortieQte", 2), QStringLiteral("1")); }, 8);
    // Read right after the first exit, before the exit by number adds a higher key.
    const int firstExit = keyOf("SORTIES", "SOR_IDX", "SOR_CODE_VIN", wine);
    step(
        "drink 1 by number", [&] { EXPECT_EQ(byNumber(wine), QStringLiteral("1")); }, 7);
    step(
        "edit the first exit to 5",
        [&] {
            form("stockout.dll", {cle, QStringLiteral("_CLESORTIE=%1").arg(firstExit)}, "Ed_SortieQte", 5);
        },
        4);
    // The latest purchase is the buy of 4.
    const int lastPurchase = keyOf("ENTREES", "ENT_IDX", "ENT_CODE_VIN", wine);
    step(
        "edit the last purchase to 1",
        [&] {
            form("stockin.dll", {cle, QStringLiteral("_CLEENTREE=%1").arg(lastPurchase)}, "Ed_Qte_Achat", 1);
        },
        1);
    step(
        "delete the first exit",
        [&] { EXPECT_EQ(scalar(QStringLiteral("SELECT RETOUR FROM SPU_SORTIES_SUPPRIMER(?)"), {firstExit}), 1); }, 6);
    step(
        "drink the whole stock", [&] { form("stockout.dll", {cle}, "Ed_SortieQte", 6); }, 0);
    step(
        "one more is refused",
        [&] {
            // With the stock at 0 the form still answers "1", but shows "NotEnoughBottles" and
            // writes no exit.
            EXPECT_EQ(byNumber(wine), QStringLiteral("1"));
            EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("NotEnoughBottles")});
        },
        0);
}
