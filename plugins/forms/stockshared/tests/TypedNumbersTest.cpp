// Every number typed into the stock forms (purchase price and quantity, the
// quantity of an exit by number) is read by the program language whatever
// the process locale: stored as typed, or refused with its reason.
#include "DbTestKit.h"
#include "Globals.h"
#include "Language.h"
#include "ProgramLanguage.h"
#include "Settings.h"
#include "StockFixture.h"
#include "TestSupport.h"
#include "TypedNumberTable.h"

#include <QLabel>
#include <QTest>

using namespace cave;
using namespace cave::stocktest;
using cave::test::isStoredValue;

namespace {

// Each pass sets a program language and a process locale, types a number into a field and reads
// back what was stored.
class TypedNumbersTest : public StockFixture {
  protected:
    void TearDown() override
    {
        // Restores the C locale, so a later test does not inherit the French or English default
        // set here.
        QLocale::setDefault(QLocale::c());
        StockFixture::TearDown();
    }
    // The program language, then the locale set up as the program does it.
    void setUp(bool french, const QLocale& system)
    {
        Globals& g = globals();
        g.languageFile = french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
        g.languageCode = french ? QStringLiteral("FR") : QStringLiteral("EN");
        settings::SetLanguage(g.languageCode);
        // The default locale is whatever `displayLocale` builds from `system`, set after the
        // language.
        QLocale::setDefault(displayLocale(system));
    }
    // Selects the whole field and deletes it before typing, so the typed text replaces the field's
    // starting value instead of joining it.
    static void type(QWidget* form, const char* name, const QString& text)
    {
        auto* edit = form->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    QString lastPurchase(const char* column)
    {
        // The column is cast to text in the database, from the newest purchase row, through a
        // separate connection.
        return QString::fromStdString(dbtest::Connection(m_data + QStringLiteral("cave.dat"))
                                          .table(QStringLiteral("SELECT CAST(%1 AS VARCHAR(24)) FROM ENTREES WHERE "
                                                                "ENT_IDX = (SELECT MAX(ENT_IDX) FROM ENTREES)")
                                                     .arg(QLatin1String(column))));
    }
    // Types `text` into a purchase field, then OK: the message keys shown,
    // and the value stored when the purchase was written.
    QPair<QStringList, QString> purchase(int wine, const char* field, const QString& text)
    {
        // Counted before, so `written` below is true only if this run added a purchase.
        const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM ENTREES"));
        run("stockin.dll", {QStringLiteral("_CLE=%1").arg(wine)}, [&](QWidget* form) {
            type(form, field, text);
            click(form, "BtnOK");
            closeIfOpen(form);
        });
        const bool written = scalar(QStringLiteral("SELECT COUNT(*) FROM ENTREES")) > before;
        // The quantity field maps to "ENT_QTE". Any other field is taken to be the price.
        const char* column = QLatin1String(field) == QLatin1String("Ed_Qte_Achat") ? "ENT_QTE" : "ENT_PRIX_ACHAT";
        return {takeMessages(), written ? lastPurchase(column) : QString()};
    }
};

void expectOutcome(const char* expected, const QStringList& messages, const QString& stored)
{
    // `expected` is either a stored value or a message key. Values are compared as numbers, so
    // "12.50" and "12.5" match.
    if (isStoredValue(expected)) {
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(stored.toDouble(), QString::fromLatin1(expected).toDouble()) << stored.toStdString();
    } else {
        EXPECT_EQ(messages, QStringList{QLatin1String(expected)});
        EXPECT_EQ(stored, QString()) << "nothing written";
    }
}

} // namespace

TEST_F(TypedNumbersTest, PurchasePriceAndQuantityAndExitByNumberQuantityInEveryLocaleAndLanguage)
{
    // A stock of 100000 keeps the exits by number from ever being refused for want of bottles.
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 100000);
    for (const auto& locale : cave::test::processLocales()) {
        for (const bool french : {false, true}) {
            // Each locale is tried with both languages. Every typed text is checked in three
            // fields, each against its own expected result.
            setUp(french, locale.locale);
            for (const auto& c : cave::test::kTypedNumbers) {
                SCOPED_TRACE(std::string(locale.name) + (french ? " FR " : " EN ") + c.text);
                const QString text = QString::fromUtf8(c.text);
                {
                    SCOPED_TRACE("purchase price");
                    const auto [messages, stored] = purchase(wine, "Ed_Prix_Achat", text);
                    expectOutcome(c.price[french], messages, stored);
                }
                {
                    SCOPED_TRACE("purchase quantity");
                    const auto [messages, stored] = purchase(wine, "Ed_Qte_Achat", text);
                    expectOutcome(c.quantity[french], messages, stored);
                }
                {
                    SCOPED_TRACE("exit by number quantity");
                    const int exits = exitsOf(wine);
                    run("barcodes.dll", {}, [&](QWidget* form) {
                        type(form, "EdQte", text);
                        auto* number = form->findChild<QLineEdit*>(QStringLiteral("EdNum"));
                        number->setText(QString::number(wine));
                        // Return in the number field records the exit, in place of BtnOk.
                        QTest::keyClick(number, Qt::Key_Return);
                        click(form, "BtnClose");
                    });
                    // A stored value exists only when a new exit appeared. It then is the quantity
                    // of the highest exit.
                    const QString stored =
                        exitsOf(wine) > exits
                            ? QString::number(scalar(QStringLiteral("SELECT SOR_QTE FROM SORTIES WHERE SOR_IDX = "
                                                                    "(SELECT MAX(SOR_IDX) FROM SORTIES)")))
                            : QString();
                    QStringList messages = takeMessages();
                    messages.removeAll(QStringLiteral("BottleRemoved")); // told after a good exit
                    expectOutcome(c.quantity[french], messages, stored);
                }
            }
        }
    }
    expectStockMatchesRows(wine);
}

