// Every report that lists names by an ORDER BY prints them in the language's
// order, in English and in French: read back from each page model.
#include "NameOrderCases.h"
#include "ReportLibraryTest.h"

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

#include <functional>

namespace {

using cave::test::namesAsStored;
using cave::test::namesInOrder;
using cave::test::namesShown;

// Replaces the sample cellar with one wine per test name, so that every listed name comes from
// those names alone.
class ReportNameOrder : public cave::test::ReportLibraryTest {
  protected:
    // One wine per name, each in the appellation of its name, all in one
    // country and region, to drink now; a purchase from the supplier and an
    // exit of each; the dishes of the names paired with the first wine ("Ay",
    // whose details the wine sheet prints).
    void SetUp() override
    {
        // The base setup runs first, since the deletes and inserts below need its database
        // sandbox.
        ReportLibraryTest::SetUp();
        // Emptying these tables leaves only the rows inserted here for the reports to list;
        // country and region 990 hold every wine.
        exec({"DELETE FROM VINS", "DELETE FROM ENTREES", "DELETE FROM SORTIES", "DELETE FROM ADRESSES",
              "DELETE FROM L_ACCORDS", "INSERT INTO L_PAYS (PAY_IDX, PAY_NOM) VALUES (990, 'France')",
              "INSERT INTO L_REGIONS (REG_IDX, REG_NOM, REG_CODE_PAYS) VALUES (990, 'Région', 990)"});
        const QStringList names = namesAsStored();
        // Appellation indexes are 991 onwards in stored order, so first is the appellation of the
        // name that sorts first. For example, if that name is stored third (index 2), first is
        // 993.
        const int first = 990 + int(names.indexOf(namesInOrder().first())) + 1;
        for (int i = 0; i < names.size(); ++i) {
            // Doubling each quote lets a name be embedded in an SQL string literal.
            const QString n = QString(names[i]).replace(QLatin1Char('\''), QStringLiteral("''"));
            const QString k = QString::number(i + 1);
            // Row i gets appellation 991+i, wine and movements i+1, supplier 900+i and dish 800+i.
            // Every dish is paired with appellation `first`, so one wine's sheet lists all the
            // dishes.
            exec({QStringLiteral("INSERT INTO L_APPELLATIONS (APP_IDX, APP_NOM_APPELLATION, APP_CODE_REGION) "
                                 "VALUES (%1, '%2', 990)")
                      .arg(990 + i + 1)
                      .arg(n),
                  QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CODE_PAYS, VIN_CODE_REGION, "
                                 "VIN_CODE_APPELLATION, VIN_QTE, VIN_BOIRE_DEBUT, VIN_BOIRE_FIN) "
                                 "VALUES (%1, '%2', 990, 990, %3, 1, 2000, 2001)")
                      .arg(k, n)
                      .arg(990 + i + 1),
                  QStringLiteral("INSERT INTO ADRESSES (ADR_IDX, ADR_NOM, ADR_NOM_COMPLET) VALUES (%1, '%2', '%2')")
                      .arg(900 + i)
                      .arg(n),
                  QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_CODE_FOURNISSEUR) "
                                 "VALUES (%1, %1, '01/01/2020', 2, %2)")
                      .arg(k)
                      .arg(900 + i),
                  QStringLiteral("INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) "
                                 "VALUES (%1, %1, '01/01/2021', 1)")
                      .arg(k),
                  QStringLiteral("INSERT INTO L_PLATS (PLAT_IDX, PLAT_NOM) VALUES (%1, '%2')").arg(800 + i).arg(n),
                  QStringLiteral("INSERT INTO L_ACCORDS (ACC_CODE_APP, ACC_CODE_PLAT) VALUES (%1, %2)")
                      .arg(first)
                      .arg(800 + i)});
        }
    }
};

// Builds a dialog callback that checks the named radio button. A missing button fails the test,
// but the callback still returns true so the report goes on.
std::function<bool(QDialog&)> tick(const char* button)
{
    return [button](QDialog& d) {
        auto* b = d.findChild<QRadioButton*>(QLatin1String(button));
        EXPECT_TRUE(b) << button;
        if (b)
            b->setChecked(true);
        return true;
    };
}

TEST_F(ReportNameOrder, EveryReportListsNamesInTheLanguagesOrder)
{
    QStringList suppliers; // as the purchase log's options offer them
    const auto readSuppliers = [&suppliers](QDialog& d) {
        suppliers.clear();
        if (auto* combo = d.findChild<QComboBox*>(QStringLiteral("ChoixFournisseur"))) {
            for (int i = 0; i < combo->count(); ++i)
                suppliers << combo->itemText(i).section(QStringLiteral(" \u2013 "), 1);
        }
        // After reading the suppliers, it picks the same order as the exit log.
        return tick("RBCountryRegionAppellation")(d);
    };
    // Wines were numbered by stored position plus one, so this selects the wine whose name sorts
    // first.
    const QString firstWine =
        QStringLiteral("WHERE VIN_IDX = %1").arg(namesAsStored().indexOf(namesInOrder().first()) + 1);
    // An entry without a where clause leaves it empty, so that report prints all wines.
    const struct {
        const char* library;
        const char* what;
        const char* item; // the page model's items, in page order
        std::function<bool(QDialog&)> dialog;
        QString where = QString();
    } reports[] = {
        {"rep_catalogue", "by country, region and appellation", "HeadAppellation",
         tick("RG_GroupByCountryRegionAppellation")},
        {"rep_catalogue", "by country and region", "TxtWinery", tick("RG_GroupByCountryRegion")},
        {"rep_catalogue", "by type, country and region", "TxtWinery", tick("RG_GroupByWineTypeCountryRegion")},
        {"rep_cellarlog", "cellar book", "TxtWinery", {}},
        {"rep_drinknow", "wines to drink", "TxtWinery", {}},
        {"rep_winesheet", "a sheet per wine", "TxtWinery", {}},
        {"rep_winesheet", "the dishes of a wine", "TxtDish", {}, firstWine},
        {"rep_entries", "purchases by origin", "TxtVIN_DOMAINE_CHATEAU", readSuppliers},
        {"rep_exits", "exits by origin", "TxtVIN_DOMAINE_CHATEAU", tick("RBCountryRegionAppellation")},
        {"rep_contacts", "address list", "TxtName", {}},
    };
    QHash<QString, int> calls;
    for (const char* language : {"EN", "FR"}) {
        for (const auto& r : reports) {
            SCOPED_TRACE(std::string(r.library) + ", " + r.what + ", " + language);
            auto call = callOf(QLatin1String(r.library), QLatin1String(language));
            call.dialog = r.dialog;
            call.where = r.where;
            ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
            // rep_catalogue and rep_winesheet run three and two times in each language, and the
            // counter keeps growing across languages. So the second language's first catalogue is
            // output 4.
            const int n = ++calls[QLatin1String(r.library)];
            EXPECT_EQ(
                namesShown(itemTexts(QLatin1String(r.library), QLatin1String(r.item), n)).join(" | ").toStdString(),
                namesInOrder().join(" | ").toStdString());
        }
        // The suppliers are those read at this language's rep_entries run.
        EXPECT_EQ(namesShown(suppliers).join(" | ").toStdString(), namesInOrder().join(" | ").toStdString())
            << "the purchase log's suppliers, " << language;
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

} // namespace
