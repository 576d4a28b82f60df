// Day numbers, date patterns and date reading under fixed settings and a fixed clock.
#include "qsDateFormat.h"
#include "qsDateUtils.h"
#include "qsFormatSettings.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

using namespace cave::qs;

namespace {

// 1 March 2024 at 14:05:09.007, as a day number plus a day fraction. With this as the clock, a
// text without a year reads as 2024, and "within 50 years" is judged from 2024.
double fixedNow()
{
    return *encodeDate(2024, 3, 1) + *encodeTime(14, 5, 9, 7);
}

class DateText : public ::testing::Test {
  protected:
    void SetUp() override { setClock(fixedNow); }
    // Passing nullptr undoes the clock SetUp installed, so each test starts from its own SetUp.
    void TearDown() override { setClock(nullptr); }

    // The pattern is written with "/", which stands for the date separator: under these settings
    // "dd/mm/yyyy" prints "01.03.2024", as the Patterns test checks.
    static FormatSettings french()
    {
        FormatSettings s;
        s.dateSeparator = ".";
        s.shortDateFormat = "dd/mm/yyyy";
        s.longTimeFormat = "hh:nn:ss";
        s.decimalSeparator = ",";
        return s;
    }

    static double day(int y, int m, int d) { return *encodeDate(y, m, d); }

    // Default settings. The cases read them as month/day/year with 12-hour times.
    FormatSettings us;
};

} // namespace

TEST_F(DateText, DayNumbersCountFrom30December1899)
{
    EXPECT_EQ(day(1899, 12, 30), 0);
    // Day 2, because 30 and 31 December 1899 are days 0 and 1. Years 1 through 9999 are accepted.
    EXPECT_EQ(day(1900, 1, 1), 2);
    EXPECT_EQ(day(2024, 3, 1), 45352);
    EXPECT_EQ(day(1, 1, 1), -693593);
    EXPECT_EQ(day(9999, 12, 31), 2958465);
    // The refused dates are: 29 February of a non-leap year, month 13, year 0, year 10000, and 31
    // April.
    for (auto [y, m, d] : {std::tuple{2023, 2, 29}, {2024, 13, 1}, {0, 1, 1}, {10000, 1, 1}, {2024, 4, 31}})
        EXPECT_FALSE(encodeDate(y, m, d));
    // The .75 time fraction does not change the date.
    const DateParts p = *decodeDate(45352.75);
    EXPECT_EQ(std::tie(p.year, p.month, p.day), std::make_tuple(2024, 3, 1));
    // 3e6 lies past 31 December 9999 (day 2958465), so no date is returned; NaN is refused too.
    EXPECT_FALSE(decodeDate(3e6));
    EXPECT_FALSE(decodeDate(NAN));
}

TEST_F(DateText, TimesAndWeekdays)
{
    EXPECT_DOUBLE_EQ(*encodeTime(12, 0, 0, 0), 0.5);
    EXPECT_FALSE(encodeTime(24, 0, 0, 0));
    EXPECT_FALSE(encodeTime(1, 60, 0, 0));
    EXPECT_FALSE(encodeTime(1, 0, 0, 1000));
    // The time comes from the fraction's distance from zero, .25, which gives 06:00. Flooring
    // -1.25 would give .75 and 18:00 instead.
    const TimeParts t = decodeTime(-1.25); // 29 December 1899, 06:00
    EXPECT_EQ(t.hour, 6);
    EXPECT_EQ(decodeTime(0.99999999999).hour, 23); // never rounds up to 24:00
    // Weekdays are numbered 1 for Sunday through 7 for Saturday. A day number outside the date
    // range gives 0.
    EXPECT_EQ(dayOfWeek(0), 7);                    // a Saturday
    EXPECT_EQ(dayOfWeek(day(2024, 3, 3)), 1);      // a Sunday
    EXPECT_EQ(dayOfWeek(day(2024, 3, 1)), 6);
    EXPECT_EQ(dayOfWeek(1e9), 0);
}

