// Every number typed into the stock forms (purchase price and quantity, the
// quantity of an exit by number) is read by the program language whatever
// the process locale: stored as typed, or refused with its reason.
#include "DbTestKit.h"
#include "Globals.h"
#include "Language.h"
#include "ProgramLanguage.h"
#include "Settings.h"
#include "StockFixture.h"
#include "TypedNumberTable.h"

#include <QTest>

using namespace cave;
using namespace cave::stocktest;
using cave::test::isStoredValue;

namespace {

class TypedNumbersTest : public StockFixture {
  protected:
    void TearDown() override
    {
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
        QLocale::setDefault(displayLocale(system));
    }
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
        return QString::fromStdString(dbtest::Connection(m_data + QStringLiteral("cave.dat"))
                                          .table(QStringLiteral("SELECT CAST(%1 AS VARCHAR(24)) FROM ENTREES WHERE "
                                                                "ENT_IDX = (SELECT MAX(ENT_IDX) FROM ENTREES)")
                                                     .arg(QLatin1String(column))));
    }
    // Types `text` into a purchase field, then OK: the message keys shown,
    // and the value stored when the purchase was written.
    QPair<QStringList, QString> purchase(int wine, const char* field, const QString& text)
    {
        const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM ENTREES"));
        run("stockin.dll", {QStringLiteral("_CLE=%1").arg(wine)}, [&](QWidget* form) {
            type(form, field, text);
            click(form, "BtnOK");
            closeIfOpen(form);
        });
        const bool written = scalar(QStringLiteral("SELECT COUNT(*) FROM ENTREES")) > before;
        const char* column = QLatin1String(field) == QLatin1String("Ed_Qte_Achat") ? "ENT_QTE" : "ENT_PRIX_ACHAT";
        return {takeMessages(), written ? lastPurchase(column) : QString()};
    }
};

void expectOutcome(const char* expected, const QStringList& messages, const QString& stored)
{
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
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 100000);
    for (const auto& locale : cave::test::processLocales()) {
        for (const bool french : {false, true}) {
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
                        QTest::keyClick(number, Qt::Key_Return);
                        click(form, "BtnClose");
                    });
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
