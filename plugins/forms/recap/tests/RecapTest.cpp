// The cellar summary: its rules, and the window through the real library on
// the sample cellar (a failing sum stays empty, the period dates come back
// in one format, the monthly chart has a bar for every month) and on a
// small cellar whose groups include an empty one.
#include "DateEdit.h"
#include "DateTyping.h"
#include "FileErrorBox.h"
#include "FullDisk.h"
#include "Globals.h"
#include "NameOrderCases.h"
#include "PluginFixture.h"
#include "PluginLaunch.h"
#include "ProgramLanguage.h"
#include "RecapRules.h"
#include "Settings.h"
#include "TestSupport.h"
#include "WindowScript.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace cave;
using namespace cave::forms::test;

namespace {

TEST(RecapRules, RoundingHalfToEvenAndRackPlaces)
{
    // Each row traces roundHalfEven. 1.00005 at four places scales to 10000.5, and its floor 10000
    // is even, so it stays 1.0. 1.00015 scales to about 10001.5, and 10001 is odd, so it goes up
    // to 1.0002. 12.34565 scales to about 123456.5, and 123456 is even, so it stays at 12.3456.
    const struct {
        double value;
        int decimals;
        double rounded;
    } roundings[] = {{1.5, 0, 2}, {2.5, 0, 2},       {3.5, 0, 4},          {-2.5, 0, -2},
                     {2.6, 0, 3}, {1.00005, 4, 1.0}, {1.00015, 4, 1.0002}, {12.34565, 4, 12.3456}};
    for (const auto& r : roundings)
        EXPECT_DOUBLE_EQ(recap::roundHalfEven(r.value, r.decimals), r.rounded) << r.value;
    // CROIX 4 by 3 gives 3*3 + ceil(1.5) = 11. CRXINVERSE 4 by 7 gives 7*3 + roundHalfEven(3.5) =
    // 21 + 4 = 25. Any other layout name, the empty one too, gives x*y, as GRILLE 4 by 5 = 20 and
    // 6 by 2 = 12.
    const struct {
        const char* layout;
        int x, y, places;
    } racks[] = {{"CROIX", 4, 3, 11}, {"CRXINVERSE", 4, 3, 11}, {"CRXINVERSE", 4, 5, 17},
                 {"CROIX", 4, 5, 18}, {"CRXINVERSE", 4, 7, 25}, {"GRILLE", 4, 5, 20},
                 {"", 6, 2, 12}};
    for (const auto& r : racks)
        EXPECT_EQ(recap::rackPlaces(QLatin1String(r.layout), r.x, r.y), r.places) << r.layout << " " << r.y;
}

TEST(RecapRules, PeriodDatesReadInUsualFormsAndWrittenInOne)
{
    // Each stored text goes through readPeriodDate and then writePeriodDate. Any accepted form,
    // with surrounding blanks trimmed, comes back as dd/MM/yyyy. An impossible day, an empty text
    // or garbage reads as an invalid date, which writes as empty.
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {{"01/03/2025", "01/03/2025"},
                 {"1/3/2025", "01/03/2025"},
                 {"2025-03-01", "01/03/2025"},
                 {" 01.03.2025 ", "01/03/2025"},
                 {"31/02/2025", ""},
                 {"", ""},
                 {"garbage", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(recap::writePeriodDate(recap::readPeriodDate(QLatin1String(c.stored))), QLatin1String(c.written))
            << c.stored;
    // currencyText trims first, so blanks alone give an empty text, while 12.5 parses in the C
    // locale and shows as money.
    EXPECT_EQ(recap::currencyText(QStringLiteral("  ")), QString());
    EXPECT_FALSE(recap::currencyText(QStringLiteral("12.5")).isEmpty());
}

// Runs the recap plug-in on the starter sample database. Each test edits the data, builds a
// WindowScript whose steps receive the plug-in's window, and then calls RunFormDll.
class RecapTest : public PluginFixture {
  protected:
    RecapTest() : PluginFixture({cave::test::SandboxOptions::Database::Starter}) {}
    static QString value(QWidget* w, const char* label)
    {
        auto* l = w->findChild<QLabel*>(QLatin1String(label) + QStringLiteral("_Value"));
        return l ? l->text() : QStringLiteral("<none>");
    }
    // The owner widget passed as the first argument of every RunFormDll call.
    QWidget m_owner;
};

TEST_F(RecapTest, AFailingSumStaysEmptyAndTheOthersShow)
{
    // A purchase of two billion bottles at a huge price makes the bought-value sum fail with an
    // overflow, while the other sums still fit.
    exec({QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_QTE, ENT_PRIX_ACHAT) "
                         "VALUES (99001, 1, 2000000000, 99999999999999.0)")});
    // Set inside the script, so the test can tell that the checks in the script actually ran.
    bool shown = false;
    WindowScript script({[&](QWidget* w) {
        shown = true;
        EXPECT_EQ(value(w, "LblValBuyBottles"), QString()) << "the failed sum is empty";
        EXPECT_FALSE(value(w, "LblNbBottles").isEmpty());
        EXPECT_FALSE(value(w, "LblValTotalActualBottles").isEmpty());
        EXPECT_FALSE(value(w, "LblPlaceStock").isEmpty());
    }});
    // Every run of the plug-in here must return the text "0".
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    EXPECT_TRUE(shown) << "the window opened";
    // Exactly one message box is expected, and its text must mention the overflow.
    const QStringList keys = takeBoxKeys();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(boxes().value(0).contains(QLatin1String("overflow"), Qt::CaseInsensitive))
        << boxes().value(0).toStdString();
}

TEST_F(RecapTest, SumsPlacesAndTheMonthlyChartOfTheSampleCellar)
{
    // AllDates is set, and the expected bar count and sums are taken over every dated movement in
    // ENTREES and SORTIES.
    settings::IniWriteBool(QStringLiteral("Recap"), QStringLiteral("AllDates"), true);
    // Months are counted as year*12 + month across both tables, so the bar count is lastMonth -
    // firstMonth + 1. For example, 2020-11 to 2021-02 gives 24254 - 24251 + 1 = 4.
    const int firstMonth =
        scalarInt(QStringLiteral("SELECT MIN(EXTRACT(YEAR FROM D) * 12 + EXTRACT(MONTH FROM D)) FROM "
                                 "(SELECT ENT_DATE AS D FROM ENTREES UNION ALL SELECT SOR_DATE FROM SORTIES)"));
    const int lastMonth =
        scalarInt(QStringLiteral("SELECT MAX(EXTRACT(YEAR FROM D) * 12 + EXTRACT(MONTH FROM D)) FROM "
                                 "(SELECT ENT_DATE AS D FROM ENTREES UNION ALL SELECT SOR_DATE FROM SORTIES)"));
    // Only dated rows are summed, matching what the monthly bars can hold.
    const int bought = scalarInt(QStringLiteral("SELECT SUM(ENT_QTE) FROM ENTREES WHERE ENT_DATE IS NOT NULL"));
    const int drunk = scalarInt(QStringLiteral("SELECT SUM(SOR_QTE) FROM SORTIES WHERE SOR_DATE IS NOT NULL"));
    WindowScript script({[&](QWidget* w) {
        EXPECT_EQ(value(w, "LblNbBottles"), scalar(QStringLiteral("SELECT SUM(VIN_QTE) FROM VINS")).toString());
        auto* view = w->findChild<QChartView*>(QStringLiteral("DBChart1"));
        ASSERT_NE(view, nullptr);
        const QList<QAbstractSeries*> series = view->chart()->series();
        ASSERT_EQ(series.size(), 1);
        // The single series holds two bar sets, bought first and drunk second.
        const QList<QBarSet*> sets = static_cast<QAbstractBarSeries*>(series[0])->barSets();
        ASSERT_EQ(sets.size(), 2);
        EXPECT_EQ(sets[0]->label(), QStringLiteral("Bottles bought"));
        // One bar per month from the first movement to the last, empty months at 0.
        for (QBarSet* set : sets)
            EXPECT_EQ(set->count(), lastMonth - firstMonth + 1) << set->label().toStdString();
        EXPECT_EQ(sets[0]->sum(), bought);
        EXPECT_EQ(sets[1]->sum(), drunk);
        // Counts the months where both sets are zero, which shows that months without movements
        // keep a zero bar instead of being dropped.
        int empty = 0;
        for (int m = 0; m < sets[0]->count(); ++m)
            empty += sets[0]->at(m) == 0 && sets[1]->at(m) == 0;
        EXPECT_GT(empty, 0) << "the sample cellar has months without movements";
        EXPECT_TRUE(view->chart()->legend()->isVisible());
        // Switching PGGraph to index 1 must replace the monthly bars by a single pie series.
        w->findChild<QTabBar*>(QStringLiteral("PGGraph"))->setCurrentIndex(1);
        EXPECT_EQ(view->chart()->series().size(), 1);
        EXPECT_EQ(view->chart()->series()[0]->type(), QAbstractSeries::SeriesTypePie);
        // Both grids show their stock column whole at the window's first size.
        for (const char* grid : {"GB_WineToDrink_Grid", "GB_OldestWine_Grid"}) {
            auto* table = w->findChild<QTableView*>(QLatin1String(grid));
            ASSERT_NE(table, nullptr);
            // A column at least as wide as its section's size hint is not cut, and a header no
            // longer than the viewport needs no horizontal scrolling.
            EXPECT_GE(table->columnWidth(2), table->horizontalHeader()->sectionSizeHint(2)) << grid;
            EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width()) << grid;
        }
    }});
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    // No message box may be raised during the run.
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

// The wines to drink and the oldest wines list their names in the
// language's order, in English and in French.
TEST_F(RecapTest, TheWinesToDrinkAndTheOldestListNamesInTheLanguagesOrder)
{
    // The wines are replaced by one per name from namesAsStored, each with the same vintage,
    // quantity and drinking window, so that only the name decides the order in both grids.
    exec({QStringLiteral("DELETE FROM VINS")});
    const QStringList names = cave::test::namesAsStored();
    for (int i = 0; i < names.size(); ++i) {
        exec({QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_MILLESIME, VIN_QTE, "
                             "VIN_BOIRE_DEBUT, VIN_BOIRE_FIN) VALUES (%1, '%2', 1990, 1, 2000, 2001)")
                  .arg(i + 1)
                  .arg(names[i])});
    }
    // The same data is opened once per language, and useLanguage switches the language before each
    // run.
    for (const char* language : {"EN", "FR"}) {
        SCOPED_TRACE(language);
        useLanguage(QLatin1String(language));
        WindowScript script({[&](QWidget* w) {
            for (const char* grid : {"GB_WineToDrink_Grid", "GB_OldestWine_Grid"}) {
                auto* table = w->findChild<QTableView*>(QLatin1String(grid));
                ASSERT_NE(table, nullptr);
                QStringList shown;
                // Column 0 of each grid holds the wine's name, collected in the order the model
                // gives.
                for (int r = 0; r < table->model()->rowCount(); ++r)
                    shown << table->model()->index(r, 0).data().toString();
                EXPECT_EQ(shown.join(QStringLiteral(" | ")).toStdString(),
                          cave::test::namesInOrder().join(QStringLiteral(" | ")).toStdString())
                    << grid;
                EXPECT_EQ(table->horizontalHeader()->count() - table->horizontalHeader()->hiddenSectionCount(), 4)
                    << grid;
            }
        }});
        EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    }
}

