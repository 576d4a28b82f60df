// The cellar plan from the sample cellar: places chosen in the dialog, the
// stock test applying to every place, the refusal of no place at all.
#include "ReportLibraryTest.h"

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>

namespace {

class CellarMapReport : public cave::test::ReportLibraryTest {};

// The count keeps only stocked wines because the hide-empty box starts ticked.
TEST_F(CellarMapReport, ListsThePositionsOfEveryPlaceInBothLanguages)
{
    struct Case {
        const char* language;
        QStringList captions;
    };
    const Case cases[] = {{"EN", {"Cellar plan", "Row", "Slot", "Estate", "Vint.", "(rep_cellarmap)"}},
                          {"FR", {"Plan de cave", "(rep_cellarmap)"}}};
    // Each printed position carries one TxtVIN_DOMAINE_CHATEAU item, so this count is the number
    // of lines expected per language.
    const int positions = scalar("SELECT COUNT(*) FROM V_PLAN_CAVE WHERE VIN_QTE > 0").toInt();
    ASSERT_GT(positions, 0);
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(run(callOf("rep_cellarmap", c.language))) << boxes().join("\n").toStdString();
        const QString text = pdfText("rep_cellarmap", ++n);
        for (const QString& caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << c.language << ": " << caption.toStdString();
        EXPECT_EQ(itemTexts("rep_cellarmap", "TxtVIN_DOMAINE_CHATEAU", n).size(), positions);
    }
}

TEST_F(CellarMapReport, TheChosenPlacesAndTheStockTestNarrowTheLines)
{
    // Empties the wine in the place with the highest code, so the stock test is checked beyond the
    // first place.
    exec({"UPDATE VINS SET VIN_QTE = 0 WHERE VIN_IDX = (SELECT FIRST 1 SV_CODE_VIN FROM V_PLAN_CAVE ORDER BY "
          "COL_CODE_EMPLACEMENT DESC)"});
    // The lowest EMP_IDX is the list's first item, since the dialog lists places in emp_idx order.
    const QString first = scalar("SELECT MIN(EMP_IDX) FROM EMPLACEMENT").toString();
    struct Case {
        bool onlyFirst;
        bool hideEmpty;
        QString count;
    };
    const Case cases[] = {
        {true, true, "SELECT COUNT(*) FROM V_PLAN_CAVE WHERE COL_CODE_EMPLACEMENT = " + first + " AND VIN_QTE > 0"},
        {false, true, "SELECT COUNT(*) FROM V_PLAN_CAVE WHERE VIN_QTE > 0"},
        {false, false, "SELECT COUNT(*) FROM V_PLAN_CAVE WHERE COL_CODE_EMPLACEMENT > 0"},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto call = callOf("rep_cellarmap");
        call.dialog = [&](QDialog& d) {
            auto* places = d.findChild<QListWidget*>("DBG_Emplacement");
            // When onlyFirst is set, every item but the first is unticked.
            for (int i = 1; c.onlyFirst && i < places->count(); ++i)
                places->item(i)->setCheckState(Qt::Unchecked);
            d.findChild<QCheckBox*>("CB_HideWineStockNull")->setChecked(c.hideEmpty);
            return true;
        };
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        EXPECT_EQ(itemTexts("rep_cellarmap", "TxtVIN_DOMAINE_CHATEAU", ++n).size(), scalar(c.count).toInt())
            << c.count.toStdString();
    }
}

} // namespace
