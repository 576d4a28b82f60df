// The main grid's filter row as the user types into it: texts compare
// without case, accents or ligatures on both sides, "%" and "_" are text;
// numbers and money are read as every typed number is, and compared as
// numbers, with the footer's totals following the rows shown.
#include "MainWindowFixture.h"

#include "DataGrid.h"
#include "FilterBox.h"
#include "Globals.h"
#include "GridHeader.h"
#include "GridRoles.h"
#include "GridView.h"
#include "GroupingModel.h"
#include "Language.h"
#include "ProgramLanguage.h"
#include "SearchCases.h"
#include "Settings.h"
#include "TypedNumberTable.h"
#include "WineGridColumns.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <array>

namespace cave::shell::test {
namespace {

class FilterRow : public MainWindowFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // The program in `language` ("EN", "FR") from its next start.
    void speak(const QString& language)
    {
        globals().languageCode = language;
        globals().languageFile =
            language == QLatin1String("EN") ? QStringLiteral("English.ISL") : QStringLiteral("Francais.ISL");
        settings::SetLanguage(language);
        settings::IniWriteString(QStringLiteral("GlobalSettings"), QStringLiteral("Language"), language);
    }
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
    speak(QLatin1String(GetParam()));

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

// Six wines, one bottle each, priced in money and with a storage temperature
// typed as text; the rows each typed filter shows in an English and a
// French program, and what the filter box says besides.
struct TypedFilter {
    const char* column;
    const char* typed;
    std::array<QList<int>, 2> shown; // English, French
    std::array<const char*, 2> says; // a text the filter box shows; "" none
};

const char* const kPrice = "VIN_VALEUR_ACTUELLE";
const char* const kTemperature = "VIN_TEMP_CONSERVATION";
const double kPrices[] = {0.25, 0.375, 28.125, 28.5, 1500, 1500.5};
const char* const kTemperatures[] = {"16", "0,375", "12-14 °C", "28,125", "1 500", nullptr};

const TypedFilter kTypedFilters[] = {
    {kPrice, "< 0,375", {{{1}, {1}}}, {"", ""}},
    {kPrice, "<= 0.375", {{{1, 2}, {1, 2}}}, {"", ""}},
    {kPrice, "> 28,125", {{{}, {4, 5, 6}}}, {"'28,125' reads two ways: 28.125 or 28125", ""}},
    {kPrice, ">= 28.125", {{{3, 4, 5, 6}, {3, 4, 5, 6}}}, {"", ""}},
    {kPrice, "<= 1 500", {{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}}, {"", ""}},
    {kPrice, "= 1500", {{{5}, {5}}}, {"", ""}},
    {kPrice, "<> 1500", {{{1, 2, 3, 4, 6}, {1, 2, 3, 4, 6}}}, {"", ""}},
    {kPrice, "= 1,500", {{{}, {}}}, {"'1,500' reads two ways: 1.5 or 1500", ""}},
    {kPrice, "> 1 500,25", {{{6}, {6}}}, {"", ""}},
    {kPrice, "28", {{{3, 4}, {3, 4}}}, {"", ""}},
    {kTemperature, "< 1", {{{2}, {2}}}, {"", ""}},
    {kTemperature, "> 20", {{{5}, {4, 5}}}, {"", ""}},
    {kTemperature, "= 0.375", {{{2}, {2}}}, {"", ""}},
    {kTemperature, ">= 1 500", {{{5}, {5}}}, {"", ""}},
    {kTemperature, "12-14", {{{3}, {3}}}, {"", ""}},
    {kTemperature, "= 12-14 °C", {{{3}, {3}}}, {"", ""}},
};

// Each filter typed key by key into its cell of the real grid, under each
// process locale, in both program languages: the rows shown, the footer's
// total and count of those rows, and the message of a number that reads
// two ways. A number typed as text shows, and counts in its column's total,
// as the number it reads as.
TEST_P(FilterRow, NumbersAreReadAsTypedAndComparedAsNumbers)
{
    for (int key = 1; key <= 6; ++key) {
        wine(key, QStringLiteral("Wine %1").arg(key), 1);
        const char* temperature = kTemperatures[key - 1];
        exec({QStringLiteral("UPDATE vins SET vin_valeur_actuelle = %1, vin_temp_conservation = %2 WHERE vin_idx = %3")
                  .arg(kPrices[key - 1])
                  .arg(temperature ? QLatin1Char('\'') + QString::fromUtf8(temperature) + QLatin1Char('\'')
                                   : QStringLiteral("NULL"))
                  .arg(key)});
    }
    const QString language = QLatin1String(GetParam());
    const int english = language == QLatin1String("EN") ? 0 : 1;
    speak(language);
    TF_Main& w = activatedWindow();
    ui::DataGrid& grid = *w.grid();
    // The footer as the window shows it, with a total of the temperatures added.
    QList<ui::SummaryItem> footer = wine::footerSummaries();
    const int priceTotal = 1;
    const int wineCount = 2;
    ASSERT_EQ(footer.at(priceTotal).field, QStringLiteral("VIN_VALEUR_TOTALE"));
    ASSERT_EQ(footer.at(wineCount).kind, ui::SummaryKind::Count);
    footer.append({QLatin1String(kTemperature), ui::SummaryKind::Sum, QString(), QString()});
    grid.setFooterSummaries(footer);
    const int temperatureTotal = int(footer.size()) - 1;
    auto* filterBox = grid.findChild<ui::FilterBox*>();
    ASSERT_NE(filterBox, nullptr);

    for (const cave::test::ProcessLocale& locale : cave::test::processLocales()) {
        SCOPED_TRACE(std::string(locale.name) + ", program in " + language.toStdString());
        QLocale::setDefault(displayLocale(locale.locale));
        grid.refresh();
        const QLocale shown;
        const QModelIndex temperature =
            grid.gridModel()->findMaster(2).siblingAtColumn(grid.gridModel()->columnIndex(QLatin1String(kTemperature)));
        EXPECT_EQ(temperature.data().toString(), shown.toString(0.375)) << "the text typed as 0,375";
        EXPECT_DOUBLE_EQ(grid.footerValue(temperatureTotal).toDouble(), english == 0 ? 1516.375 : 1544.5);
        for (const TypedFilter& f : kTypedFilters) {
            SCOPED_TRACE(std::string(f.column) + " " + f.typed);
            QLineEdit* cell = filterCell(grid, QLatin1String(f.column));
            ASSERT_NE(cell, nullptr);
            type(cell, QString::fromUtf8(f.typed));
            const QList<int>& expected = f.shown[size_t(english)];
            EXPECT_EQ(shownKeys(grid), expected);
            double total = 0;
            for (int key : expected)
                total += kPrices[key - 1];
            EXPECT_DOUBLE_EQ(grid.footerValue(priceTotal).toDouble(), total);
            EXPECT_EQ(grid.footerValue(wineCount).toInt(), expected.size());
            const QString says = QString::fromUtf8(f.says[size_t(english)]);
            if (says.isEmpty()) {
                EXPECT_EQ(cell->toolTip(), QString());
            } else {
                EXPECT_TRUE(filterBox->filterDescription().contains(says))
                    << filterBox->filterDescription().toStdString();
                EXPECT_TRUE(cell->toolTip().contains(says)) << cell->toolTip().toStdString();
            }
            cell->clear();
        }
        EXPECT_EQ(shownKeys(grid), (QList<int>{1, 2, 3, 4, 5, 6}));
    }
    QLocale::setDefault(QLocale::c());
}

INSTANTIATE_TEST_SUITE_P(Languages, FilterRow, ::testing::Values("EN", "FR"));

} // namespace
} // namespace cave::shell::test
