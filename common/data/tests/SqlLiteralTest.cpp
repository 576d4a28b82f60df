/*
 * Checks that literal() and FormatSqlDate turn values into SQL text that does not depend on the
 * default locale, then runs such literals through the database engine and reads them back.
 * LocaleScope sets a French or German default locale for the length of one scope. The first test
 * compares each form with its exact expected text, and the second test inserts one row built only
 * from literals and compares each column it reads back.
 */
#include "DataFixture.h"

#include "SqlLiteral.h"

#include <QDateTime>
#include <QLocale>

using namespace cave;
using namespace cave::sql;

namespace {

// Sets a default locale for the test's life.
struct LocaleScope {
    // Built before the constructor body runs, so a default QLocale() here captures the default in
    // force before setDefault replaces it.
    QLocale saved;
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    // Restores the captured locale, so a failing EXPECT cannot leave the next test on French or
    // German settings.
    ~LocaleScope() { QLocale::setDefault(saved); }
};

} // namespace

// Each case runs under both locales; the expected text is the same for both.
TEST(SqlLiterals, FormsOfEachKind)
{
    // French decimals and German "." date separators must not reach the SQL.
    for (const QLocale& locale :
         {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::German, QLocale::Germany)}) {
        // Declared inside the loop, so the previous locale is restored at the end of each pass
        // before the next one is set.
        LocaleScope scope(locale);
        struct Case {
            QVariant value;
            ValueKind kind;
            QString expected;
        };
        // Quotes are doubled and nothing else is escaped, so "; --" stays inert inside the string;
        // "12,5" as text is also read as 12.5; dates are month/day/year, and milliseconds follow a
        // colon as three digits (89 becomes 089, 7 becomes 007); a UTF-8 QByteArray is decoded
        // before quoting.
        const Case cases[] = {
            {QStringLiteral("L'Ermite; --"), ValueKind::Text, QStringLiteral("'L''Ermite; --'")},
            {QVariant(), ValueKind::Text, QStringLiteral("NULL")},
            {12.5, ValueKind::Decimal, QStringLiteral("12.5")},
            {QStringLiteral("12,5"), ValueKind::Decimal, QStringLiteral("12.5")},
            {1234567.25, ValueKind::Decimal, QStringLiteral("1234567.25")},
            {42, ValueKind::Integer, QStringLiteral("42")},
            {QDate(2020, 3, 4), ValueKind::Date, QStringLiteral("'03/04/2020'")},
            {QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7, 89)), ValueKind::DateTime,
             QStringLiteral("'03/04/2020 05:06:07:089'")},
            {QTime(23, 59, 58, 7), ValueKind::Time, QStringLiteral("'23:59:58:007'")},
            {QByteArray("Ch\xc3\xa2teau"), ValueKind::Text, QStringLiteral("'Château'")},
        };
        // The message names the locale and the expected text, so a failure shows which of the 20
        // checks broke.
        for (const Case& c : cases)
            EXPECT_EQ(literal(c.value, c.kind), c.expected)
                << locale.name().toStdString() << " " << c.expected.toStdString();
        // The one-argument form also gives the "." decimal for a double.
        EXPECT_EQ(literal(QVariant(2.5)), QStringLiteral("2.5"));
        // Years below 1000 are zero-padded to four digits: 812 becomes 0812.
        EXPECT_EQ(FormatSqlDate(QDate(812, 1, 2)), QStringLiteral("01/02/0812"));
    }
}

class SqlLiteralsInTheEngine : public test::DataFixture {};

// Proves that the engine parses each literal back to the value it came from, including
// milliseconds and a text NULL.
TEST_F(SqlLiteralsInTheEngine, EveryFormReadsBackAsTheSameValue)
{
    LocaleScope scope(QLocale(QLocale::French, QLocale::France));
    // Holds a quote, a semicolon, a comment marker and accented letters, so it tests quoting and
    // encoding together.
    const QString name = QStringLiteral("Château L'Évangile; -- x");
    const QDate date(2020, 12, 31);
    const QDateTime stamp(QDate(2021, 1, 2), QTime(3, 4, 5, 678));
    const QTime time(9, 8, 7, 654);
    // The multi-argument arg() fills %1 to %8 in one pass, so a "%" followed by a digit inside a
    // substituted literal is not substituted again.
    const QString sqlText =
        QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_PRIX, VIN_TAUX, VIN_DATE, "
                       "VIN_MAJ, VIN_HEURE, VIN_REMARQUE) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
            .arg(literal(1), literal(name), literal(12.5), literal(13.25), literal(date), literal(stamp), literal(time),
                 literal(QVariant(), ValueKind::Text));
    // On failure the full SQL is printed, to show which literal the engine rejected.
    ASSERT_TRUE(m_dm->ExecSql(sqlText)) << sqlText.toStdString();
    auto q = m_dm->query();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU, VIN_PRIX, VIN_TAUX, VIN_DATE, VIN_MAJ, VIN_HEURE, "
                                      "VIN_REMARQUE FROM VINS")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), name);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 13.25);
    EXPECT_EQ(q.value(3).toDate(), date);
    EXPECT_EQ(q.value(4).toDateTime(), stamp);
    EXPECT_EQ(q.value(5).toTime(), time);
    // A NULL written as a Text literal must read back as SQL NULL, not as the text "NULL".
    EXPECT_TRUE(q.isNull(6));
}
