// The main grid's filter row as the user types into it: texts compare
// without case, accents or ligatures on both sides, "%" and "_" are text.
#include "MainWindowFixture.h"

#include "DataGrid.h"
#include "Globals.h"
#include "GridHeader.h"
#include "GridRoles.h"
#include "GridView.h"
#include "SearchCases.h"
#include "Settings.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace cave::shell::test {
namespace {

class FilterRow : public MainWindowFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // The filter cell of a column, as the user finds it under the caption.
    static QLineEdit* filterCell(ui::DataGrid& grid, const QString& columnId)
    {
        auto* header = qobject_cast<ui::GridHeader*>(grid.view()->header());
        if (!header)
            return nullptr;
        for (int logical = 0; logical < header->count(); ++logical) {
            if (header->model()->headerData(logical, Qt::Horizontal, ui::ColumnIdRole).toString() == columnId)
                return header->filterEditor(logical);
        }
        return nullptr;
    }
    // Key by key, as typed: accented letters and ligatures too.
    static void type(QLineEdit* cell, const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, cell, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static QList<int> shownKeys(ui::DataGrid& grid)
    {
        QList<int> keys;
        for (const QVariant& key : grid.filteredKeys())
            keys << key.toInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// The shared table of typed texts and stored names, typed into the Estate
// cell in English and in French. The name stored as Windows-1252 bytes by a
// cellar of an older version is repaired by the upgrade of the first start.
TEST_P(FilterRow, TheEstateCellFindsTheSharedTable)
{
    for (const cave::test::StoredName& n : cave::test::searchNames()) {
        wine(n.key, QStringLiteral("x"), 1);
        exec({QStringLiteral("UPDATE vins SET vin_domaine_chateau = %1 WHERE vin_idx = %2")
                  .arg(cave::test::storedLiteral(n))
                  .arg(n.key)});
    }
    exec({QStringLiteral("UPDATE p_param SET dbversion = '0.9'")});
    const QString language = QLatin1String(GetParam());
    globals().languageCode = language;
    globals().languageFile =
        language == QLatin1String("EN") ? QStringLiteral("English.ISL") : QStringLiteral("Francais.ISL");
    settings::SetLanguage(language);
    settings::IniWriteString(QStringLiteral("GlobalSettings"), QStringLiteral("Language"), language);

    TF_Main& w = activatedWindow();
    ui::DataGrid& grid = *w.grid();
    QLineEdit* cell = filterCell(grid, QStringLiteral("VIN_DOMAINE_CHATEAU"));
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(shownKeys(grid).size(), cave::test::searchNames().size());
    EXPECT_EQ(grid.cellValue(910, QStringLiteral("VIN_DOMAINE_CHATEAU")).toString(), QStringLiteral("Château d'Yquem"));
    for (const cave::test::TypedSearch& s : cave::test::typedSearches()) {
        cell->clear();
        type(cell, QString::fromUtf8(s.typed));
        EXPECT_EQ(shownKeys(grid), s.found) << s.typed;
    }
    // A comparison takes the same fold: "= CHÂTEAU SIMPLE" is the stored "Chateau Simple".
    cell->clear();
    type(cell, QStringLiteral("= CHÂTEAU SIMPLE"));
    EXPECT_EQ(shownKeys(grid), QList<int>{903});
    cell->clear();
    EXPECT_EQ(shownKeys(grid).size(), cave::test::searchNames().size());
}

INSTANTIATE_TEST_SUITE_P(Languages, FilterRow, ::testing::Values("EN", "FR"));

} // namespace
} // namespace cave::shell::test
