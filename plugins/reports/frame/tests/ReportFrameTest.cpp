// The report frame: parameters, money formats, dates for statements, the
// drinking indicators, the monthly log.
#include "CurrencyFormat.h"
#include "DM_Report.h"
#include "ReportLog.h"
#include "ReportParams.h"
#include "TemplateMessages.h"
#include "TestSupport.h"

#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace cave::reports;

namespace {

// Each case holds the currency symbol, the number of decimals and the positive and negative
// pattern numbers, together with the display format expected from them.
struct CurrencyCase {
    const char* symbol;
    int decimals;
    int positive;
    int negative;
    const char* expected;
};

// S = symbol part, N = number part, as the settings combine them.
const CurrencyCase kCurrency[] = {
    {"€", 2, 3, 8, ",0.00 €;-,0.00 €"},
    {"$", 2, 0, 0, "$,0.00;($,0.00)"},
    {"$", 2, 0, 1, "$,0.00;-$,0.00"},
    {"kr.", 2, 2, 12, "kr'.' ,0.00;kr'.' -,0.00"},
    {"Fr.", 2, 2, 2, "Fr'.' ,0.00;Fr'.'-,0.00"},
    {"¥", 0, 0, 1, "¥,0.;-¥,0."},
    {"zł", 2, 1, 5, ",0.00zł;-,0.00zł"},
    {"R$", 2, 2, 9, "R$ ,0.00;-R$ ,0.00"},
    {"€", 2, 1, 3, ",0.00€;€,0.00-"},
    {"€", 2, 1, 4, ",0.00€;(,0.00€)"},
    {"€", 2, 1, 6, ",0.00€;,0.00-€"},
    {"€", 2, 1, 7, ",0.00€;,0.00€-"},
    {"€", 2, 3, 10, ",0.00 €;,0.00 €-"},
    {"€", 2, 2, 11, "€ ,0.00;€ ,0.00-"},
    {"€", 2, 3, 13, ",0.00 €;,0.00- €"},
    {"€", 2, 2, 14, "€ ,0.00;(€ ,0.00)"},
    {"€", 2, 3, 15, ",0.00 €;(,0.00 €)"},
    {"", 2, 0, 1, ",0.00;-,0.00"},
    {"", 2, 3, 8, ",0.00;-,0.00"},
    {"", 0, 2, 15, ",0.;-,0."},
    {"1,5", 1, 0, 1, "1','5,0.0;-1','5,0.0"},
};

} // namespace

TEST(ReportFrame, CurrencyDisplayFormatFromInjectedSettings)
{
    // The cases show the rules. A dot or comma inside the symbol is quoted, as in "kr'.'", so it
    // is not read as a separator. An empty symbol drops the symbol and its space. Zero decimals
    // leave ",0." with its point.
    for (const CurrencyCase& c : kCurrency) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(c.symbol)).arg(c.positive).arg(c.negative).toStdString());
        // The settings are built by hand, so the result does not depend on the machine's locale.
        const CurrencySettings s{QString::fromUtf8(c.symbol), c.decimals, c.positive, c.negative};
        EXPECT_EQ(BuildCurrencyDisplayFormat(s), QString::fromUtf8(c.expected));
    }
}

TEST(ReportFrame, ParametersAreReadByNameTrimmedFirstLineCounting)
{
    const QString app = QDir::tempPath() + QStringLiteral("/frame-params/");
    QDir().mkpath(app);
    // An empty language file is created because parsing fails when the named file is missing.
    QFile(app + QStringLiteral("English.ISL")).open(QIODevice::WriteOnly);
    // Names match in any letter case and values are trimmed. Of the two _WHERE lines the first is
    // kept, and a name not given, such as _DATABASE, reads empty.
    EXPECT_TRUE(ParseReportParams({"_chemin_app=" + app, "_Language_File=  English.ISL  ", "_WHERE= VIN_QTE > 0 ",
                                   "_WHERE=second", "_LANGUE=FR", "_PASSWORD=secret"}));
    EXPECT_EQ(reportParams().Where, "VIN_QTE > 0");
    EXPECT_EQ(reportParams().LanguageFile, "English.ISL");
    EXPECT_EQ(reportParams().Password, "secret");
    EXPECT_EQ(reportParams().Database, QString());
    // A block with only the program folder is refused, and so is one naming a language file the
    // folder lacks.
    EXPECT_FALSE(ParseReportParams({"_CHEMIN_APP=" + app}));
    EXPECT_FALSE(ParseReportParams({"_CHEMIN_APP=" + app, "_LANGUAGE_FILE=Missing.ISL"}));
}

