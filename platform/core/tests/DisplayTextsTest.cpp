#include "DisplayTexts.h"
#include "ProgramLanguage.h"

#include <gtest/gtest.h>

namespace {

QString g_language;

QString blanksAsSpaces(QString text)
{
    return text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
}

} // namespace

// Money and dates as each process locale and program language show them:
// a named locale governs; with none named, French shows its own way and
// English, which names no country, shows no currency sign and dates that
// read one way only.
TEST(DisplayTexts, MoneyAndDatesFollowTheNamedLocaleOrTheLanguage)
{
    const struct {
        const char* system;
        const char* language;
        const char* money;
        const char* date;
        const char* dateTime;
    } cases[] = {
        {"C", "EN", "1,250.00", "2026-12-13", "2026-12-13 14:05"},
        {"C", "FR", "1 250,00 €", "13/12/2026", "13/12/2026 14:05"},
        {"en_GB", "EN", "£1,250.00", "13/12/2026", "13/12/2026 14:05"},
        {"en_GB", "FR", "£1,250.00", "13/12/2026", "13/12/2026 14:05"},
        {"fr_FR", "EN", "1 250,00 €", "13/12/2026", "13/12/2026 14:05"},
        {"en_US", "EN", "$1,250.00", "12/13/26", "12/13/26 2:05 PM"},
    };
    cave::setLanguageCodeSource(+[] { return g_language; });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.language);
        g_language = QLatin1String(c.language);
        const QLocale shown = cave::displayLocale(QLocale(QLatin1String(c.system)));
        EXPECT_EQ(blanksAsSpaces(cave::moneyText(1250, shown)), QString::fromUtf8(c.money));
        EXPECT_EQ(cave::dateText(QDate(2026, 12, 13), shown), QLatin1String(c.date));
        EXPECT_EQ(blanksAsSpaces(cave::dateTimeText(QDateTime(QDate(2026, 12, 13), QTime(14, 5)), shown)),
                  QLatin1String(c.dateTime));
    }
    cave::setLanguageCodeSource(nullptr);
}
