// The purchase log and the pre-orders from the sample cellar.
#include "ProgramLanguage.h"
#include "ReportLibraryTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QRegularExpression>

namespace {

// The fixture adds nothing of its own; each test reaches the sample cellar and the printed output
// through the ReportLibraryTest helpers.
class PurchaseLogs : public cave::test::ReportLibraryTest {};

TEST_F(PurchaseLogs, ListEveryPurchaseWithItsTotalsInBothLanguages)
{
    struct Case {
        const char* language;
        QStringList captions;
    };
    // Each language lists captions that must appear in its page's text; both expect the section
    // name "(rep_entrees)" to be printed.
    const Case cases[] = {{"EN", {"Purchase log", "Estate", "Supplier", "Bottles bought", "(rep_entrees)"}},
                          {"FR", {"Journal des achats", "Fournisseur", "(rep_entrees)"}}};
    // The expected figures come from the database before any run, so the report is checked against
    // the same rows it reads.
    const int lines = scalar("SELECT COUNT(*) FROM ENTREES").toInt();
    const int bottles = scalar("SELECT SUM(ENT_QTE) FROM ENTREES").toInt();
    const QString supplier = scalar("SELECT FIRST 1 ADR_NOM FROM V_LISTE_ENTREES WHERE ADR_NOM <> ''").toString();
    // Outputs of rep_entries are numbered per run: the English run is output 1 and the French run
    // is output 2, and pdfText and itemTexts take that number.
    int n = 0;
    for (const Case& c : cases) {
        // On failure the texts of every message box shown so far are printed, which usually name
        // the cause.
        ASSERT_TRUE(run(callOf("rep_entries", c.language))) << boxes().join("\n").toStdString();
        const QString text = pdfText("rep_entries", ++n);
        for (const QString& caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << c.language << ": " << caption.toStdString();
        EXPECT_TRUE(text.contains(supplier)) << supplier.toStdString();
        // With no date or supplier limit, each row of ENTREES prints one quantity item.
        EXPECT_EQ(itemTexts("rep_entries", "TxtQty", n).size(), lines);
        EXPECT_EQ(itemTexts("rep_entries", "SumQty", n), QStringList{QString::number(bottles)});
        const QStringList cuvees = itemTexts("rep_entries", "TxtCuvee", n);
        // Only purchases whose cuvée is not empty print a cuvée line, so the count is taken from
        // the view with the same condition.
        EXPECT_EQ(cuvees.size(), scalar("SELECT COUNT(*) FROM V_LISTE_ENTREES WHERE VIN_CUVEE <> ''").toInt());
    }
    // Neither run may have raised a message box.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(PurchaseLogs, ADateRangeAndASupplierNarrowTheLines)
{
    // The supplier of the earliest-dated purchase that has a supplier code above zero.
    const QVariant supplier = scalar("SELECT FIRST 1 ENT_CODE_FOURNISSEUR FROM ENTREES WHERE ENT_CODE_FOURNISSEUR > 0 "
                                     "ORDER BY ENT_DATE");
    const QDate first = scalar("SELECT MIN(ENT_DATE) FROM ENTREES").toDate();
    const QDate end = first.addYears(2);
    auto call = callOf("rep_entries");
    // The callback unticks both "all" boxes and fills the range and the supplier; findData answers
    // -1 for an absent supplier, so the return value tells whether the supplier could be chosen.
    call.dialog = [&](QDialog& d) {
        d.findChild<QCheckBox*>("CB_AllDates")->setChecked(false);
        d.findChild<QDateEdit*>("DateDebut")->setDate(first);
        d.findChild<QDateEdit*>("DateFin")->setDate(end);
        d.findChild<QCheckBox*>("CB_AllSuppliers")->setChecked(false);
        auto* box = d.findChild<QComboBox*>("ChoixFournisseur");
        box->setCurrentIndex(box->findData(supplier));
        return box->currentIndex() >= 0;
    };
    ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
    // BETWEEN includes both ends, and the dates go in as MM/dd/yyyy literals; for example, a first
    // date of 5 March 2019 gives '03/05/2019' and '03/05/2021'.
    const int expected = scalar(QString("SELECT COUNT(*) FROM ENTREES WHERE ENT_CODE_FOURNISSEUR = %1 AND ENT_DATE "
                                        "BETWEEN '%2' AND '%3'")
                                    .arg(supplier.toInt())
                                    .arg(first.toString("MM/dd/yyyy"), end.toString("MM/dd/yyyy")))
                             .toInt();
    // Without at least one matching line, the count check below would pass on an empty report.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(itemTexts("rep_entries", "TxtQty").size(), expected);
}

TEST_F(PurchaseLogs, PreOrdersListOnlyPurchasesDatedAfterToday)
{
    // Moves the purchase with the lowest index 30 days past today, so at least one pre-order
    // exists whatever the sample dates are.
    exec({"UPDATE ENTREES SET ENT_DATE = DATEADD(30 DAY TO CURRENT_DATE) WHERE ENT_IDX = "
          "(SELECT MIN(ENT_IDX) FROM ENTREES)"});
    const int future = scalar("SELECT COUNT(*) FROM ENTREES WHERE ENT_DATE > CURRENT_DATE").toInt();
    // The English run is output 1 and the French run is output 2 of rep_futures.
    for (const char* language : {"EN", "FR"}) {
        ASSERT_TRUE(run(callOf("rep_futures", language))) << boxes().join("\n").toStdString();
    }
    EXPECT_TRUE(pdfText("rep_futures", 1).contains("Pre-orders"));
    EXPECT_TRUE(pdfText("rep_futures", 2).contains("(rep_entrees)"));
    EXPECT_EQ(itemTexts("rep_futures", "TxtQty").size(), future);
}

// Under a locale that names none (LANG=C.UTF-8) the program shows numbers,
// money and dates as its language writes them: French its own way, English
// of no country without a currency sign and with dates that read one way.
TEST_F(PurchaseLogs, WithNoLocaleNamedAReportShowsTheLanguagesMoneyAndDates)
{
    // One purchase gets a fixed price, a quantity of one and a fixed date, so its printed texts
    // can be expected exactly.
    exec({"UPDATE ENTREES SET ENT_PRIX_ACHAT = 3325.85, ENT_QTE = 1, ENT_DATE = '2026-12-13' WHERE ENT_IDX = "
          "(SELECT MIN(ENT_IDX) FROM ENTREES)"});
    const struct {
        const char* language;
        const char* price;
        const char* date;
    } cases[] = {{"FR", "3 325,85 €", "13/12/2026"}, {"EN", "3,325.85", "2026-12-13"}};
    int printed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The lambda below has no captures, so unary + can turn it into a function pointer; it
        // therefore reads the language through this static.
        static QString language;
        language = QLatin1String(c.language);
        cave::setLanguageCodeSource(+[] { return language; });
        // The default locale is derived from the C locale, as it would be under LANG=C.UTF-8.
        QLocale::setDefault(cave::displayLocale(QLocale::c()));
        const bool ran = run(callOf("rep_entries", c.language));
        // The locale and the language source are restored before the assertion, so a failed ASSERT
        // cannot leave them set for later tests.
        QLocale::setDefault(QLocale::c());
        cave::setLanguageCodeSource(nullptr);
        ASSERT_TRUE(ran) << boxes().join("\n").toStdString();
        QStringList prices = itemTexts("rep_entries", "TxtPrice", ++printed);
        // Narrow no-break spaces and no-break spaces become plain spaces, so the expected strings
        // written with ordinary spaces can match.
        for (QString& price : prices)
            price.replace(QChar(0x202F), ' ').replace(QChar(0x00A0), ' ');
        // filter matches substrings, so exactly one price text must contain the expected price.
        EXPECT_EQ(prices.filter(QString::fromUtf8(c.price)).size(), 1) << prices.join(" | ").toStdString();
        // No price may show a dollar or pound sign.
        EXPECT_TRUE(prices.filter(QRegularExpression("[$£]")).isEmpty()) << prices.join(" | ").toStdString();
        const QStringList dates = itemTexts("rep_entries", "TxtENT_DATE", printed);
        EXPECT_TRUE(dates.contains(c.date)) << dates.join(" | ").toStdString();
    }
}

} // namespace
