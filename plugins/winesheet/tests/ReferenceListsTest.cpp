// The wine record's drop-down lists come in the language's alphabetical
// order, classifications by name too.
#include "WinesheetFixture.h"

#include "DM_Winesheet.h"
#include "NameCollation.h"

namespace cave::winesheet::test {
namespace {

class ReferenceLists : public WinesheetFixture {};

// Copies one field of every loaded row, as text and in the table's row order, so the order checked
// is the order the table holds.
QStringList column(const MemData& table, const char* field)
{
    QStringList values;
    const int f = table.fieldIndex(QLatin1String(field));
    for (int r = 0; r < table.recordCount(); ++r)
        values << table.rowValue(r, f).toString();
    return values;
}

TEST_F(ReferenceLists, EveryListIsInTheLanguagesOrder)
{
    // Names that sort last by their bytes; the classification comes first by its order.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO L_CLASSEMENTS (CLA_IDX, CLA_NOM, CLA_ORDRE, CLA_DEFAUT) "
                                    "VALUES (900, 'Élevé en fût', -5, 0)")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO L_REGIONS (REG_IDX, REG_NOM, REG_CODE_PAYS, REG_DEFAUT) "
                                    "VALUES (900, 'Île-de-France', 1, 0)")));
    TDM_Winesheet sheet(*m_dm);
    sheet.LoadReferenceLists();
    sheet.LoadRegions(1);
    sheet.LoadWineryNames();
    const QCollator collator = nameCollator();
    const struct {
        const char* name;
        const MemData& table;
        const char* field;
    } lists[] = {
        {"countries", sheet.MD_F_L_Pays, "PAY_NOM"},
        {"classifications", sheet.MD_F_L_Classements, "CLA_NOM"},
        {"types", sheet.MD_F_L_Type_Alcool, "TAL_TYPE"},
        {"formats", sheet.MD_F_L_Formats, "FOR_NOM"},
        {"grape varieties", sheet.MD_F_L_Cepages, "CEP_NOM"},
        {"suppliers", sheet.MD_F_Fournisseurs, "ADR_NOM_COMPLET"},
        {"regions", sheet.MD_F_L_Regions, "REG_NOM"},
        {"winery names", sheet.MD_IncSearch, "VIN_DOMAINE_CHATEAU"},
    };
    // Each neighbouring pair must compare less than or equal, so equal names pass. A list of fewer
    // than two names fails, because it would prove nothing.
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        const QStringList names = column(l.table, l.field);
        ASSERT_GT(names.size(), 1);
        for (int i = 1; i < names.size(); ++i)
            EXPECT_LE(collator.compare(names[i - 1], names[i]), 0)
                << names[i - 1].toStdString() << " / " << names[i].toStdString();
    }
    // These checks confirm the inserted rows were loaded at all; without them, the order check
    // could pass with the rows missing.
    EXPECT_TRUE(column(sheet.MD_F_L_Classements, "CLA_NOM").contains(QStringLiteral("Élevé en fût")));
    EXPECT_TRUE(column(sheet.MD_F_L_Regions, "REG_NOM").contains(QStringLiteral("Île-de-France")));
}

} // namespace
} // namespace cave::winesheet::test
