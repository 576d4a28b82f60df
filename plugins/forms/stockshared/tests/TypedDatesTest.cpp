// Dates typed after a click into the date of every stock form (purchase,
// exit, exit by number), as a French and an English collector type them on
// a machine that names no locale: the date the form then stores.
#include "DateTyping.h"
#include "Globals.h"
#include "ProgramLanguage.h"
#include "Settings.h"
#include "StockFixture.h"

#include <QDateTimeEdit>
#include <QTest>

using namespace cave;
using namespace cave::stocktest;

namespace {

struct DateForm {
    const char* library;
    const char* editor;
    const char* table; // where the date is stored, in the row with the highest key
    const char* dateColumn;
    const char* keyColumn;
};

const DateForm kForms[] = {
    {"stockin.dll", "EdDateEntree", "ENTREES", "ENT_DATE", "ENT_IDX"},
    {"stockout.dll", "EdDateSortie", "SORTIES", "SOR_DATE", "SOR_IDX"},
    {"barcodes.dll", "EdDateDrink", "SORTIES", "SOR_DATE", "SOR_IDX"},
};

class TypedDatesTest : public StockFixture {
  protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        StockFixture::TearDown();
    }
    void useLanguage(bool french)
    {
        Globals& g = globals();
        g.languageFile = french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
        g.languageCode = french ? QStringLiteral("FR") : QStringLiteral("EN");
        settings::SetLanguage(g.languageCode);
        QLocale::setDefault(displayLocale(QLocale::c()));
    }
    // Plays the case on the form's date, then writes the purchase or exit.
    void enter(const DateForm& form, int wine, const cave::test::DateTypingCase& c)
    {
        const bool byNumber = QLatin1String(form.library) == QLatin1String("barcodes.dll");
        const QStringList block = byNumber ? QStringList() : QStringList{QStringLiteral("_CLE=%1").arg(wine)};
        run(form.library, block, [&](QWidget* w) {
            cave::test::typeDate(w->findChild<QDateTimeEdit*>(QLatin1String(form.editor)), c);
            if (byNumber) {
                auto* number = w->findChild<QLineEdit*>(QStringLiteral("EdNum"));
                number->setText(QString::number(wine));
                QTest::keyClick(number, Qt::Key_Return);
                click(w, "BtnClose");
            } else {
                click(w, "BtnOK");
                closeIfOpen(w);
            }
        });
    }
    QDate lastDate(const DateForm& form)
    {
        const Result<QVariant> value = DM_Objet->scalarValue(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (SELECT MAX(%3) FROM %2)")
                .arg(QLatin1String(form.dateColumn), QLatin1String(form.table), QLatin1String(form.keyColumn)));
        EXPECT_TRUE(value.ok()) << value.error().toStdString();
        return value.value().toDate();
    }
};

} // namespace

TEST_F(TypedDatesTest, EveryStockFormStoresTheDateTypedAfterAClick)
{
    const int wine = addWine(QStringLiteral("Clos des Dates"), 1000);
    for (const bool french : {true, false}) {
        useLanguage(french);
        for (const DateForm& form : kForms) {
            for (const auto& c : cave::test::kDateTypings) {
                SCOPED_TRACE(std::string(french ? "FR " : "EN ") + form.library + ", " + c.name);
                enter(form, wine, c);
                QStringList messages = takeMessages();
                messages.removeAll(QStringLiteral("BottleRemoved"));
                EXPECT_EQ(messages, QStringList());
                EXPECT_EQ(lastDate(form), cave::test::expectedDate(c));
            }
        }
    }
    expectStockMatchesRows(wine);
}
