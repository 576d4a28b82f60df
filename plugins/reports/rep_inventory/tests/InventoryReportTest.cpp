// The inventory sheet from the sample cellar, in English and French.
#include "ReportLibraryTest.h"

#include <QCheckBox>
#include <QDialog>

namespace {

class InventoryReport : public cave::test::ReportLibraryTest {};

TEST_F(InventoryReport, ListsTheWinesInStockWithTheirCaptionsInBothLanguages)
{
    struct Case {
        const char* language;
        QStringList captions;
    };
    const Case cases[] = {{"EN", {"Cellar inventory", "Estate", "Appellation", "Counted", "Counted in all"}},
                          {"FR", {"Inventaire de la cave", "Appellation", "Compté", "Total compté"}}};
    // The estate of the lowest-indexed wine in stock must appear in the printed text.
    const QString winery =
        scalar("SELECT FIRST 1 VIN_DOMAINE_CHATEAU FROM V_CAVE WHERE VIN_QTE > 0 ORDER BY VIN_IDX").toString();
    // Counts only the wines in stock, since the dialog's default hides empty ones.
    const int inStock = scalar("SELECT COUNT(*) FROM V_CAVE WHERE VIN_QTE > 0").toInt();
    const int bottles = scalar("SELECT SUM(VIN_QTE) FROM V_CAVE WHERE VIN_QTE > 0").toInt();
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(run(callOf("rep_inventory", c.language))) << boxes().join("\n").toStdString();
        ++n;
        const QString text = pdfText("rep_inventory", n);
        for (const QString& caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << c.language << ": " << caption.toStdString();
        EXPECT_TRUE(text.contains(winery)) << text.toStdString();
        // One estate line per wine in stock.
        EXPECT_EQ(itemTexts("rep_inventory", "TxtWinery", n).size(), inStock);
        // TotalStock prints once, as the sum of the stocks listed.
        EXPECT_EQ(itemTexts("rep_inventory", "TotalStock", n), QStringList{QString::number(bottles)});
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(InventoryReport, UntickingHideEmptyListsEveryWine)
{
    auto call = callOf("rep_inventory");
    call.dialog = [](QDialog& d) {
        d.findChild<QCheckBox*>("CB_HideWineStockNull")->setChecked(false);
        return true;
    };
    ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
    // With the box unticked, the WHERE clause goes away and every wine of V_CAVE is listed, empty
    // or not.
    EXPECT_EQ(itemTexts("rep_inventory", "TxtWinery").size(), scalar("SELECT COUNT(*) FROM V_CAVE").toInt());
}

TEST_F(InventoryReport, CancellingTheDialogAnswersFalseAndPrintsNothing)
{
    auto call = callOf("rep_inventory");
    // Returning false from the dialog callback stands for Cancel.
    call.dialog = [](QDialog&) { return false; };
    EXPECT_FALSE(run(call));
    // A cancelled call writes no PDF.
    EXPECT_EQ(pdfCount(), 0);
}

} // namespace