TEST_F(RecapTest, PeriodAndStartUpChoiceAreStoredInOneFormat)
{
    // Start-up display is on, AllDates is off, and the period is stored in two forms that
    // readPeriodDate accepts, neither of them the dd/MM/yyyy form written back.
    settings::SetDisplayStatsAtStartup(true);
    settings::IniWriteBool(QStringLiteral("Recap"), QStringLiteral("AllDates"), false);
    settings::IniWriteString(QStringLiteral("Recap"), QStringLiteral("StartDate"), QStringLiteral("2024-02-01"));
    settings::IniWriteString(QStringLiteral("Recap"), QStringLiteral("EndDate"), QStringLiteral("5.9.2025"));
    WindowScript script({[&](QWidget* w) {
        // Both stored forms must load into the editors as the right dates.
        EXPECT_EQ(w->findChild<QDateEdit*>(QStringLiteral("DateDebut"))->date(), QDate(2024, 2, 1));
        EXPECT_EQ(w->findChild<QDateEdit*>(QStringLiteral("DateFin"))->date(), QDate(2025, 9, 5));
        // The period boxes are date editors with a calendar: typed text that is no date never lands.
        auto* start = w->findChild<QDateEdit*>(QStringLiteral("DateDebut"));
        EXPECT_TRUE(start->calendarPopup());
        // Typing garbage or a 13th month and then leaving the editor must still leave a valid
        // date.
        for (const char* typed : {"garbage", "31/13/2024"}) {
            start->setFocus();
            start->selectAll();
            QTest::keyClicks(start, QLatin1String(typed));
            start->clearFocus();
            EXPECT_TRUE(start->date().isValid()) << typed;
            EXPECT_NE(start->date().month(), 13);
        }
        // Puts the loaded date back, so the StartDate written after the run is the stored one in
        // the written form.
        start->setDate(QDate(2024, 2, 1));
        // The box starts unchecked because start-up display is on. Checking it must turn that
        // setting off, which is read after the run.
        auto* box = w->findChild<QCheckBox*>(QStringLiteral("CB_DotNotDisplay"));
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
    }});
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    EXPECT_FALSE(settings::GetDisplayStatsAtStartup());
    // After the run both dates are stored as dd/MM/yyyy: 2024-02-01 becomes 01/02/2024 and
    // 5.9.2025 becomes 05/09/2025.
    EXPECT_EQ(settings::IniReadString(QStringLiteral("Recap"), QStringLiteral("StartDate"), QString()),
              QStringLiteral("01/02/2024"));
    EXPECT_EQ(settings::IniReadString(QStringLiteral("Recap"), QStringLiteral("EndDate"), QString()),
              QStringLiteral("05/09/2025"));
}

