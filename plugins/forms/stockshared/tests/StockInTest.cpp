// The purchase plug-in through its real library: checks, answers, the
// supplier list and the failures of its writes.
#include "DbTestKit.h"
#include "StockFixture.h"

#include <QComboBox>

using namespace cave;
using namespace cave::stocktest;

namespace {

class StockInTest : public StockFixture {
  protected:
    QString purchaseForm(int wine, const std::function<void(QWidget*)>& act, int entryKey = 0)
    {
        // _CLEENTREE is added only for a key above 0, which opens that purchase for editing. 0
        // opens a new purchase.
        QStringList lines{QStringLiteral("_CLE=%1").arg(wine)};
        if (entryKey > 0)
            lines << QStringLiteral("_CLEENTREE=%1").arg(entryKey);
        return run("stockin.dll", lines, act);
    }
    int purchasesOf(int wine)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ENTREES WHERE ENT_CODE_VIN = ?"), {wine});
    }
    static QComboBox* suppliers(QWidget* form)
    {
        return form->findChild<QComboBox*>(QStringLiteral("DBL_Fournisseur"));
    }
};

} // namespace

// A wine with no purchase yet. The supplier list shows the contact's name trimmed. A date a year
// ahead is accepted here, unlike the exit date.
TEST_F(StockInTest, APurchaseIsWrittenWithItsSupplierAndTheStockRecalculated)
{
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 0);
    const int cellier = addContact(QStringLiteral("  Cellier du Port  "));
    const QDate nextYear = QDate::currentDate().addYears(1);
    const QString answer = purchaseForm(wine, [&](QWidget* form) {
        QComboBox* list = suppliers(form);
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->itemText(0), QStringLiteral("Cellier du Port"));
        list->setCurrentIndex(0);
        setDate(form, "EdDateEntree", nextYear);
        setText(form, "Ed_Qte_Achat", QStringLiteral("12"));
        setText(form, "Ed_Prix_Achat", QStringLiteral("14.50"));
        click(form, "BtnOK");
    });
    EXPECT_EQ(answer, QStringLiteral("1"));
    // Reads the table through a separate connection, one row with columns joined by "|". For
    // example, 12 bottles at 14.50 become "12|14.5|key|date".
    EXPECT_EQ(dbtest::Connection(m_data + QStringLiteral("cave.dat"))
                  .table(QStringLiteral("SELECT ENT_QTE, ENT_PRIX_ACHAT, ENT_CODE_FOURNISSEUR, ENT_DATE FROM ENTREES")),
              QStringLiteral("12|14.5|%1|%2").arg(cellier).arg(nextYear.toString(Qt::ISODate)).toStdString());
    EXPECT_EQ(stockOf(wine), 12);
    expectStockMatchesRows(wine);
}

