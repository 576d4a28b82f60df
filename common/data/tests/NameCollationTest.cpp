// Names sorted as the language sorts them, and the SQL comparison that
// ignores case and accents on both sides, on NONE and UTF8 columns.
#include "DataFixture.h"

#include "DataError.h"

#include "Globals.h"
#include "MemData.h"
#include "NameCollation.h"
#include "ProgramLanguage.h"
#include "TestSupport.h"

using namespace cave;
using namespace cave::test;

namespace {

TEST(NameCollation, ListsSortByTheLanguagesCollation)
{
    // The null QString becomes a row with a null name, and "ete" and "éte" differ only by an
    // accent, so the list covers nulls, accents on capitals and accent ties.
    const QStringList names{
        QStringLiteral("Uruguay"), QStringLiteral("États-Unis"), QStringLiteral("Espagne"), QString(),
        QStringLiteral("éte"),     QStringLiteral("Allemagne"),  QStringLiteral("ete"),     QStringLiteral("Zambie")};
    // Both language files expect the same order: the null first, "États-Unis" beside the other E
    // names rather than after Z, and "ete" before "éte".
    const QStringList sorted{QString(),
                             QStringLiteral("Allemagne"),
                             QStringLiteral("Espagne"),
                             QStringLiteral("États-Unis"),
                             QStringLiteral("ete"),
                             QStringLiteral("éte"),
                             QStringLiteral("Uruguay"),
                             QStringLiteral("Zambie")};
    for (const char* file : {"English.ISL", "Francais.ISL"}) {
        SCOPED_TRACE(file);
        // Globals are reset before each file so the language is read afresh from languageFile;
        // programLanguage must follow the file, English for "E…", French otherwise.
        resetGlobals();
        globals().applicationFolder = sourceFolder() + QStringLiteral("resources/lang/");
        globals().languageFile = QLatin1String(file);
        EXPECT_EQ(programLanguage(), file[0] == 'E' ? QLocale::English : QLocale::French);
        memdata::MemData table;
        table.addField({QStringLiteral("NAME"), memdata::FieldType::String, 100});
        table.open();
        for (const QString& name : names) {
            table.append();
            table.setValue(QStringLiteral("NAME"), name.isNull() ? QVariant() : QVariant(name));
            table.post();
        }
        // sortByName reorders the stored rows themselves, since rowValue by index then reads them
        // in sorted order, and it leaves the cursor on record 1.
        ASSERT_TRUE(sortByName(table, QStringLiteral("NAME")));
        QStringList shown;
        for (int r = 0; r < table.recordCount(); ++r)
            shown << table.rowValue(r, 0).toString();
        EXPECT_EQ(shown, sorted);
        EXPECT_EQ(table.recNo(), 1);
    }
    // Puts globals back so later tests do not inherit the French file or the resource folder.
    resetGlobals();
}

// The test database takes the fold procedure from the shipped schema.
class FoldedSearch : public DataFixture {
  protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        const QString schema =
            QString::fromUtf8(readFile(sourceFolder() + QStringLiteral("db/schema/40_procedures.sql")));
        // The procedure runs from its CREATE OR ALTER line up to the first "END^" after it; to + 3
        // keeps "END" and drops the "^", so the executed text ends at END.
        const qsizetype from = schema.indexOf(QStringLiteral("CREATE OR ALTER PROCEDURE SPU_TEXTE_PLIER"));
        const qsizetype to = schema.indexOf(QStringLiteral("END^"), from);
        ASSERT_TRUE(from >= 0 && to > from);
        ASSERT_TRUE(m_dm->ExecSql(schema.mid(from, to + 3 - from)));
    }
    // Keys of T_NAMES that a condition with one bound value lets through.
    QList<int> keysFound(const QString& where, const QString& value)
    {
        memdata::MemData rows;
        // The condition and its single value are passed separately, so the value is bound rather
        // than pasted into the text; rows come ordered by N_KEY so the list can be compared with
        // an ascending expectation.
        m_dm->LoadTable(QStringLiteral("SELECT N_KEY FROM T_NAMES"), rows, false, QStringLiteral("N_KEY"), where,
                        {value});
        QList<int> keys;
        for (int r = 0; r < rows.recordCount(); ++r)
            keys << rows.rowValue(r, 0).toInt();
        return keys;
    }
};