// The period's first day typed after a click, by a French and an English
// collector on a machine that names no locale: the day the summary keeps.
TEST_F(RecapTest, ThePeriodKeepsTheDateTypedAfterAClick)
{
    settings::IniWriteBool(QStringLiteral("Recap"), QStringLiteral("AllDates"), false);
    for (const bool french : {true, false}) {
        // For each pass the language file and code are set, and the default locale is rebuilt by
        // displayLocale from the C locale, the locale of a machine that names none.
        Globals& g = globals();
        g.languageFile = french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
        g.languageCode = french ? QStringLiteral("FR") : QStringLiteral("EN");
        QLocale::setDefault(displayLocale(QLocale::c()));
        // Each typing case runs in a window of its own, and the StartDate stored afterwards must
        // equal the case's expected date written by writePeriodDate.
        for (const auto& c : cave::test::kDateTypings) {
            SCOPED_TRACE(std::string(french ? "FR " : "EN ") + c.name);
            WindowScript script({[&](QWidget* w) {
                // The window is made active before typing so that the key events are delivered to
                // the date editor.
                QApplication::setActiveWindow(w);
                cave::test::typeDate(w->findChild<QDateEdit*>(QStringLiteral("DateDebut")), c);
            }});
            EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
            EXPECT_EQ(settings::IniReadString(QStringLiteral("Recap"), QStringLiteral("StartDate"), QString()),
                      recap::writePeriodDate(cave::test::expectedDate(c)));
        }
    }
    // Restores the C default locale, so later tests start from it again.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

// Settings that cannot be written are told once a session: by the program,
// not again by each plug-in that writes them (each keeps its own copy of the
// settings unit and starts afresh on every call).
TEST_F(RecapTest, SettingsThatCannotBeWrittenAreToldOnceASession)
{
    const QString file = settings::settingsFilePath();
    const QByteArray old = cave::test::readFile(file);
    // FullDisk is prepared over the settings file's folder, and the test is skipped where it
    // cannot be mounted.
    cave::test::FullDisk disk(QFileInfo(file).absolutePath());
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    // The saved content is written again once the disk is set up, so the file holds it before the
    // disk is filled.
    ASSERT_TRUE(cave::test::writeFile(file, old));
    // The current write-failure handler is taken out and kept, the settings error box is
    // installed, and the kept handler is put back at the end.
    const settings::WriteFailureHandler previous = settings::setWriteFailureHandler({});
    ui::installSettingsErrorBox();
    disk.fill();
    // Clears the box keys gathered so far, so the next check sees only this write.
    takeBoxKeys();
    settings::SetDisplayStatsAtStartup(true);
    // The first refused write is told once, under the key FileNotWritten.
    EXPECT_EQ(takeBoxKeys(), QStringList{QStringLiteral("FileNotWritten")});
    // Two runs each toggle the box, so each one tries to write the setting. After both runs no
    // further box may appear, and the file must still hold its old content.
    for (int opened = 0; opened < 2; ++opened) {
        WindowScript script({[](QWidget* w) {
            auto* box = w->findChild<QCheckBox*>(QStringLiteral("CB_DotNotDisplay"));
            ASSERT_NE(box, nullptr);
            box->setChecked(!box->isChecked());
        }});
        EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    }
    EXPECT_EQ(takeBoxKeys(), QStringList());
    EXPECT_EQ(cave::test::readFile(file), old);

    // Room again: written; a later refusal is told again.
    disk.release();
    settings::SetDisplayStatsAtStartup(false);
    EXPECT_FALSE(settings::GetDisplayStatsAtStartup());
    // Puts back the handler that was in place before the test.
    settings::setWriteFailureHandler(previous);
}

// Under a locale that names none (LANG=C.UTF-8), with the program in French:
// French money and dates; an empty cellar shows 0.
TEST_F(RecapTest, WithNoLocaleNamedTheSummaryShowsFrenchFormatsAndZeroForAnEmptyCellar)
{
    Globals& g = globals();
    g.languageFile = QStringLiteral("Francais.ISL");
    g.languageCode = QStringLiteral("FR");
    QLocale::setDefault(displayLocale(QLocale::c()));
    // Turns the narrow and ordinary no-break spaces, which French grouping may use, into plain
    // spaces before the texts are compared.
    const auto blanks = [](QString text) {
        return text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    };
    // An empty cellar with no movements, no stock and no value, so every count shows 0 and the
    // bought value starts with 0,00.
    exec({QStringLiteral("DELETE FROM SORTIES"), QStringLiteral("DELETE FROM ENTREES"),
          QStringLiteral("UPDATE VINS SET VIN_QTE = 0, VIN_VALEUR_MOYENNE = 0, VIN_VALEUR_ACTUELLE = 0")});
    WindowScript empty({[&](QWidget* w) {
        EXPECT_EQ(value(w, "LblNbBottles"), QStringLiteral("0"));
        EXPECT_EQ(value(w, "LblBuyBottles"), QStringLiteral("0"));
        EXPECT_EQ(value(w, "LblDrinkBottles"), QStringLiteral("0"));
        EXPECT_TRUE(value(w, "LblValBuyBottles").startsWith(QStringLiteral("0,00")))
            << value(w, "LblValBuyBottles").toStdString();
    }});
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    // For the second run, one purchase of 3325.85 and a wine of current value 38.5, which is the
    // only row of the oldest-wines grid.
    exec({QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT) "
                         "VALUES (99002, 1, '2026-12-13', 1, 3325.85)"),
          QStringLiteral("UPDATE VINS SET VIN_QTE = 1, VIN_VALEUR_ACTUELLE = 38.5 WHERE VIN_IDX = 1")});
    WindowScript french({[&](QWidget* w) {
        EXPECT_TRUE(blanks(value(w, "LblValBuyBottles")).startsWith(QStringLiteral("3 325,85")))
            << value(w, "LblValBuyBottles").toStdString();
        // The grids' prices read as money too.
        auto* oldest = w->findChild<QTableView*>(QStringLiteral("GB_OldestWine_Grid"));
        ASSERT_NE(oldest, nullptr);
        ASSERT_EQ(oldest->model()->rowCount(), 1);
        // Column 3 of the oldest-wines grid is the price, and its delegate's displayText gives the
        // money text as it is shown.
        const QModelIndex price = oldest->model()->index(0, 3);
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(oldest->itemDelegateForIndex(price));
        ASSERT_NE(delegate, nullptr);
        const QString shown = delegate->displayText(price.data(), QLocale());
        EXPECT_TRUE(blanks(shown).startsWith(QStringLiteral("38,50 "))) << shown.toStdString();
        auto* start = w->findChild<QDateEdit*>(QStringLiteral("DateDebut"));
        start->setDate(QDate(2026, 12, 13));
        // Under French the date shows day first with slashes.
        EXPECT_EQ(start->text(), QStringLiteral("13/12/2026"));
        // Every section takes typed digits, the month too.
        for (int i = 0; i < start->sectionCount(); ++i)
            EXPECT_NE(start->sectionAt(i), QDateTimeEdit::NoSection);
        EXPECT_FALSE(start->displayFormat().contains(QStringLiteral("MMM"))) << start->displayFormat().toStdString();
        EXPECT_FALSE(ui::typedDateFormat(QLocale::c()).contains(QStringLiteral("MMM")));
        EXPECT_TRUE(ui::typedDateFormat(QLocale::c()).contains(QStringLiteral("yyyy")));
        // CB_AllDates is unchecked and the window made active before the digits are typed into the
        // month section.
        w->findChild<QCheckBox*>(QStringLiteral("CB_AllDates"))->setChecked(false);
        QApplication::setActiveWindow(w);
        start->setFocus();
        start->setSelectedSection(QDateTimeEdit::MonthSection);
        // Typing 03 into the month section of 13/12/2026 must give 13 March 2026.
        QTest::keyClicks(start, QStringLiteral("03"));
        EXPECT_EQ(start->date(), QDate(2026, 3, 13)) << "the month typed as a number: " << start->text().toStdString();
        start->setDate(QDate(2026, 1, 1));
    }});
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    // Restores the C default locale after the French runs.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

