/*
 * Tests the value helpers behind grid columns: picture-based number formatting, cell and export
 * text for each column kind, reading numbers typed as text by the program language, value ordering
 * and sort keys, and column filters with their SQL conditions. Most cases are table-driven through
 * parameterised suites, each row holding the input and the expected result. The language test
 * installs a function that returns a file-level string as the language source, changes that string
 * between runs, and resets the source to nullptr when it is done.
 */
#include "ValueFormat.h"
#include "ColumnFilter.h"
#include "GridColumn.h"
#include "ProgramLanguage.h"
#include "ValueCompare.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

using namespace cave::ui;

namespace {

// One picture case: the format string, the value, and the text expected in the C locale.
struct FormatCase {
    const char* format;
    double value;
    const char* expected;
};

class NumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormat, formatsLikeThePicture)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format), QLocale::c()), QString::fromUtf8(c.expected));
}

// A '#' is an optional digit, so "# ###" prints nothing for 0, while '0' always prints a digit: 0
// under "# ##0.00" gives "0.00". The space and the comma both group thousands, and text after the
// digits (" L") is kept as a suffix. Rounding is to the picture's decimals: 12.46 under "0.0"
// gives "12.5", 7.6 under "0" gives "8", and -0.04 under "0.0" gives "0.0" with no minus sign.
INSTANTIATE_TEST_SUITE_P(
    Pictures, NumberFormat,
    ::testing::Values(FormatCase{"# ###", 1234, "1 234"}, FormatCase{"# ###", 12, "12"}, FormatCase{"# ###", 0, ""},
                      FormatCase{"0.0", 12.46, "12.5"}, FormatCase{"0.0", 12, "12.0"}, FormatCase{"0.0", -0.04, "0.0"},
                      FormatCase{"0", 7.6, "8"}, FormatCase{"#", 0, ""}, FormatCase{"#", 5, "5"},
                      FormatCase{"# ##0.00", 1234567.891, "1 234 567.89"}, FormatCase{"# ##0.00", 0, "0.00"},
                      FormatCase{"# ##0.00", -1234.5, "-1 234.50"}, FormatCase{"0.00 L", 0.75, "0.75 L"},
                      FormatCase{"#,##0", 1234567, "1,234,567"}));

// The '.' in a picture stands for the locale's decimal point, so French output uses a comma.
TEST(NumberFormat, usesTheLocaleDecimalPoint)
{
    EXPECT_EQ(formatNumber(12.5, QStringLiteral("0.0"), QLocale(QLocale::French, QLocale::France)),
              QStringLiteral("12,5"));
}

TEST(CellText, followsTheColumnKind)
{
    // A check box column shows no cell text, while its export text is the stored value.
    GridColumn check = makeColumn(QStringLiteral("A"), QString(), 20, ColumnKind::CheckBox);
    EXPECT_EQ(cellText(check, QStringLiteral("1")), QString());
    EXPECT_EQ(exportText(check, QStringLiteral("1")), QStringLiteral("1"));

    GridColumn combo = makeColumn(QStringLiteral("I"), QString(), 20, ColumnKind::ImageCombo);
    // Items are looked up by their value and not their position: value 2 finds "A boire", and
    // value 1, which matches no item, gives empty text.
    combo.items = {{0, QStringLiteral("A garder"), {}}, {2, QStringLiteral("A boire"), {}}};
    EXPECT_EQ(cellText(combo, 2), QStringLiteral("A boire"));
    EXPECT_EQ(cellText(combo, 1), QString());

    GridColumn number = makeColumn(QStringLiteral("N"), QString(), 20, ColumnKind::Number);
    number.format = QStringLiteral("# ###");
    EXPECT_EQ(cellText(number, 2500, QLocale::c()), QStringLiteral("2 500"));
    // A null value gives empty text even when the column has a picture.
    EXPECT_EQ(cellText(number, QVariant(), QLocale::c()), QString());

    GridColumn date = makeColumn(QStringLiteral("D"), QString(), 20, ColumnKind::Date);
    // A date-time in a Date column shows only its date, in the locale's short format.
    EXPECT_EQ(cellText(date, QDateTime(QDate(2024, 3, 1), QTime(10, 30)), QLocale::c()),
              QLocale::c().toString(QDate(2024, 3, 1), QLocale::ShortFormat));
}

// One export case: a label for failure messages, the column kind and picture, the stored value,
// and whether any export text is expected.
struct ExportTextCase {
    const char* name;
    ColumnKind kind;
    const char* format;
    QVariant value;
    bool hasText;
};

class ExportTextPresence : public ::testing::TestWithParam<ExportTextCase> {};