// The price is read in the current default locale. "28,125" has two readings in an English
// session, because the comma may group thousands or mark decimals. Five decimals, text after the
// number, 1e308 and a negative price are each refused with their own key.
TEST_F(StockInTest, ThePriceTakesWhatTheLocaleWritesUpToFourDecimalsAndRefusesTheRest)
{
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 0);
    const QLocale french(QLocale::French, QLocale::France);
    const struct {
        const char* text;
        QLocale locale;
        const char* refusal; // or null: stored as `stored`
        const char* stored;
    } cases[] = {
        {"28,1234", french, nullptr, "28.1234"},          {"1 234,50", french, nullptr, "1234.5000"},
        {"28,125", french, "NumberTwoReadings", nullptr}, // in an English session
        {"1,234.5", QLocale::c(), nullptr, "1234.5000"},  {"28.12345", french, "NumberTooManyDecimals", nullptr},
        {"12 euros", french, "NumberInvalid", nullptr},   {"1e308", french, "NumberInvalid", nullptr},
        {"-5", french, "NumberOutOfRange", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The default locale is saved and restored around each case, so later cases and tests use
        // their own.
        const QLocale before;
        QLocale::setDefault(c.locale);
        bool stayedOpen = false;
        const QString answer = purchaseForm(wine, [&](QWidget* form) {
            setText(form, "Ed_Prix_Achat", QString::fromUtf8(c.text));
            click(form, "BtnOK");
            // OK was refused exactly when the form is still open afterwards.
            stayedOpen = form->isVisible();
            closeIfOpen(form);
        });
        QLocale::setDefault(before);
        EXPECT_EQ(stayedOpen, c.refusal != nullptr);
        EXPECT_EQ(takeMessages(), c.refusal ? QStringList{QLatin1String(c.refusal)} : QStringList());
        if (!c.refusal) {
            EXPECT_EQ(answer, QStringLiteral("1"));
            // The price is cast to text so the stored scale shows. For example, "1 234,50" gives
            // "1234.5000".
            EXPECT_EQ(dbtest::Connection(m_data + QStringLiteral("cave.dat"))
                          .table(QStringLiteral("SELECT CAST(ENT_PRIX_ACHAT AS VARCHAR(24)) FROM ENTREES WHERE "
                                                "ENT_IDX = (SELECT MAX(ENT_IDX) FROM ENTREES)")),
                      c.stored);
        }
    }
    // A stored price with four decimals is shown whole and kept when left alone.
    const int entry = scalar(QStringLiteral("SELECT MIN(ENT_IDX) FROM ENTREES WHERE ENT_CODE_VIN = ?"), {wine});
    const QLocale before;
    QLocale::setDefault(french);
    // Reopens the first purchase, stored as 28.1234, in French. It must be shown whole and, with
    // OK pressed unedited, still be 28.1234 afterwards.
    purchaseForm(
        wine,
        [](QWidget* form) {
            EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("Ed_Prix_Achat"))->text(), QStringLiteral("28,1234"));
            click(form, "BtnOK");
        },
        entry);
    QLocale::setDefault(before);
    EXPECT_EQ(dbtest::Connection(m_data + QStringLiteral("cave.dat"))
                  .table(QStringLiteral("SELECT CAST(ENT_PRIX_ACHAT AS VARCHAR(24)) FROM ENTREES WHERE ENT_IDX = %1")
                             .arg(entry)),
              "28.1234");
}