// Under a locale that names none, with the program in English: money without
// a currency sign (the program cannot know it), dates that read one way.
TEST_F(RecapTest, WithNoLocaleNamedTheEnglishSummaryShowsNoCurrencySignAndYearFirstDates)
{
    Globals& g = globals();
    g.languageFile = QStringLiteral("English.ISL");
    g.languageCode = QStringLiteral("EN");
    QLocale::setDefault(displayLocale(QLocale::c()));
    exec({QStringLiteral("DELETE FROM SORTIES"), QStringLiteral("DELETE FROM ENTREES"),
          QStringLiteral("UPDATE VINS SET VIN_QTE = 0, VIN_VALEUR_MOYENNE = 0, VIN_VALEUR_ACTUELLE = 0"),
          QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE, ENT_PRIX_ACHAT) "
                         "VALUES (99002, 1, '2026-12-13', 1, 3325.85)"),
          QStringLiteral("UPDATE VINS SET VIN_QTE = 1, VIN_VALEUR_ACTUELLE = 38.5 WHERE VIN_IDX = 1")});
    WindowScript english({[&](QWidget* w) {
        // With no named locale, English money shows grouped by a comma with two decimals and no
        // currency sign, so 3325.85 shows as 3,325.85.
        EXPECT_EQ(value(w, "LblValBuyBottles"), QStringLiteral("3,325.85"));
        auto* oldest = w->findChild<QTableView*>(QStringLiteral("GB_OldestWine_Grid"));
        ASSERT_NE(oldest, nullptr);
        const QModelIndex price = oldest->model()->index(0, 3);
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(oldest->itemDelegateForIndex(price));
        ASSERT_NE(delegate, nullptr);
        EXPECT_EQ(delegate->displayText(price.data(), QLocale()), QStringLiteral("38.50"));
        auto* start = w->findChild<QDateEdit*>(QStringLiteral("DateDebut"));
        start->setDate(QDate(2026, 12, 13));
        // English dates show year first, as 2026-12-13.
        EXPECT_EQ(start->text(), QStringLiteral("2026-12-13"));
    }});
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

