// Display formats in the old float and date syntax with injected separators.
#include "DisplayFormat.h"

#include <gtest/gtest.h>

using namespace cave::format;

namespace {

// Invariant settings with a comma for decimals, a no-break space (U+00A0) for thousands and French
// month names; every other field stays invariant.
FormatSettings french()
{
    FormatSettings fs = FormatSettings::invariant();
    fs.decimalSeparator = QLatin1Char(',');
    fs.thousandSeparator = QChar(0x00A0);
    fs.longMonthNames = QStringList{"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                    "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    return fs;
}

// One pattern and value with the text expected under invariant settings and under french().
struct NumberCase {
    const char* pattern;
    double value;
    const char* english;
    const char* french;
};

// A leading "," turns on grouping; "#.##" on 0.004 prints nothing; 2.675 and -1.005 are expected
// to round away from zero; ";" splits positive, negative and zero sections; quoted text is copied
// as is; an empty pattern gives the plain number.
const NumberCase kNumbers[] = {
    {"0.00", 1234.5, "1234.50", "1234,50"},
    {",0.00", 1234567.891, "1,234,567.89", "1\u00A0234\u00A0567,89"},
    {"#,##0.##", 1234.5, "1,234.5", "1\u00A0234,5"},
    {"#.##", 0.004, "", ""},
    {"0", 2.5, "3", "3"},
    {"0.00", 2.675, "2.68", "2,68"},
    {"0.00", -1.005, "-1.01", "-1,01"},
    {"0.00;(0.00)", -12.3, "(12.30)", "(12,30)"},
    {"0.00;(0.00);'nil'", 0.001, "nil", "nil"},
    {",0.00 '€';-,0.00 '€'", -1234.5, "-1,234.50 €", "-1\u00A0234,50 €"},
    {"0 'wines'", 3, "3 wines", "3 wines"},
    {"000-000", 123456, "123-456", "123-456"},
    {"0.00E+00", 12345, "1.23E+04", "1,23E+04"},
    {"", 0.1, "0.1", "0,1"},
    {"00000", 42, "00042", "00042"},
};

} // namespace

TEST(DisplayFormat, NumbersFollowTheOldSyntaxWithTheLocaleSeparators)
{
    const FormatSettings en = FormatSettings::invariant();
    const FormatSettings fr = french();
    for (const NumberCase& c : kNumbers) {
        // Each failure names the pattern that produced it.
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value, en), QString::fromUtf8(c.english));
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value, fr), QString::fromUtf8(c.french));
    }
}

TEST(DisplayFormat, DatesFollowTheOldSyntax)
{
    FormatSettings fs = french();
    // The date separator replaces each "/" in a pattern, so "dd/mm/yyyy" gives "05.03.2024"; "mm"
    // after an hour and "nn" both mean minutes; "ddddd" and a date with no format use
    // shortDateFormat; a null value gives an empty string, and a string passes through a numeric
    // format unchanged.
    fs.dateSeparator = QLatin1Char('.');
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy"), t, fs), QStringLiteral("05.03.2024"));
    EXPECT_EQ(formatDateTime(QStringLiteral("d mmmm yy"), t, fs), QStringLiteral("5 mars 24"));
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:mm"), t, fs), QStringLiteral("14:07"));
    EXPECT_EQ(formatDateTime(QStringLiteral("h:nn am/pm"), t, fs), QStringLiteral("2:07 pm"));
    EXPECT_EQ(formatDateTime(QStringLiteral("'le' d"), t, fs), QStringLiteral("le 5"));
    EXPECT_EQ(formatDateTime(QStringLiteral("ddddd"), t, fs), QStringLiteral("05.03.2024"));
    EXPECT_EQ(formatValue(QDate(2024, 3, 5), QString(), fs), QStringLiteral("05.03.2024"));
    EXPECT_EQ(formatValue(QVariant(), QStringLiteral("0.00"), fs), QString());
    EXPECT_EQ(formatValue(QStringLiteral("text"), QStringLiteral("0.00"), fs), QStringLiteral("text"));
}