TEST_F(DateText, Patterns)
{
    // The same instant as fixedNow, used by every pattern case below.
    const double when = day(2024, 3, 1) + *encodeTime(14, 5, 9, 7);
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"yyyy-mm-dd", "2024-03-01"},
        {"d/m/yy", "1/3/24"},
        {"dddd d mmmm yyyy", "Friday 1 March 2024"},
        {"ddd mmm", "Fri Mar"},
        {"hh:nn:ss.zzz", "14:05:09.007"},
        {"h:mm", "14:05"}, // m after an hour is the minute
        {"hh' h 'mm", "14 h 05"},
        {"h:nn am/pm", "2:05 pm"},
        {"h:nn A/P", "2:05 P"},
        {"h ampm", "2 PM"},
        {"c", "3/1/2024 2:05:09 PM"},
        {"", "3/1/2024 2:05:09 PM"},
        {"ddddd", "3/1/2024"},
        {"t", "2:05 PM"},
        {"\"on\" dd", "on 01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(c.pattern, when, us), c.text) << c.pattern;
    EXPECT_EQ(formatDateTime("dd/mm/yyyy", when, french()), "01.03.2024");
    // "c" drops the time part when the fraction is 0.
    EXPECT_EQ(formatDateTime("c", day(2024, 3, 1), us), "3/1/2024");
    // Half past midnight on a 12-hour clock shows the hour as 12.
    EXPECT_EQ(formatDateTime("h am/pm", *encodeTime(0, 30, 0, 0), us), "12 am");
    // A day number outside the date range gives no text at all.
    EXPECT_FALSE(formatDateTime("yyyy", 1e9, us));
}

TEST_F(DateText, NestedFormatsStopExpanding)
{
    FormatSettings looping;
    looping.shortDateFormat = "ddddd";
    // The short date format expands to "ddddd", which names the short date format again. The
    // expansion stops and yields an empty text instead of looping.
    EXPECT_EQ(formatDateTime("ddddd", 0, looping), "");
}

TEST_F(DateText, ReadingDates)
{
    EXPECT_EQ(textToDate("3/1/2024", us), day(2024, 3, 1));
    EXPECT_EQ(textToDate(" 12/31/1999 ", us), day(1999, 12, 31));
    // With the year missing, the year is taken from the fixed clock.
    EXPECT_EQ(textToDate("3/1", us), day(2024, 3, 1)); // this year
    EXPECT_EQ(textToDate("3/1/24", us), day(2024, 3, 1));
    // "80" reads as 1980 because 2080 is more than 50 years after 2024, while "24" gives 2024.
    EXPECT_EQ(textToDate("3/1/80", us), day(1980, 3, 1)); // within 50 years of 2024
    EXPECT_EQ(textToDate("01.03.2024", french()), day(2024, 3, 1));
    for (const char* bad : {"", "2/30/2024", "13/1/2024", "3-1-2024", "3/1/2024x", "march"})
        EXPECT_FALSE(textToDate(bad, us)) << bad;
}

TEST_F(DateText, ReadingTimesAndBoth)
{
    EXPECT_DOUBLE_EQ(*textToTime("14:05", us), *encodeTime(14, 5, 0, 0));
    EXPECT_DOUBLE_EQ(*textToTime("2:05:09 PM", us), *encodeTime(14, 5, 9, 0));
    EXPECT_DOUBLE_EQ(*textToTime("12:00 am", us), 0);
    // Digits after the seconds' "." count as milliseconds, so ".5" is 5 ms.
    EXPECT_DOUBLE_EQ(*textToTime("10:20:30.5", us), *encodeTime(10, 20, 30, 5));
    EXPECT_DOUBLE_EQ(*textToTime("10 PM", us), *encodeTime(22, 0, 0, 0));
    // An hour alone is refused, though "10 PM" is accepted. 13 with PM is refused.
    for (const char* bad : {"", "10", "25:00", "13:00 PM", "10:61", "10:20x"})
        EXPECT_FALSE(textToTime(bad, us)) << bad;
    // This is the fixed instant minus its 9.007 seconds, i.e. 14:05:00.000.
    EXPECT_DOUBLE_EQ(*textToDateTime("3/1/2024 14:05", us), fixedNow() - *encodeTime(0, 0, 9, 7));
    EXPECT_EQ(textToDateTime("3/1/2024", us), day(2024, 3, 1));
    // A time with no date gives day 0 plus the fraction.
    EXPECT_DOUBLE_EQ(*textToDateTime("06:00", us), 0.25);
    EXPECT_FALSE(textToDateTime("3/1/2024 nope", us));
}

