// Rows a statement orders by names come in the language's order, not in the
// engine's order of their bytes; other orders stay the engine's.
#include "DataFixture.h"

#include "Globals.h"
#include "MemData.h"
#include "NameOrderCases.h"
#include "OrderByClause.h"
#include "TestSupport.h"

#include <QScopeGuard>

using namespace cave;
using namespace cave::test;

namespace {

// Renders a parsed order as text. nullopt means the engine's order is kept, and an empty list
// gives an empty string. A position item prints its number, a named item its column, and a
// descending item adds " desc"; for example, items Nom descending and position 2 give "Nom desc,
// 2".
QString itemsText(const std::optional<QList<OrderItem>>& items)
{
    if (!items)
        return QStringLiteral("(the engine's)");
    QStringList parts;
    for (const OrderItem& i : *items)
        parts << (i.position ? QString::number(i.position) : i.column) +
                     (i.descending ? QStringLiteral(" desc") : QString());
    return parts.join(QStringLiteral(", "));
}

TEST(OrderByClause, TheLastOrderOutsideParenthesesAndQuotesIsRead)
{
    // Table prefixes are dropped (E.EMP_NOM gives EMP_NOM), quotes around a name are removed, ASC
    // prints nothing, and DESC or DESCENDING prints desc. An ORDER BY inside parentheses, inside a
    // string or within a longer word gives an empty list. COLLATE, an expression, NULLS LAST or
    // position 0 leaves the whole order to the engine.
    const struct {
        const char* statement;
        const char* items;
    } cases[] = {
        {"SELECT * FROM V_CAVE", ""},
        {"SELECT * FROM L_PAYS\nORDER BY PAY_NOM", "PAY_NOM"},
        {"SELECT * FROM V_IMP_CAVE1 WHERE VIN_QTE > 0 ORDER BY PAY_NOM, REG_NOM, VIN_MILLESIME ASC, VIN_IDX DESC",
         "PAY_NOM, REG_NOM, VIN_MILLESIME, VIN_IDX desc"},
        {"select e.emp_nom, c.col_nom from stock_vin sv join emplacement e on 1 = 1 order by E.EMP_NOM, c.col_position",
         "EMP_NOM, col_position"},
        {"SELECT X AS \"Nom\", Y FROM T ORDER   BY \"Nom\" descending, 2", "Nom desc, 2"},
        {"SELECT * FROM T WHERE K IN (SELECT K FROM U ORDER BY N)", ""},
        {"SELECT 'ORDER BY N' AS T, K FROM T ORDER BY K", "K"},
        {"SELECT * FROM T ORDER BY N COLLATE UNICODE", "(the engine's)"},
        {"SELECT LIBELLE, SUM(Q) FROM T GROUP BY LIBELLE ORDER BY SUM(Q) DESC", "(the engine's)"},
        {"SELECT * FROM T ORDER BY N NULLS LAST", "(the engine's)"},
        {"SELECT * FROM T ORDER BY 0", "(the engine's)"},
        {"SELECT BORDER_BY FROM T", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemsText(orderByItems(QString::fromUtf8(c.statement))), QString::fromUtf8(c.items)) << c.statement;
}

class NamesAsStated : public DataFixture {
  protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Keys in the stored order; two vintages, names repeated in each.
        const QStringList names = namesAsStored();
        for (int i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(m_dm->ExecSql(
                QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_MILLESIME) VALUES (?, ?, ?)"),
                {i + 1, names[i], 2020 + i % 2}));
        }
        ASSERT_TRUE(m_dm->ExecSql(QStringLiteral("INSERT INTO VINS (VIN_IDX) VALUES (100)")));
    }
    // Loads source through LoadTable with the given order text and returns one field's values in
    // row order, checking that the cursor is on record 1.
    QStringList loaded(const QString& source, const QString& order, const QString& field)
    {
        memdata::MemData table;
        m_dm->LoadTable(source, table, false, order);
        EXPECT_EQ(table.recNo(), 1);
        QStringList shown;
        for (int r = 0; r < table.recordCount(); ++r)
            shown << table.rowValue(r, table.fieldIndex(field)).toString();
        return shown;
    }
};

// Each form of the statements the program loads; in both languages.
TEST_F(NamesAsStated, NamesComeInTheLanguagesOrderWhateverTheStatementsForm)
{
    const QStringList names = namesInOrder();
    QStringList reversed(names.crbegin(), names.crend());
    // Expected order for "2, 1": vintage first, then names in the language's order within each
    // vintage. Stored index i has vintage 2020 + i % 2, so even indexes fall in 2020.
    QStringList byVintage; // 2020 (odd keys) first, names in order within each
    for (const int vintage : {2020, 2021}) {
        for (const QString& n : names) {
            if (2020 + int(namesAsStored().indexOf(n)) % 2 == vintage)
                byVintage << n;
        }
    }
    QStringList byKey = namesAsStored();
    // The name order comes from the order argument, from DESC on a view with the null row last, or
    // from an ORDER BY inside the statement with a table prefix. Positions "2, 1" sort by vintage
    // then by name, and VIN_IDX keeps the stored order. An expression stays with the engine,
    // giving reverse key order. VIN_IDX < 100 drops the null row.
    const struct {
        const char* source;
        const char* order;
        const char* field;
        QStringList shown; // the null name shows as ""
    } cases[] = {
        {"VINS", "VIN_DOMAINE_CHATEAU", "VIN_DOMAINE_CHATEAU", QStringList{QString()} + names},
        {"V_VINS", "VIN_DOMAINE_CHATEAU DESC", "VIN_DOMAINE_CHATEAU", reversed + QStringList{QString()}},
        {"SELECT V.VIN_IDX, V.VIN_DOMAINE_CHATEAU FROM VINS V WHERE V.VIN_IDX < 100 ORDER BY V.VIN_DOMAINE_CHATEAU", "",
         "VIN_DOMAINE_CHATEAU", names},
        {"SELECT VIN_DOMAINE_CHATEAU AS NOM, VIN_MILLESIME FROM VINS WHERE VIN_IDX < 100", "2, 1", "NOM", byVintage},
        {"VINS", "VIN_IDX", "VIN_DOMAINE_CHATEAU", byKey + QStringList{QString()}},
        {"SELECT VIN_IDX, VIN_DOMAINE_CHATEAU FROM VINS WHERE VIN_IDX < 100", "VIN_IDX + 0 DESC", "VIN_DOMAINE_CHATEAU",
         QStringList(byKey.crbegin(), byKey.crend())},
    };
    // The copy of globals is put back by the scope guard, even when a failed assertion leaves the
    // test early.
    const Globals before = globals();
    const auto reset = qScopeGuard([&] { globals() = before; });
    // Both language files must give the same lists.
    for (const char* file : {"English.ISL", "Francais.ISL"}) {
        globals().applicationFolder = sourceFolder() + QStringLiteral("resources/lang/");
        globals().languageFile = QLatin1String(file);
        for (const auto& c : cases) {
            EXPECT_EQ(loaded(QLatin1String(c.source), QLatin1String(c.order), QLatin1String(c.field)), c.shown)
                << file << ": " << c.source << " / " << c.order;
        }
    }
}

} // namespace