// The exporters skip cells whose text is empty without formatting numbers and dates.
TEST_P(ExportTextPresence, agreesWithTheFormattedText)
{
    const ExportTextCase& c = GetParam();
    GridColumn column = makeColumn(QStringLiteral("F"), QString(), 20, c.kind);
    column.format = QString::fromUtf8(c.format);
    column.items = {{2, QStringLiteral("A boire"), {}}};
    // hasExportText must predict exactly whether the full exportText is empty, for every kind,
    // picture and value below.
    EXPECT_EQ(hasExportText(column, c.value, QLocale::c()), c.hasText) << c.name;
    EXPECT_EQ(!exportText(column, c.value, QLocale::c()).isEmpty(), c.hasText) << c.name;
}

// A number rounded away by optional digits has no text: "#" turns 0.4 into 0, and "#.#" turns
// -0.04 into nothing, while 0.4 keeps "0.4". A required digit ("0.0") or a suffix ("# L") keeps
// the text. A Text column with the picture "#" gives no text for 0, Picture and Colour columns
// never give text, and date text counts only when it can be read as a date.
INSTANTIATE_TEST_SUITE_P(
    Cells, ExportTextPresence,
    ::testing::Values(ExportTextCase{"null number", ColumnKind::Number, "", QVariant(), false},
                      ExportTextCase{"plain zero", ColumnKind::Number, "", 0, true},
                      ExportTextCase{"optional digits, zero", ColumnKind::Number, "# ###", 0, false},
                      ExportTextCase{"optional digits, rounded to zero", ColumnKind::Number, "#", 0.4, false},
                      ExportTextCase{"optional digits, negative fraction", ColumnKind::Number, "#.#", -0.04, false},
                      ExportTextCase{"optional digits, fraction kept", ColumnKind::Number, "#.#", 0.4, true},
                      ExportTextCase{"optional digits, false", ColumnKind::Number, "#", false, false},
                      ExportTextCase{"optional digits, large", ColumnKind::Number, "# ###", 2500, true},
                      ExportTextCase{"required digit, negative fraction", ColumnKind::Number, "0.0", -0.04, true},
                      ExportTextCase{"suffix keeps zero", ColumnKind::Number, "# L", 0, true},
                      ExportTextCase{"currency zero", ColumnKind::Currency, "", 0.0, true},
                      ExportTextCase{"number as text in a text column", ColumnKind::Text, "#", 0, false},
                      ExportTextCase{"empty text", ColumnKind::Text, "", QStringLiteral(""), false},
                      ExportTextCase{"picture", ColumnKind::Picture, "", 5, false},
                      ExportTextCase{"colour", ColumnKind::Colour, "", 255, false},
                      ExportTextCase{"check box", ColumnKind::CheckBox, "", 1, true},
                      ExportTextCase{"check box, empty value", ColumnKind::CheckBox, "", QStringLiteral(""), false},
                      ExportTextCase{"image combo item", ColumnKind::ImageCombo, "", 2, true},
                      ExportTextCase{"image combo, no item", ColumnKind::ImageCombo, "", 1, false},
                      ExportTextCase{"date", ColumnKind::Date, "", QDate(2024, 3, 1), true},
                      ExportTextCase{"invalid date", ColumnKind::Date, "", QDate(), false},
                      ExportTextCase{"date time", ColumnKind::DateTime, "", QDateTime(QDate(2024, 3, 1), QTime(10, 30)),
                                     true},
                      ExportTextCase{"date in a text column", ColumnKind::Text, "", QDate(2024, 3, 1), true},
                      ExportTextCase{"unreadable date text", ColumnKind::Date, "", QStringLiteral("later"), false},
                      ExportTextCase{"date text", ColumnKind::Date, "", QStringLiteral("2024-03-01"), true}));

// The captureless lambda passed to setLanguageCodeSource cannot capture anything, so it reads the
// current language from here.
QString g_language;

