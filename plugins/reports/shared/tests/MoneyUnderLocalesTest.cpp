// Money prints under every locale, with the locale's separators and its
// symbol when it has one: the wine sheet and the purchase log printed by the
// sample printer in a process of each locale.
#include "ReportLibraryTest.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QProcess>

namespace {

class MoneyUnderLocales : public cave::test::ReportLibraryTest {
  protected:
    // Prints the libraries in a process whose locale is `locale`; the page
    // models land in the answered folder.
    QString printUnder(const QString& locale, const QStringList& libraries)
    {
        const QString out = cave::test::makeTempFolder("money-" + locale);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LANG", "LC_MONETARY", "LC_NUMERIC"})
            env.insert(name, locale);
        p.setProcessEnvironment(env);
        p.start(CAVE_REPORT_SAMPLES_TOOL, QStringList{"--out", out, "--database", databasePath()} + libraries);
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return out;
    }

    // The texts of the items named `item` in a page model file of printUnder().
    static QStringList itemTexts(const QString& jsonFile, const QString& item)
    {
        return ReportLibraryTest::itemTexts(QJsonDocument::fromJson(cave::test::readFile(jsonFile)).object(), item);
    }

    // The values of a one-column query (null ones too).
    QVariantList amounts(const QString& sql)
    {
        QVariantList values;
        const int n = scalar("SELECT COUNT(*) FROM (" + sql + ")").toInt();
        for (int i = 0; i < n; ++i)
            values << scalar(QString("SELECT FIRST 1 SKIP %1 * FROM (%2)").arg(i).arg(sql));
        return values;
    }
};

// How each locale writes an amount: its separators, its symbol when it has one.
QString money(double value, const QString& locale)
{
    const bool french = locale.startsWith("fr");
    const QString number =
        QLocale(french ? QLocale::French : QLocale::English, french ? QLocale::France : QLocale::UnitedStates)
            .toString(value, 'f', 2);
    if (french)
        return number + " €";
    if (locale.startsWith("en_US"))
        return "$" + number;
    return number;
}

// Sorted, and joined for a readable comparison; a null amount prints nothing.
std::string moneyTexts(const QVariantList& values, const QString& locale)
{
    QStringList texts;
    for (const QVariant& v : values)
        texts << (v.isNull() ? QString() : money(v.toDouble(), locale));
    texts.sort();
    return texts.join(" | ").toStdString();
}

std::string sorted(QStringList texts)
{
    texts.sort();
    return texts.join(" | ").toStdString();
}

TEST_F(MoneyUnderLocales, TheWineSheetAndThePurchaseLogShowEveryAmount)
{
    const QVariantList prices = amounts("SELECT ENT_PRIX_ACHAT FROM V_LISTE_ENTREES ORDER BY 1");
    const QVariantList totals = amounts("SELECT ENT_TOTAL FROM V_LISTE_ENTREES ORDER BY 1");
    const QVariantList winePrices = amounts("SELECT ENT_PRIX_ACHAT FROM ENTREES WHERE ENT_CODE_VIN = 1 ORDER BY 1");
    const QVariantList wineValues = amounts("SELECT VIN_VALEUR_ACTUELLE FROM V_IMP_CAVE1 WHERE VIN_IDX = 1 UNION ALL "
                                            "SELECT VIN_VALEUR_TOTALE FROM V_IMP_CAVE1 WHERE VIN_IDX = 1 UNION ALL "
                                            "SELECT VIN_VALEUR_MOYENNE FROM V_IMP_CAVE1 WHERE VIN_IDX = 1");
    ASSERT_GT(prices.size(), 10);
    ASSERT_EQ(winePrices.size(), 2);
    ASSERT_EQ(wineValues.size(), 3);
    double sum = 0;
    for (const QVariant& t : totals)
        sum += t.toDouble();
    for (const QString locale : {"C", "C.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(locale.toStdString());
        const QString out = printUnder(locale, {"rep_winesheet", "rep_entries"});
        const QString log = out + "/rep_entries-1.json";
        EXPECT_EQ(sorted(itemTexts(log, "TxtPrice")), moneyTexts(prices, locale));
        EXPECT_EQ(sorted(itemTexts(log, "TxtTotal")), moneyTexts(totals, locale));
        EXPECT_EQ(sorted(itemTexts(log, "SumTotal")), money(sum, locale).toStdString());
        const QString sheet = out + "/rep_winesheet-1.json";
        EXPECT_EQ(sorted(itemTexts(sheet, "TxtPrice")), moneyTexts(winePrices, locale));
        QStringList values;
        for (const char* item : {"TxtCurrentValue", "TxtTotalValue", "TxtAverageValue"})
            values << itemTexts(sheet, item);
        EXPECT_EQ(sorted(values), moneyTexts(wineValues, locale));
    }
}

} // namespace