TEST(ReportFrame, WhereLineAndLanguageOrdinals)
{
    // A blank condition gives nothing. WHERE is put in front unless the text already starts with
    // that word in any case, and "WHEREVER" does not count as the word.
    EXPECT_EQ(whereLine(QString()), QString());
    EXPECT_EQ(whereLine("   "), QString());
    EXPECT_EQ(whereLine("VIN_QTE > 0"), "WHERE VIN_QTE > 0");
    EXPECT_EQ(whereLine("where VIN_QTE > 0"), "where VIN_QTE > 0");
    EXPECT_EQ(whereLine("WHEREVER = 1"), "WHERE WHEREVER = 1");
    // These ordinals are fixed per code, and an empty code gets the same ordinal as "EN".
    EXPECT_EQ(reportLanguageOrdinal("FR"), 4);
    EXPECT_EQ(reportLanguageOrdinal("ES"), 9);
    EXPECT_EQ(reportLanguageOrdinal("BL"), 2);
    EXPECT_EQ(reportLanguageOrdinal("DE"), 5);
    EXPECT_EQ(reportLanguageOrdinal("EN"), 3);
    EXPECT_EQ(reportLanguageOrdinal(""), 3);
}

TEST(ReportFrame, SqlDatesAndDrinkIndicators)
{
    // In both formats the separator comes out as a slash, even for the dotted format.
    EXPECT_EQ(FormatSqlDateTime("mm/dd/yyyy", QDate(2024, 3, 5)), "03/05/2024");
    EXPECT_EQ(FormatSqlDateTime("dd.mm.yyyy", QDate(2024, 3, 5)), "05/03/2024");
    const int y = 2024;
    // Traced for 2024: 2024–2024 gives 2, 2024–2030 gives 1, and 2026–2030 (not yet) gives 0. A
    // window already past (2020–2022) or with no start also gives 2. Both years missing, or a
    // start that is not a number, gives -1.
    EXPECT_EQ(TDM_Report::drinkIndicator(2024, 2024, y), 2);
    EXPECT_EQ(TDM_Report::drinkIndicator(2024, 2030, y), 1);
    EXPECT_EQ(TDM_Report::drinkIndicator(QVariant(), QVariant(), y), -1);
    EXPECT_EQ(TDM_Report::drinkIndicator(QVariant(), 2030, y), 2);
    EXPECT_EQ(TDM_Report::drinkIndicator(2020, 2022, y), 2);
    EXPECT_EQ(TDM_Report::drinkIndicator(2026, 2030, y), 0);
    EXPECT_EQ(TDM_Report::drinkIndicator("abc", 2030, y), -1);
}

TEST(ReportFrame, LogLinesGoToOneFilePerMonthWithoutThePassword)
{
    // The password is set so the log writer knows which text to mask.
    ParseReportParams({"_PASSWORD=Calice"});
    const QString folder = logFolder();
    ASSERT_FALSE(folder.isEmpty());
    // The files of both months are removed so each check reads only the lines written here.
    QFile::remove(folder + "/202401.LOG");
    QFile::remove(folder + "/202402.LOG");
    // writeLogAt takes an explicit time and picks the file by its year and month. Each line holds
    // the level, the day, the time, the padded source and the message, ends in CRLF, and has the
    // password replaced by ***.
    writeLogAt(QDateTime(QDate(2024, 1, 9), QTime(8, 5, 3)), "BPL", 1, "Connexion Base : Erreur password Calice");
    writeLogAt(QDateTime(QDate(2024, 1, 31), QTime(23, 0, 0)), "BPL", 1, "second");
    // One second past midnight on 1 February opens the next month's file.
    writeLogAt(QDateTime(QDate(2024, 2, 1), QTime(0, 0, 1)), "BPL", 1, "new month");
    QFile jan(folder + "/202401.LOG");
    ASSERT_TRUE(jan.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(jan.readAll()),
              "1     09 08:05:03 BPL              Connexion Base : Erreur password ***\r\n"
              "1     31 23:00:00 BPL              second\r\n");
    QFile feb(folder + "/202402.LOG");
    ASSERT_TRUE(feb.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(feb.readAll()), "1     01 00:00:01 BPL              new month\r\n");
}

// The engine's template messages and the language files say the same
// things with the same values in them.
TEST(ReportFrame, EveryTemplateMessageHasItsTextInEachLanguage)
{
    int count = 0;
    const cave::report::TemplateMessage* messages = cave::report::templateMessages(&count);
    // More than 40 entries shows that the table was found and is not nearly empty.
    ASSERT_GT(count, 40);
    const QRegularExpression placeholder("%[1-9]");
    for (const char* file : {"English.ISL", "Francais.ISL"}) {
        const cave::ini::IniFile language(cave::test::appFolder() + QLatin1String(file));
        for (int i = 0; i < count; ++i) {
            const QString key = QLatin1String(messages[i].key);
            const QString english = QString::fromUtf8(messages[i].english);
            const QString text = language.readString("TemplateErrors", key, QString());
            ASSERT_FALSE(text.isEmpty()) << file << ": " << messages[i].key;
            QStringList wanted;
            for (const auto& m : placeholder.globalMatch(english))
                wanted << m.captured();
            QStringList found;
            for (const auto& m : placeholder.globalMatch(text))
                found << m.captured();
            // The placeholders are compared as sorted lists, so a translation may reorder %1..%9
            // but must use each of them the same number of times.
            wanted.sort();
            found.sort();
            EXPECT_EQ(found, wanted) << file << ": " << messages[i].key;
            if (QLatin1String(file) == QLatin1String("English.ISL")) {
                // The English file must say exactly what the engine says.
                EXPECT_EQ(text, english) << messages[i].key;
            }
        }
    }
}
