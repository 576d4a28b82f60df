// The wine list in its five arrangements, for the grid's condition.
#include "ReportLibraryTest.h"

#include <QDialog>
#include <QRadioButton>

namespace {

class Catalogue : public cave::test::ReportLibraryTest {};

TEST_F(Catalogue, EachArrangementGroupsTheConditionsWines)
{
    struct Case {
        const char* button;
        const char* group; // the outer group's text item, "" for none
        const char* language;
        const char* caption;
    };
    const Case cases[] = {
        {"RG_SimpleList", "", "EN", "Wine list"},
        {"RG_GroupByCountryRegion", "HeadCountry", "FR", "Liste des vins"},
        {"RG_GroupByCountryRegionAppellation", "HeadCountry", "EN", "Appellation"},
        {"RG_GroupByCountryWineType", "HeadCountry", "FR", "Mill."},
        {"RG_GroupByWineTypeCountryRegion", "HeadType", "EN", "Stock"},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto call = callOf("rep_catalogue", c.language);
        call.where = "WHERE VIN_IDX IN (1,2,3,14)";
        call.dialog = [&c](QDialog& d) {
            d.findChild<QRadioButton*>(c.button)->setChecked(true);
            return true;
        };
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        ++n;
        EXPECT_EQ(itemTexts("rep_catalogue", "TxtWinery", n).size(), 4) << c.button;
        EXPECT_TRUE(pdfText("rep_catalogue", n).contains(c.caption)) << c.button;
        if (*c.group) {
            EXPECT_FALSE(itemTexts("rep_catalogue", c.group, n).isEmpty()) << c.button;
        }
    }
}

TEST_F(Catalogue, AnEmptyConditionListsEveryWine)
{
    ASSERT_TRUE(run(callOf("rep_catalogue"))) << boxes().join("\n").toStdString();
    EXPECT_EQ(itemTexts("rep_catalogue", "TxtWinery").size(), scalar("SELECT COUNT(*) FROM VINS").toInt());
}

} // namespace