// A small cellar whose groups hold an empty label (no type, appellation or
// vintage, or a type named ""), between the others when ordered by bottles.
class RecapChartTest : public PluginFixture {
  protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        // key, bottles, vintage, type, appellation (0: none)
        const int wines[][5] = {
            {701, 5, 2015, 1, 73}, {702, 3, 0, 0, 0},      {703, 2, 2019, 2, 74},
            {704, 0, 2019, 2, 74}, {705, 1, 2015, 99, 73},
        };
        QStringList sql{
            QStringLiteral("DELETE FROM VINS"),
            QStringLiteral("INSERT INTO L_TYPES_ALCOOLS (TAL_IDX, TAL_TYPE, TAL_DEFAUT) VALUES (99, '', 0)")};
        // A 0 in the table is written as SQL NULL for the vintage, type and appellation.
        for (const auto& w : wines)
            sql << QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_QTE, VIN_MILLESIME, VIN_CODE_TYPE_ALCOOL, "
                                  "VIN_CODE_APPELLATION) VALUES (%1, %2, %3, %4, %5)")
                       .arg(w[0])
                       .arg(w[1])
                       .arg(w[2] ? QString::number(w[2]) : QStringLiteral("NULL"))
                       .arg(w[3] ? QString::number(w[3]) : QStringLiteral("NULL"))
                       .arg(w[4] ? QString::number(w[4]) : QStringLiteral("NULL"));
        exec(sql);
    }
    // The first value of the query, as text.
    QString name(const char* sql) { return scalar(QLatin1String(sql)).toString(); }

    // (label, bottles) in the order the chart shows them, from its series and axis.
    static QList<QPair<QString, double>> shown(QChart* chart)
    {
        QList<QPair<QString, double>> pairs;
        QAbstractSeries* series = chart->series().value(0);
        // For a pie, each label comes from its legend marker, cut at the last ": ". A label
        // without ": " stays whole, since left(-1) returns the entire string. Values come from the
        // slice of the same index.
        if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            const QList<QLegendMarker*> markers = chart->legend()->markers(pie);
            for (int i = 0; i < pie->count() && i < markers.size(); ++i) {
                const QString label = markers[i]->label();
                pairs << qMakePair(label.left(label.lastIndexOf(QStringLiteral(": "))), pie->slices()[i]->value());
            }
            return pairs;
        }
        auto* bars = qobject_cast<QAbstractBarSeries*>(series);
        QBarCategoryAxis* axis = nullptr;
        // Keeps the first category axis found among the chart's axes.
        for (QAbstractAxis* a : chart->axes())
            axis = axis ? axis : qobject_cast<QBarCategoryAxis*>(a);
        // A series of another kind, a missing category axis or a series without bar sets gives an
        // empty list.
        if (!bars || !axis || bars->barSets().isEmpty())
            return pairs;
        // Values come from the first bar set, one per category.
        for (int i = 0; i < axis->count(); ++i)
            pairs << qMakePair(axis->at(i), bars->barSets()[0]->at(i));
        // Horizontal bars stand from the bottom up.
        if (series->type() == QAbstractSeries::SeriesTypeHorizontalBar)
            std::reverse(pairs.begin(), pairs.end());
        return pairs;
    }
    QWidget m_owner;
};

