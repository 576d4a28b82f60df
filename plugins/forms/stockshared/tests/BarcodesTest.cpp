// Exits by wine number through the real library: the quantity and date
// rules, the stock check and one transaction per exit.
#include "StockFixture.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <optional>

using namespace cave;
using namespace cave::stocktest;

namespace {

// Drives the exits-by-number form. Each scan fills in the quantity before the number, so the
// quantity is already in place when Return in the number edit takes the bottles out.
class BarcodesTest : public StockFixture {
  protected:
    // Types each number with its quantity and Enter, as a scanner does, then closes.
    QString scan(const QList<QPair<QString, QString>>& numbersAndQuantities,
                 const std::function<void(QWidget*)>& before = {})
    {
        // The string is the library's answer. Every barcode test expects "1", even when each exit
        // in the session was refused.
        return run("barcodes.dll", {}, [&](QWidget* form) {
            // Runs before any number is typed, so a test can set the drink date that every exit of
            // the session will use.
            if (before)
                before(form);
            for (const auto& [number, quantity] : numbersAndQuantities) {
                setText(form, "EdQte", quantity);
                auto* edit = form->findChild<QLineEdit*>(QStringLiteral("EdNum"));
                edit->setText(number);
                QTest::keyClick(edit, Qt::Key_Return);
            }
            click(form, "BtnClose");
        });
    }
};

} // namespace

// Each case takes one exit from a fresh wine holding 3. Empty and "0" both take one bottle. "4"
// asks for more than the 3 held, so nothing is written and the stock stays 3.
TEST_F(BarcodesTest, QuantitiesAndNumbersAreCheckedBeforeAnythingIsWritten)
{
    const struct {
        const char* name;
        const char* quantity;
        QStringList messages;
        // The expected stock is 3 minus the bottles taken. For example, "the whole stock" leaves 3
        // - 3 = 0.
        int stockAfter; // of a wine holding 3
    } cases[] = {
        {"one bottle", "1", {}, 2},
        {"empty means one", "", {}, 2},
        {"zero means one", "0", {}, 2},
        {"the whole stock", "3", {}, 0},
        {"one more than the stock", "4", {QStringLiteral("NotEnoughBottles")}, 3},
        {"negative", "-1", {QStringLiteral("QtyRequired")}, 3},
        {"not a number", "2x", {QStringLiteral("NumberInvalid")}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new wine per case, so an exit accepted in an earlier case cannot change this case's
        // stock.
        const int wine = addWine(QString::fromUtf8(c.name), 3);
        EXPECT_EQ(scan({{QString::number(wine), QLatin1String(c.quantity)}}), QStringLiteral("1"));
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_EQ(stockOf(wine), c.stockAfter);
        // Makes sure the stock counters and the SORTIES rows agree. An exit that updated VIN_QTE
        // or VIN_SORTIES without writing its row, or the other way round, would fail here.
        expectStockMatchesRows(wine);
    }
}

TEST_F(BarcodesTest, SeveralNumbersInOneSessionAndUnknownNumbers)
{
    const int first = addWine(QStringLiteral("Domaine Ferrand"), 2);
    const int second = addWine(QStringLiteral("Clos des Aubes"), 5);
    // Five scans in one session. 99999 matches no wine, "12a" is not an integer, and the blank
    // number is skipped. The two real wines go from 2 to 1 and from 5 to 3.
    EXPECT_EQ(scan({{QString::number(first), QStringLiteral("1")},
                    {QStringLiteral("99999"), QStringLiteral("1")},
                    {QStringLiteral("12a"), QStringLiteral("1")},
                    {QString::number(second), QStringLiteral("2")},
                    {QStringLiteral("   "), QStringLiteral("1")}}),
              QStringLiteral("1"));
    // Messages come in scan order. The all-blank number adds none.
    EXPECT_EQ(takeMessages(), (QStringList{QStringLiteral("WineNumberUnknown"), QStringLiteral("IntegerInvalid")}));
    EXPECT_EQ(stockOf(first), 1);
    EXPECT_EQ(stockOf(second), 3);
    // Only the two accepted exits are dated today, so none of the refused scans wrote a row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SORTIES WHERE SOR_DATE = CURRENT_DATE")), 2);
}

// An empty date and tomorrow are both refused with DrinkDateInvalid and write no exit. Today
// writes exactly one.
TEST_F(BarcodesTest, AnEmptyOrFutureDateIsRefusedAsByTheExitForm)
{
    const struct {
        const char* name;
        std::optional<QDate> date;
        QStringList messages;
        int exits;
    } cases[] = {
        {"empty", std::nullopt, {QStringLiteral("DrinkDateInvalid")}, 0},
        {"tomorrow", QDate::currentDate().addDays(1), {QStringLiteral("DrinkDateInvalid")}, 0},
        {"today", QDate::currentDate(), {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int wine = addWine(QString::fromUtf8(c.name), 2);
        EXPECT_EQ(scan({{QString::number(wine), QStringLiteral("1")}},
                       [&](QWidget* form) {
                           // An empty date is produced with clearDate, which sets the edit to its
                           // minimum date.
                           if (c.date)
                               setDate(form, "EdDateDrink", *c.date);
                           else
                               clearDate(form, "EdDateDrink");
                       }),
                  QStringLiteral("1"));
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_EQ(exitsOf(wine), c.exits);
    }
}

// Quantities 2, 2 and 1 on a stock of 3. The first leaves 1. The second asks for 2 while 1 is
// held, so it is refused and the label is emptied. The third takes the last bottle.
TEST_F(BarcodesTest, EachExitSaysWhichWineLostHowManyBottlesAndTheFormIsCentred)
{
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 3, QStringLiteral("Les Crays"), 2019);
    const QString number = QString::number(wine);
    QStringList shown;
    run("barcodes.dll", {}, [&](QWidget* form) {
        const QRect screen = form->screen()->availableGeometry();
        // Allows a few pixels of rounding between the form's centre and the screen's. The form has
        // no stored position, so it must open centred.
        EXPECT_LE((form->geometry().center() - screen.center()).manhattanLength(), 4) << "never stored: centred";
        auto* edit = form->findChild<QLineEdit*>(QStringLiteral("EdNum"));
        auto* said = form->findChild<QLabel*>(QStringLiteral("LblLastExit"));
        ASSERT_NE(said, nullptr);
        for (const char* quantity : {"2", "2", "1"}) {
            setText(form, "EdQte", QLatin1String(quantity));
            edit->setText(number);
            QTest::keyClick(edit, Qt::Key_Return);
            // The label is read after each Return, so the list holds one text per scan in order.
            shown << said->text();
        }
        click(form, "BtnClose");
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Wine no. %1, Domaine Ferrand - Les Crays - 2019: 2 bottle(s) taken "
                                                 "out, 1 left.")
                                      .arg(number),
                                  QString(),
                                  QStringLiteral("Wine no. %1, Domaine Ferrand - Les Crays - 2019: 1 bottle(s) taken "
                                                 "out, 0 left.")
                                      .arg(number)}));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("NotEnoughBottles")}) << "two asked, one in stock";
    EXPECT_EQ(stockOf(wine), 0);
}

