// The lists of names of the main window in the language's order, in English
// and in French: the grid sorted by a click on a column's caption, the grid
// grouped, and the side windows' lists.
#include "MainWindowFixture.h"

#include "DataGrid.h"
#include "Globals.h"
#include "GridRoles.h"
#include "GridView.h"
#include "GroupingModel.h"
#include "NameOrderCases.h"
#include "Settings.h"
#include "SideWindows.h"
#include "TF_Accords.h"
#include "TF_Amis.h"

#include <QAction>
#include <QHeaderView>
#include <QTest>

namespace cave::shell::test {
namespace {

using cave::test::namesAsStored;
using cave::test::namesInOrder;

// The texts of a column in the order the grid shows its records (the rows
// of a grid that has no key, which groups nothing).
std::string shown(const ui::DataGrid& grid, const char* column)
{
    QStringList texts;
    for (const QVariant& key : grid.filteredKeys())
        texts << grid.cellValue(key, QLatin1String(column)).toString();
    const QAbstractItemModel* model = grid.view()->model();
    for (int c = 0; texts.isEmpty() && c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, ui::ColumnIdRole).toString() != QLatin1String(column))
            continue;
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, c).data(ui::RawValueRole).toString();
    }
    return texts.join(QStringLiteral(" | ")).toStdString();
}

std::string inOrder(bool reversed = false)
{
    QStringList names = namesInOrder();
    if (reversed)
        std::reverse(names.begin(), names.end());
    return names.join(QStringLiteral(" | ")).toStdString();
}

// A click on the caption of a column, as the user sorts.
void clickCaption(ui::DataGrid& grid, const QString& columnId)
{
    QHeaderView* header = grid.view()->header();
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->model()->headerData(logical, Qt::Horizontal, ui::ColumnIdRole).toString() != columnId)
            continue;
        grid.view()->scrollTo(grid.view()->model()->index(0, logical));
        const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, 4);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    ADD_FAILURE() << "no caption " << columnId.toStdString();
}

class NameOrder : public MainWindowFixture, public ::testing::WithParamInterface<const char*> {};

// Wine i is named after name i and made in the country of that name; friend
// i (who shared a bottle of it) and dish i bear it too, the dishes paired
// with every wine's appellation.
TEST_P(NameOrder, TheGridAndTheSideWindowsListNamesInTheLanguagesOrder)
{
    const QStringList names = namesAsStored();
    for (int i = 0; i < names.size(); ++i) {
        wine(i + 1, names[i], 1);
        exec({QStringLiteral("INSERT INTO l_pays (pay_idx, pay_nom) VALUES (%1, '%2')").arg(901 + i).arg(names[i]),
              QStringLiteral("UPDATE vins SET vin_code_pays = %1, vin_code_appellation = 900 WHERE vin_idx = %2")
                  .arg(901 + i)
                  .arg(i + 1),
              QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (%1, '%2')").arg(70 + i).arg(names[i]),
              QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (%1, %1, 1)").arg(i + 1),
              QStringLiteral("INSERT INTO vins_amis (vam_idx, vam_code_vin, vam_sortie_idx, vam_code_ami) "
                             "VALUES (%1, %1, %1, %2)")
                  .arg(i + 1)
                  .arg(70 + i),
              QStringLiteral("INSERT INTO l_plats (plat_idx, plat_nom) VALUES (%1, '%2')").arg(800 + i).arg(names[i]),
              QStringLiteral("INSERT INTO l_accords (acc_code_app, acc_code_plat) VALUES (900, %1)").arg(800 + i)});
    }
    const QString language = QLatin1String(GetParam());
    globals().languageCode = language;
    globals().languageFile =
        language == QLatin1String("EN") ? QStringLiteral("English.ISL") : QStringLiteral("Francais.ISL");
    settings::SetLanguage(language);

    TF_Main& w = activatedWindow();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ui::DataGrid& grid = *w.grid();

    clickCaption(grid, QStringLiteral("VIN_DOMAINE_CHATEAU"));
    EXPECT_EQ(shown(grid, "VIN_DOMAINE_CHATEAU"), inOrder()) << "sorted by a click";
    clickCaption(grid, QStringLiteral("VIN_DOMAINE_CHATEAU"));
    EXPECT_EQ(shown(grid, "VIN_DOMAINE_CHATEAU"), inOrder(true)) << "sorted down by a second click";

    w.actions().A_Group_Country->trigger();
    ASSERT_EQ(grid.grouping(), QStringList{QStringLiteral("PAY_NOM")});
    EXPECT_EQ(shown(grid, "PAY_NOM"), inOrder()) << "grouped by country";
    w.actions().A_Group_Country->trigger();

    w.actions().A_FindWineDrinkWithFiend->trigger();
    TF_Amis* friends = w.sideWindows().friendsWindow();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(shown(*friends->grid(), "AMIS_PRENOMNOM"), inOrder()) << "the friends window";

    grid.first(); // a wine of the friend the window shows first
    ASSERT_FALSE(grid.focusedKey().isNull());
    w.actions().A_DrinkWith->trigger();
    TF_Accords* pairing = w.sideWindows().pairingWindow();
    ASSERT_NE(pairing, nullptr);
    EXPECT_EQ(shown(*pairing->grid(), "PLAT_NOM"), inOrder()) << "the dish-pairing window";
}

INSTANTIATE_TEST_SUITE_P(Languages, NameOrder, ::testing::Values("EN", "FR"));

} // namespace
} // namespace cave::shell::test