TEST_F(RecapChartTest, EveryLabelKeepsItsOwnBottlesAndAnEmptyGroupShowsNone)
{
    const QString red = name("SELECT TAL_TYPE FROM L_TYPES_ALCOOLS WHERE TAL_IDX = 1");
    const QString white = name("SELECT TAL_TYPE FROM L_TYPES_ALCOOLS WHERE TAL_IDX = 2");
    const QString chablis = name("SELECT APP_NOM_APPELLATION FROM L_APPELLATIONS WHERE APP_IDX = 73");
    const QString other = name("SELECT APP_NOM_APPELLATION FROM L_APPELLATIONS WHERE APP_IDX = 74");
    // The text expected for every empty group.
    const QString none = QStringLiteral("(none)");
    using Pairs = QList<QPair<QString, double>>;
    // For types: red has 5 (701), none has 4 (702's 3 plus 705's 1 under the empty type name,
    // merged into one group), and white has 2 (703's 2 plus 704's 0). For appellations: 73 has 5 +
    // 1 = 6, none has 3, and 74 has 2. For vintages in year order: none has 3, 2015 has 6, and
    // 2019 has 2.
    const struct {
        const char* name;
        int tab;
        bool bars;
        Pairs expected; // in the order shown
    } cases[] = {
        {"types, bars by bottles", 1, true, {{red, 5}, {none, 4}, {white, 2}}},
        {"appellations, bars by bottles", 2, true, {{chablis, 6}, {none, 3}, {other, 2}}},
        {"vintages, bars in year order",
         3,
         true,
         {{none, 3}, {QStringLiteral("2015"), 6}, {QStringLiteral("2019"), 2}}},
        {"vintages, pie", 3, false, {{none, 3}, {QStringLiteral("2015"), 6}, {QStringLiteral("2019"), 2}}},
        {"types, pie", 1, false, {}},
    };
    // All cases run in one window, each choosing its tab and then its style before the chart is
    // read.
    WindowScript script({[&](QWidget* w) {
        auto* view = w->findChild<QChartView*>(QStringLiteral("DBChart1"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            w->findChild<QTabBar*>(QStringLiteral("PGGraph"))->setCurrentIndex(c.tab);
            // Clicking RB_Histograms or RB_Circle picks bars or pie, and the chart is read after
            // the click.
            w->findChild<QRadioButton*>(QLatin1String(c.bars ? "RB_Histograms" : "RB_Circle"))->click();
            const Pairs pairs = shown(view->chart());
            // An empty expected list marks the types pie, whose order is not checked: only its
            // groups and colours are.
            if (!c.expected.isEmpty()) {
                EXPECT_EQ(pairs, c.expected);
                continue;
            }
            // Types by name in the pie: every group once, the empty one named.
            EXPECT_EQ(pairs.size(), 3);
            EXPECT_TRUE(pairs.contains(qMakePair(none, 4.0)));
            // Collects each slice's colour, so that three distinct colours show that no two slices
            // share one.
            QSet<QRgb> colours;
            for (QPieSlice* slice : static_cast<QPieSeries*>(view->chart()->series()[0])->slices())
                colours << slice->color().rgb();
            EXPECT_EQ(colours.size(), 3) << "a colour of its own for each slice";
        }
    }});
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    // No message box may be raised during the run.
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

} // namespace