TEST(FormatSettingsFromQt, PatternLetters)
{
    // Qt letters are mapped: MM becomes mm, minutes become nn, AP becomes ampm, and H becomes h.
    // The Qt 't' is dropped, and the given date separator turns into "/".
    EXPECT_EQ(patternFromQt("dd.MM.yyyy", ".", ":"), "dd/mm/yyyy");
    EXPECT_EQ(patternFromQt("h:mm AP", "/", ":"), "h:nn ampm");
    EXPECT_EQ(patternFromQt("HH:mm:ss t", "/", ":"), "hh:nn:ss");
    // A quoted Qt literal comes out as one quoted part per character.
    EXPECT_EQ(patternFromQt("dddd d 'de' MMMM", "/", ":"), "dddd d 'd''e' mmmm");
}

// What DateToStr, TimeToStr and DateTimeToStr write under a locale's settings reads back to the
// same value, with no blanks around, for dates of years 1 to 9999 and times to the second.
TEST(DateRoundTrip, EveryLocaleReadsBackItsOwnTexts)
{
    // The days cover both ends of the range, day 0, a leap day and a day before 1900.
    const double days[] = {*encodeDate(1, 1, 1),     *encodeDate(100, 2, 28),  *encodeDate(1899, 12, 30),
                           *encodeDate(1900, 1, 1),  *encodeDate(2024, 2, 29), *encodeDate(2024, 3, 1),
                           *encodeDate(9999, 12, 31)};
    const double times[] = {0, *encodeTime(0, 0, 1, 0), *encodeTime(12, 0, 0, 0), *encodeTime(13, 5, 7, 0),
                            *encodeTime(23, 59, 59, 0)};
    for (const char* name : {"C", "en_US", "en_001", "de_DE", "fr_FR", "en_GB", "fi_FI", "hu_HU", "ko_KR", "ja_JP",
                             "ar_EG", "es_ES", "bg_BG", "sq_AL", "nl_NL"}) {
        SCOPED_TRACE(name);
        const FormatSettings s = FormatSettings::fromLocale(QLocale(QString::fromLatin1(name)));
        auto noBlanksAround = [](const std::string& text) {
            return !text.empty() && text.front() != ' ' && text.back() != ' ';
        };
        for (const double d : days) {
            const std::string text = *dateToText(d, s);
            EXPECT_TRUE(noBlanksAround(text)) << text;
            EXPECT_EQ(textToDate(text, s), d) << text;
            for (const double t : times) {
                // For negative day numbers the time is subtracted, since the fraction is measured
                // away from zero, as with -1.25 in TimesAndWeekdays.
                const double x = d < 0 ? d - t : d + t;
                const std::string both = *dateTimeToText(x, s);
                EXPECT_TRUE(noBlanksAround(both)) << both;
                EXPECT_EQ(textToDateTime(both, s), x) << both;
            }
        }
        for (const double t : times) {
            const std::string text = *timeToText(t, s);
            EXPECT_TRUE(noBlanksAround(text)) << text;
            EXPECT_EQ(textToTime(text, s), t) << text;
        }
    }
    // English of no country (no locale named): the year first, as the program shows dates.
    EXPECT_EQ(*dateToText(*encodeDate(2024, 3, 1), FormatSettings::fromLocale(QLocale(QStringLiteral("en_001")))),
              "2024-03-01");
}
