// The wine list in its five arrangements, for the grid's condition.
#include "ReportLibraryTest.h"
#include "TestSupport.h"

#include <QDialog>
#include <QDir>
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
    // n numbers the runs, because each run's output is read back by its place in the sequence.
    int n = 0;
    for (const Case& c : cases) {
        auto call = callOf("rep_catalogue", c.language);
        // Four keys are given, so every arrangement must list four wineries.
        call.where = "WHERE VIN_IDX IN (1,2,3,14)";
        // The dialog callback checks the case's button and returns true to accept.
        call.dialog = [&c](QDialog& d) {
            d.findChild<QRadioButton*>(c.button)->setChecked(true);
            return true;
        };
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        ++n;
        EXPECT_EQ(itemTexts("rep_catalogue", "TxtWinery", n).size(), 4) << c.button;
        EXPECT_TRUE(pdfText("rep_catalogue", n).contains(c.caption)) << c.button;
        // The simple list has no outer group, so its empty group text skips this check.
        if (*c.group) {
            EXPECT_FALSE(itemTexts("rep_catalogue", c.group, n).isEmpty()) << c.button;
        }
    }
}

TEST_F(Catalogue, AnEmptyConditionListsEveryWine)
{
    ASSERT_TRUE(run(callOf("rep_catalogue"))) << boxes().join("\n").toStdString();
    // With no condition there is one winery item per row of VINS.
    EXPECT_EQ(itemTexts("rep_catalogue", "TxtWinery").size(), scalar("SELECT COUNT(*) FROM VINS").toInt());
}

// The templates are files of the program folder a user may have damaged:
// what is wrong is told in the language of the call, and nothing prints.
TEST_F(Catalogue, ADamagedTemplateIsToldInTheCallsLanguage)
{
    // A separate program folder holds the language files and a copy of the library, so the damaged
    // template does not touch the shared one.
    const QString program = cave::test::makeTempFolder("program");
    ASSERT_TRUE(QDir().mkpath(program + "Reports"));
    for (const QString& name : {QStringLiteral("English.ISL"), QStringLiteral("Francais.ISL")})
        ASSERT_TRUE(cave::test::copyFile(cave::test::appFolder() + name, program + name));
    ASSERT_TRUE(cave::test::copyFile(cave::test::appFolder() + "Reports/rep_catalogue.so",
                                     program + "Reports/rep_catalogue.so"));
    struct Case {
        const char* language;
        QByteArray layout;
        QStringList told;
    };
    // French texts cover an unknown band kind together with an unknown key, and malformed JSON
    // reported by line and column. The English text covers a version newer than the program reads.
    const Case cases[] = {
        {"FR",
         R"({"format": "corkhaven-report", "version": 1, "report": {"bands": [{"kind": "middle"}], "hue": 3}})",
         {"Le modèle d'état", "ne peut pas être chargé", "report.bands[0]: type de bande « middle » inconnu",
          "report: clé inconnue « hue »"}},
        {"FR", "{\"format\": \"corkhaven-report\",\n  \"version\": }", {"ligne 2, colonne 15: JSON mal formé"}},
        {"EN",
         R"({"format": "corkhaven-report", "version": 7, "report": {}})",
         {"cannot be loaded", "(root): version 7 is newer than this program reads (1)"}},
    };
    for (const Case& c : cases) {
        const auto before = boxes().size();
        // The call keeps the first arrangement, so only its template, rpt001, is damaged.
        ASSERT_TRUE(cave::test::writeFile(program + "Reports/rep_catalogue_rpt001.rtm", c.layout));
        auto call = callOf("rep_catalogue", c.language);
        call.reportsFolder = program + "Reports";
        EXPECT_FALSE(run(call)) << c.language;
        // Only the boxes added by this call are checked.
        const QString told = boxes().mid(before).join("\n");
        for (const QString& text : c.told)
            EXPECT_TRUE(told.contains(text)) << c.language << ": " << told.toStdString();
        EXPECT_EQ(pdfCount(), 0);
    }
}

} // namespace