// A number typed as text into a number column (a temperature) is the number
// it reads as by the program language, with the unit typed after it.
TEST(CellNumberOfText, readsAsTypedInTheProgramLanguage)
{
    // For each typed text, the number expected under English and under French, with nullopt
    // meaning the text is not read as a number and stays as typed, plus the unit expected after
    // the number.
    const struct {
        const char* text;
        std::optional<double> english;
        std::optional<double> french;
        const char* unit;
    } cases[] = {
        {"16", 16, 16, ""},
        {"16,5 °C", 16.5, 16.5, " °C"},
        {"0,375", 0.375, 0.375, ""},
        {"1,234.5 L", 1234.5, 1234.5, " L"},
        {"1 500", 1500, 1500, ""},
        {"1,500", std::nullopt, 1.5, ""}, // two readings in English: shown as typed
        {"12-14 °C", std::nullopt, std::nullopt, ""},
        {"about 12", std::nullopt, std::nullopt, ""},
    };
    const GridColumn temperature = makeColumn(QStringLiteral("T"), QStringLiteral("T"), 80, ColumnKind::Number);
    // The unary + turns the captureless lambda into a plain function pointer.
    cave::setLanguageCodeSource(+[] { return g_language; });
    for (const char* language : {"EN", "FR"}) {
        g_language = QLatin1String(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.text);
            const std::optional<CellNumber> n = numberOfCell(temperature, QString::fromUtf8(c.text));
            // The expected reading follows the language currently set, not the order of the outer
            // loop.
            const std::optional<double> expected = g_language == QLatin1String("EN") ? c.english : c.french;
            // A wrong reading stops the test here, so the value is never read from an empty
            // optional.
            ASSERT_EQ(n.has_value(), expected.has_value());
            if (n) {
                EXPECT_DOUBLE_EQ(n->value, *expected);
                EXPECT_EQ(n->unit, QString::fromUtf8(c.unit));
            }
        }
    }
    // Reset so later tests fall back to the default language source.
    cave::setLanguageCodeSource(nullptr);
}

TEST(ValueOrder, numbersDatesAndTextCompareByTheirKind)
{
    EXPECT_LT(compareValues(9, 10), 0);         // not as text
    EXPECT_LT(compareValues(QVariant(), 0), 0); // null first
    // Text compares without regard to case.
    EXPECT_EQ(compareValues(QStringLiteral("bordeaux"), QStringLiteral("Bordeaux")), 0);
    EXPECT_LT(compareValues(QDate(2023, 12, 31), QDate(2024, 1, 1)), 0);
    // Sort keys agree across int and double, and leading spaces in text are ignored.
    EXPECT_EQ(keyText(7), keyText(7.0));
    EXPECT_EQ(keyText(7), keyText(QStringLiteral(" 7")));
}

// One filter case: what the user types, the cell value, and whether it should match.
struct FilterCase {
    const char* text;
    QVariant value;
    bool matches;
};

class FilterMatch : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterMatch, matchesLikeTheUserExpects)
{
    const FilterCase& c = GetParam();
    const ColumnFilter f = ColumnFilter::parse(QString::fromUtf8(c.text));
    // The column has an empty name and caption, so only the filter text and the value decide the
    // match.
    EXPECT_EQ(f.matches(filterCell(makeColumn(QString(), QString()), c.value)), c.matches) << c.text;
}

// Plain text matches as a case-insensitive substring, and a comparison uses numbers when both
// sides read as numbers. "> 12,5" reads a comma decimal, and an empty filter matches everything,
// even a null.
INSTANTIATE_TEST_SUITE_P(Filters, FilterMatch,
                         ::testing::Values(FilterCase{"bord", QStringLiteral("BORDEAUX"), true},
                                           FilterCase{"bord", QStringLiteral("Rioja"), false},
                                           FilterCase{"> 5", 12, true}, FilterCase{"> 5", 5, false},
                                           FilterCase{">=5", 5, true},
                                           FilterCase{"< 10", 9, true}, // numeric, not "9" > "10" as text
                                           FilterCase{"<> 0", 0, false},
                                           FilterCase{"<> 0", QVariant(), false}, // NULL passes no comparison
                                           FilterCase{"= bordeaux", QStringLiteral("Bordeaux"), true},
                                           FilterCase{"> 12,5", 13.0, true}, FilterCase{"", QVariant(), true}));

TEST(ColumnFilterSql, quotesTextAndKeepsNumbers)
{
    // Text becomes a CONTAINING condition with its single quote doubled; a number stays bare.
    EXPECT_EQ(ColumnFilter::parse(QStringLiteral("d'Aunis")).sqlCondition(QStringLiteral("CEP_NOM")),
              QStringLiteral("(CEP_NOM CONTAINING 'd''Aunis')"));
    EXPECT_EQ(ColumnFilter::parse(QStringLiteral(">= 2015")).sqlCondition(QStringLiteral("VIN_MILLESIME")),
              QStringLiteral("(VIN_MILLESIME >= 2015)"));
    // An ISO date is turned into a quoted month/day/year literal: 2024-02-01 becomes '02/01/2024'.
    EXPECT_EQ(ColumnFilter::parse(QStringLiteral("> 2024-02-01")).sqlCondition(QStringLiteral("ENT_DATE")),
              QStringLiteral("(ENT_DATE > '02/01/2024')"));
    // A filter of only spaces gives no condition at all.
    EXPECT_EQ(ColumnFilter::parse(QStringLiteral("  ")).sqlCondition(QStringLiteral("X")), QString());
}

} // namespace