// Each fault is a trigger that raises on every statement of that kind. The exit row, the stock and
// the place must all be as before, which shows the exit insert was undone with the failed step.
TEST_F(BarcodesTest, TheExitTheStockAndThePlaceGoInOneTransaction)
{
    const struct {
        const char* name;
        const char* table;
        const char* event;
    } faults[] = {
        {"the stock update fails", "VINS", "UPDATE"},
        {"the place deletion fails", "STOCK_VIN", "DELETE"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        const int wine = addWine(QString::fromUtf8(fault.name), 3);
        // One place, so the exit goes on to delete it. The STOCK_VIN DELETE fault can only fire if
        // that deletion is attempted.
        addPlaces(wine, 1);
        injectFault(fault.table, fault.event, "1 = 1");
        EXPECT_EQ(scan({{QString::number(wine), QStringLiteral("1")}}), QStringLiteral("1"));
        const QStringList shown = takeMessages();
        // Exactly one box: the failed statement is reported once, and no second report follows it.
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(exitsOf(wine), 0);
        EXPECT_EQ(stockOf(wine), 3);
        EXPECT_EQ(placesOf(wine), 1);
        // Drops this case's trigger so the next case meets only its own fault. The E_INJECTED
        // exception stays; injectFault ignores the failure of creating it again.
        ASSERT_TRUE(DM_Objet->ExecSql(
            QStringLiteral("DROP TRIGGER T_FAULT_%1_%2").arg(QLatin1String(fault.table), QLatin1String(fault.event))));
    }
}