TEST_F(FoldedSearch, TypedTextFindsStoredNamesWhateverCaseAccentsAndCharacterSet)
{
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral(
        "CREATE TABLE T_NAMES (N_KEY INTEGER, N_NONE VARCHAR(400), N_UTF8 VARCHAR(400) CHARACTER SET UTF8)")));
    // Stored names mix case, accents, the ligatures œ and Æ, and the LIKE wildcards % and _ in the
    // last one; key i holds stored[i] in both columns.
    const QStringList stored{QStringLiteral("Château Margaux"),  QStringLiteral("CHÂTEAU LATOUR"),
                             QStringLiteral("chateau simple"),   QStringLiteral("Côte de bœuf"),
                             QStringLiteral("Coteaux du Layon"), QStringLiteral("Domaine Ott"),
                             QStringLiteral("ÆSOP 50%_off")};
    for (int i = 0; i < stored.size(); ++i)
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO T_NAMES VALUES (?, ?, ?)"), {i, stored[i], stored[i]}));
    // "teau" also finds Coteaux (4), and "côte" finds both Côte and Coteaux. "BOEUF", "aesop" and
    // "æ" show the ligatures fold to two letters. "%" and "_" find only row 6, so containsPattern
    // makes them literal characters. The quoted injection text and the lone backslash find
    // nothing.
    const struct {
        const char* typed;
        QList<int> found; // keys of `stored`
    } searches[] = {
        {"Château", {0, 1, 2}},
        {"château", {0, 1, 2}},
        {"CHATEAU", {0, 1, 2}},
        {"chateau", {0, 1, 2}},
        {"teau", {0, 1, 2, 4}},
        {"côte", {3, 4}},
        {"CÔTE DE", {3}},
        {"x' OR 1=1 --", {}},
        {"BOEUF", {3}},
        {"aesop", {6}},
        {"æ", {6}},
        {"%", {6}},
        {"_", {6}},
        {"0%_", {6}},
        {"e%x", {}},
        {"\\", {}},
    };
    for (const char* column : {"N_NONE", "N_UTF8"}) {
        for (const auto& s : searches) {
            // foldedLike gives the SQL condition for the column and containsPattern the bound
            // value for the typed text; both columns must yield the same keys.
            EXPECT_EQ(keysFound(foldedLike(QLatin1String(column)), containsPattern(QString::fromUtf8(s.typed))),
                      s.found)
                << column << " " << s.typed;
        }
    }
}

// Bytes that are not UTF-8 (a script of another program) are read as
// Windows-1252 by the fold: no row makes the search fail, none is lost.
TEST_F(FoldedSearch, RowsThatAreNotUtf8AreFoldedAndLaterRowsStillFound)
{
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("CREATE TABLE T_NAMES (N_KEY INTEGER, N_NAME VARCHAR(100))")));
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO T_NAMES VALUES (1, 'Château Margaux')")));
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO T_NAMES VALUES (2, x'4368E274656175206427597175656D')")));
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO T_NAMES VALUES (3, x'8D9D8190')"))); // no Windows-1252
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO T_NAMES VALUES (4, 'Chateau Simple')")));
    const QString name = foldedLike(QStringLiteral("N_NAME"));
    // Row 3 appears in no result, yet row 4, inserted after it, is still found, so a row whose
    // bytes cannot be folded does not stop the scan; the begins-with search keeps the same three
    // rows.
    EXPECT_EQ(keysFound(name, containsPattern(QStringLiteral("chateau"))), (QList<int>{1, 2, 4}));
    EXPECT_EQ(keysFound(name, beginsWithPattern(QStringLiteral("C"))), (QList<int>{1, 2, 4}));
    EXPECT_EQ(keysFound(name, containsPattern(QStringLiteral("yquem"))), QList<int>{2});
}

// A fetch the engine stops part-way is an error, never the rows read so far.
TEST_F(FoldedSearch, AFetchThatFailsPartWayIsAnErrorWithNoRows)
{
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("CREATE TABLE T_NAMES (N_KEY INTEGER, N_NAME VARCHAR(100))")));
    for (int key = 1; key <= 5; ++key) {
        // Key 4 stores "x", so the cast to INTEGER fails only once the fetch reaches the fourth
        // row, after three rows have already been read.
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO T_NAMES VALUES (?, ?)"),
                                  {key, key == 4 ? QVariant(QStringLiteral("x")) : QVariant(QString::number(key))}));
    }
    memdata::MemData rows;
    EXPECT_THROW(m_dm->LoadTable(QStringLiteral("SELECT N_KEY, CAST(N_NAME AS INTEGER) AS N_NUMBER FROM T_NAMES"), rows,
                                 false, QStringLiteral("N_KEY")),
                 DataError);
    EXPECT_FALSE(rows.isActive());
    EXPECT_EQ(rows.recordCount(), 0);
    // Opening the table after the failure shows that no rows read before it were kept behind.
    rows.open();
    EXPECT_EQ(rows.recordCount(), 0) << "no row read before the failure is kept";
}

} // namespace
