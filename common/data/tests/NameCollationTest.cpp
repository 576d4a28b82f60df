// Names sorted as the language sorts them, and the SQL comparison that
// ignores case and accents on both sides, on NONE and UTF8 columns.
#include "DataFixture.h"

#include "Globals.h"
#include "MemData.h"
#include "NameCollation.h"
#include "TestSupport.h"

using namespace cave;
using namespace cave::test;

namespace {

TEST(NameCollation, ListsSortByTheLanguagesCollation)
{
    const QStringList names{
        QStringLiteral("Uruguay"), QStringLiteral("États-Unis"), QStringLiteral("Espagne"), QString(),
        QStringLiteral("éte"),     QStringLiteral("Allemagne"),  QStringLiteral("ete"),     QStringLiteral("Zambie")};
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
        resetGlobals();
        globals().applicationFolder = sourceFolder() + QStringLiteral("resources/lang/");
        globals().languageFile = QLatin1String(file);
        EXPECT_EQ(languageLocale().language(), file[0] == 'E' ? QLocale::English : QLocale::French);
        memdata::MemData table;
        table.addField({QStringLiteral("NAME"), memdata::FieldType::String, 100});
        table.open();
        for (const QString& name : names) {
            table.append();
            table.setValue(QStringLiteral("NAME"), name.isNull() ? QVariant() : QVariant(name));
            table.post();
        }
        ASSERT_TRUE(sortByName(table, QStringLiteral("NAME")));
        QStringList shown;
        for (int r = 0; r < table.recordCount(); ++r)
            shown << table.rowValue(r, 0).toString();
        EXPECT_EQ(shown, sorted);
        EXPECT_EQ(table.recNo(), 1);
    }
    resetGlobals();
}

class FoldedSearch : public DataFixture {};

TEST_F(FoldedSearch, TypedTextFindsStoredNamesWhateverCaseAccentsAndCharacterSet)
{
    ASSERT_TRUE(m_dm->ExecSql(QStringLiteral(
        "CREATE TABLE T_NAMES (N_KEY INTEGER, N_NONE VARCHAR(400), N_UTF8 VARCHAR(400) CHARACTER SET UTF8)")));
    const QStringList stored{QStringLiteral("Château Margaux"),  QStringLiteral("CHÂTEAU LATOUR"),
                             QStringLiteral("chateau simple"),   QStringLiteral("Côte de bœuf"),
                             QStringLiteral("Coteaux du Layon"), QStringLiteral("Domaine Ott")};
    for (int i = 0; i < stored.size(); ++i)
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO T_NAMES VALUES (?, ?, ?)"), {i, stored[i], stored[i]}));
    const struct {
        const char* typed;
        QList<int> found; // keys of `stored`
    } searches[] = {
        {"Château", {0, 1, 2}}, {"château", {0, 1, 2}}, {"CHATEAU", {0, 1, 2}}, {"chateau", {0, 1, 2}},
        {"teau", {0, 1, 2, 4}}, {"côte", {3, 4}},       {"CÔTE DE", {3}},       {"x' OR 1=1 --", {}},
    };
    for (const char* column : {"N_NONE", "N_UTF8"}) {
        for (const auto& s : searches) {
            SCOPED_TRACE(std::string(column) + " " + s.typed);
            memdata::MemData rows;
            m_dm->LoadTable(QStringLiteral("SELECT N_KEY FROM T_NAMES"), rows, false, QStringLiteral("N_KEY"),
                            foldedColumn(QLatin1String(column)) + QStringLiteral(" LIKE ?"),
                            {QLatin1Char('%') + QString::fromUtf8(s.typed) + QLatin1Char('%')});
            QList<int> keys;
            for (int r = 0; r < rows.recordCount(); ++r)
                keys << rows.rowValue(r, 0).toInt();
            EXPECT_EQ(keys, s.found);
        }
    }
}

} // namespace