// In French: the price the forms accept is capped so that every sum of the
// cellar fits its column; a price above it is refused with the range shown
// as money, and two purchases of 9,000 bottles at the largest price add up
// in the summary without an engine error.
TEST_F(TypedNumbersTest, AtTheLargestPriceThePurchasesAddUpInTheFrenchSummary)
{
    setUp(true, QLocale(QLocale::French, QLocale::France));
    // The summary library is copied next to the forms so that it can be run below.
    ASSERT_TRUE(
        cave::test::copyFile(cave::test::appFolder() + QStringLiteral("recap.so"), m_app + QStringLiteral("recap.so")));
    // French grouping and spacing may use narrow or ordinary no-break spaces. These are turned
    // into plain spaces so the texts compare with ordinary ones.
    const auto blanks = [](QString text) {
        return text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    };
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 0);
    const auto buy = [&](const QString& price) {
        QString told;
        run("stockin.dll", {QStringLiteral("_CLE=%1").arg(wine)}, [&](QWidget* form) {
            // "9 000" uses a space as group separator, as typed in French.
            type(form, "Ed_Qte_Achat", QStringLiteral("9 000"));
            type(form, "Ed_Prix_Achat", price);
            click(form, "BtnOK");
            // Read while the form is open: the raw messages file, a key then a tab and the text
            // shown.
            told = blanks(QString::fromUtf8(cave::test::readFile(m_messages)));
            closeIfOpen(form);
        });
        takeMessages();
        return told;
    };
    // Both prices are above 9 000 000,00, so both are refused with the range shown as money.
    for (const char* above : {"99 999 999 999,9999", "9 000 000,01"}) {
        SCOPED_TRACE(above);
        const QString told = buy(QLatin1String(above));
        EXPECT_TRUE(told.startsWith(QStringLiteral("NumberOutOfRange\t"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral(" de 0,00 à 9 000 000,00."))) << told.toStdString();
    }
    // The cap itself is accepted, with or without grouping, so nothing is told.
    EXPECT_EQ(buy(QStringLiteral("9 000 000")), QString());
    EXPECT_EQ(buy(QStringLiteral("9000000")), QString());
    // Two purchases of 9 000 bottles make 18000.
    EXPECT_EQ(stockOf(wine), 18000);

    QStringList shown;
    run("recap.dll", {}, [&](QWidget* form) {
        for (const char* sum : {"LblNbBottles", "LblValBuyBottles", "LblValAvgBottles", "LblValTotalActualBottles"})
            shown << blanks(form->findChild<QLabel*>(QLatin1String(sum) + QStringLiteral("_Value"))->text());
        click(form, "BtnClose");
    });
    EXPECT_EQ(takeMessages(), QStringList()) << "no engine error";
    // 18000 bottles at 9 000 000 each is 162 000 000 000. All three money sums show that amount
    // without overflowing.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("18000"), QStringLiteral("162 000 000 000,00 €"),
                                  QStringLiteral("162 000 000 000,00 €"), QStringLiteral("162 000 000 000,00 €")}));
}
