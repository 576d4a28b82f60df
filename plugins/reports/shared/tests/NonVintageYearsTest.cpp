// A wine without drink or peak years (0, as non-vintage wines hold them)
// prints them empty, as the grid shows them; a wine with years prints them.
#include "ReportLibraryTest.h"
#include "ShippedLayouts.h"

#include <QRegularExpression>

namespace {

class NonVintageYears : public cave::test::ReportLibraryTest {};

TEST_F(NonVintageYears, PrintEmptyWhereAVintageWinePrintsItsYears)
{
    // Wine 8 gets zero years and no vintage, and wine 1 gets real years, so each case can compare
    // an empty output with a printed one.
    exec({"UPDATE VINS SET VIN_BOIRE_DEBUT = 0, VIN_BOIRE_FIN = 0, VIN_APOGEE_DEBUT = 0, VIN_APOGEE_FIN = 0, "
          "VIN_MILLESIME = NULL, VIN_QTE = 2 WHERE VIN_IDX = 8",
          "UPDATE VINS SET VIN_BOIRE_DEBUT = 2020, VIN_BOIRE_FIN = 2024, VIN_APOGEE_DEBUT = 2021, "
          "VIN_APOGEE_FIN = 2023, VIN_QTE = 2 WHERE VIN_IDX = 1"});
    struct Case {
        const char* library;
        const char* choice;
        QStringList items;
    };
    const Case cases[] = {
        {"rep_catalogue", "RG_SimpleList", {"TxtStart", "TxtEnd"}},
        {"rep_drinknow", "", {"TxtStart", "TxtEnd", "TxtApogeeStart", "TxtApogeeEnd"}},
        {"rep_cellarlog", "", {"TxtDrinkFrom", "TxtDrinkTo"}},
        {"rep_winesheet", "", {"TxtDrinkFrom", "TxtDrinkTo"}},
        {"rep_winesheet2", "", {"TxtDrinkFrom", "TxtDrinkTo"}},
    };
    // Anchored at both ends, the pattern accepts only a four-digit year from 2000 to 2099 and
    // nothing around it.
    const QRegularExpression year("^20\\d\\d$");
    QMap<QString, int> runs;
    for (const Case& c : cases) {
        for (const int wine : {8, 1}) {
            auto call = callOf(c.library);
            // One wine per run, so each item must appear exactly once.
            call.where = QString("WHERE VIN_IDX = %1").arg(wine);
            const QString choice = c.choice;
            // An empty choice is passed to the libraries whose case names none.
            call.dialog = [choice](QDialog& d) { return cave::reports::pickChoice(d, choice); };
            ASSERT_TRUE(run(call)) << c.library << boxes().join("\n").toStdString();
            // Counts runs per library to find the matching output number, since each library
            // prints twice.
            const int n = ++runs[c.library];
            for (const QString& item : c.items) {
                const QStringList texts = itemTexts(c.library, item, n);
                ASSERT_EQ(texts.size(), 1) << c.library << " " << item.toStdString() << " wine " << wine;
                if (wine == 8)
                    EXPECT_EQ(texts.first(), "") << c.library << " " << item.toStdString();
                else
                    EXPECT_TRUE(year.match(texts.first()).hasMatch())
                        << c.library << " " << texts.first().toStdString();
            }
        }
    }
}

} // namespace