// Each case is refused. The answer is "0", and only the purchase written by addWine remains.
TEST_F(StockInTest, ChecksRefuseAnEmptyDateAndAQuantityBelowOne)
{
    const struct {
        const char* name;
        bool emptyDate;
        const char* quantity;
        const char* message;
    } cases[] = {
        {"empty date", true, "1", "DrinkDateInvalid"},
        {"quantity 0", false, "0", "QtyRequired"},
        {"negative quantity", false, "-3", "QtyRequired"},
        {"empty quantity", false, "", "QtyRequired"},
    };
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool stayedOpen = false;
        const QString answer = purchaseForm(wine, [&](QWidget* form) {
            if (c.emptyDate)
                clearDate(form, "EdDateEntree");
            setText(form, "Ed_Qte_Achat", QLatin1String(c.quantity));
            click(form, "BtnOK");
            stayedOpen = form->isVisible();
            closeIfOpen(form);
        });
        EXPECT_EQ(answer, QStringLiteral("0"));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(takeMessages(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(purchasesOf(wine), 1);
    }
}

// The fault fires only on a purchase whose comment is 'fail'. The single box shown carries the
// database's exception text, and nothing is saved.
TEST_F(StockInTest, AFailedWriteKeepsTheFormOpenAndAnswersNothingSaved)
{
    const int wine = addWine(QStringLiteral("Mas Pellier"), 2);
    injectFault("ENTREES", "INSERT", "NEW.ENT_COMMENTAIRE = 'fail'");
    QStringList shown;
    const QString answer = purchaseForm(wine, [&](QWidget* form) {
        setText(form, "EdCommentaire", QStringLiteral("fail"));
        click(form, "BtnOK");
        EXPECT_TRUE(form->isVisible());
        shown = takeMessages();
        click(form, "BtnCancel");
    });
    EXPECT_EQ(answer, QStringLiteral("0"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QLatin1String("injected fault")));
    EXPECT_EQ(purchasesOf(wine), 1);
    EXPECT_EQ(stockOf(wine), 2);
}

// A purchase or an exit is written together with the stock: a recalculation
// the database refuses takes it back too, and the form stays open.
TEST_F(StockInTest, AFailedRecalculationWritesNeitherThePurchaseNorTheExit)
{
    // Every VINS update fails, so both the purchase and the exit fail at their stock
    // recalculation. Each must show StockRecalcFailed, stay open, answer "0" and leave no row
    // behind.
    const int wine = addWine(QStringLiteral("Mas Pellier"), 2);
    injectFault("VINS", "UPDATE", "1 = 1");
    for (const char* library : {"stockin.dll", "stockout.dll"}) {
        SCOPED_TRACE(library);
        QStringList shown;
        const QString answer = run(library, {QStringLiteral("_CLE=%1").arg(wine)}, [&](QWidget* form) {
            click(form, "BtnOK");
            EXPECT_TRUE(form->isVisible());
            shown = takeMessages();
            click(form, "BtnCancel");
        });
        EXPECT_EQ(answer, QStringLiteral("0"));
        EXPECT_EQ(shown, QStringList{QStringLiteral("StockRecalcFailed")});
    }
    EXPECT_EQ(purchasesOf(wine), 1);
    EXPECT_EQ(exitsOf(wine), 0);
    expectStockMatchesRows(wine);
}

TEST_F(StockInTest, ASupplierChosenInTheContactsIsListedAndSelected)
{
    const int wine = addWine(QStringLiteral("Clos des Aubes"), 0);
    addContact(QStringLiteral("Anne Vins"));
    const int chosen = addContact(QStringLiteral("Zéphyr Cave"));
    // The recorder answers with the second contact's key. Nothing is selected before the button,
    // and afterwards that contact is listed and selected.
    setenv("CORKHAVEN_TEST_ANSWER", QByteArray::number(chosen).constData(), 1);
    const QString answer = purchaseForm(wine, [](QWidget* form) {
        EXPECT_EQ(suppliers(form)->currentIndex(), -1);
        click(form, "BtnAddFournisseur");
        EXPECT_EQ(suppliers(form)->currentText(), QStringLiteral("Zéphyr Cave"));
        click(form, "BtnOK");
    });
    EXPECT_EQ(answer, QStringLiteral("1"));
    const QByteArray call = takeOutsideCall();
    // The contacts plug-in must have been opened for choosing, shown by the _DOSELECT line.
    EXPECT_TRUE(call.contains("_DOSELECT=1\r\n")) << call.constData();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ENT_CODE_FOURNISSEUR FROM ENTREES WHERE ENT_CODE_VIN = ?"), {wine}),
              chosen);
}

// addWine writes one purchase of 6. Editing it to 9 updates that row instead of adding one, so the
// stock is 9 and not 6 + 9 = 15.
TEST_F(StockInTest, EditingAPurchaseKeepsItsValuesAndUpdatesTheStock)
{
    const int wine = addWine(QStringLiteral("Clos des Aubes"), 6);
    const int entry = scalar(QStringLiteral("SELECT ENT_IDX FROM ENTREES WHERE ENT_CODE_VIN = ?"), {wine});
    const QString answer = purchaseForm(
        wine,
        [](QWidget* form) {
            EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("Ed_Qte_Achat"))->text(), QStringLiteral("6"));
            setText(form, "Ed_Qte_Achat", QStringLiteral("9"));
            click(form, "BtnOK");
        },
        entry);
    EXPECT_EQ(answer, QStringLiteral("1"));
    EXPECT_EQ(purchasesOf(wine), 1);
    EXPECT_EQ(stockOf(wine), 9);
    // A purchase with no price keeps none: an empty price is not 0.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM ENTREES WHERE ENT_IDX = ? AND ENT_PRIX_ACHAT IS NULL"), {entry}),
        1);
}
