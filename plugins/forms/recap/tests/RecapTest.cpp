// The cellar summary: its rules, and the window through the real library on
// the sample cellar (a failing sum stays empty, the period dates come back
// in one format, the monthly chart is a real chart with axes and legend).
#include "PluginFixture.h"
#include "PluginLaunch.h"
#include "RecapRules.h"
#include "Settings.h"
#include "WindowScript.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QTabBar>

using namespace cave;
using namespace cave::forms::test;

namespace {

TEST(RecapRules, RoundingHalfToEvenAndRackPlaces)
{
    const struct {
        double value;
        int decimals;
        double rounded;
    } roundings[] = {{1.5, 0, 2}, {2.5, 0, 2},       {3.5, 0, 4},          {-2.5, 0, -2},
                     {2.6, 0, 3}, {1.00005, 4, 1.0}, {1.00015, 4, 1.0002}, {12.34565, 4, 12.3456}};
    for (const auto& r : roundings)
        EXPECT_DOUBLE_EQ(recap::roundHalfEven(r.value, r.decimals), r.rounded) << r.value;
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
    EXPECT_EQ(recap::currencyText(QStringLiteral("  ")), QString());
    EXPECT_FALSE(recap::currencyText(QStringLiteral("12.5")).isEmpty());
}

class RecapTest : public PluginFixture {
  protected:
    RecapTest() : PluginFixture({cave::test::SandboxOptions::Database::Starter}) {}
    static QString value(QWidget* w, const char* label)
    {
        auto* l = w->findChild<QLabel*>(QLatin1String(label) + QStringLiteral("_Value"));
        return l ? l->text() : QStringLiteral("<none>");
    }
    QWidget m_owner;
};

TEST_F(RecapTest, AFailingSumStaysEmptyAndTheOthersShow)
{
    exec({QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_QTE, ENT_PRIX_ACHAT) "
                         "VALUES (99001, 1, 2000000000, 99999999999999.0)")});
    bool shown = false;
    WindowScript script({[&](QWidget* w) {
        shown = true;
        EXPECT_EQ(value(w, "LblValBuyBottles"), QString()) << "the failed sum is empty";
        EXPECT_FALSE(value(w, "LblNbBottles").isEmpty());
        EXPECT_FALSE(value(w, "LblValTotalActualBottles").isEmpty());
        EXPECT_FALSE(value(w, "LblPlaceStock").isEmpty());
    }});
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    EXPECT_TRUE(shown) << "the window opened";
    const QStringList keys = takeBoxKeys();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(boxes().value(0).contains(QLatin1String("overflow"), Qt::CaseInsensitive))
        << boxes().value(0).toStdString();
}

TEST_F(RecapTest, SumsPlacesAndTheMonthlyChartOfTheSampleCellar)
{
    settings::IniWriteBool(QStringLiteral("Recap"), QStringLiteral("AllDates"), true);
    WindowScript script({[&](QWidget* w) {
        EXPECT_EQ(value(w, "LblNbBottles"), scalar(QStringLiteral("SELECT SUM(VIN_QTE) FROM VINS")).toString());
        auto* view = w->findChild<QChartView*>(QStringLiteral("DBChart1"));
        ASSERT_NE(view, nullptr);
        const QList<QAbstractSeries*> series = view->chart()->series();
        ASSERT_EQ(series.size(), 2);
        EXPECT_EQ(series[0]->name(), QStringLiteral("Bottles bought"));
        EXPECT_GT(static_cast<QLineSeries*>(series[0])->count(), 0) << "the sample cellar has dated purchases";
        EXPECT_EQ(view->chart()->axes().size(), 2);
        EXPECT_TRUE(view->chart()->legend()->isVisible());
        w->findChild<QTabBar*>(QStringLiteral("PGGraph"))->setCurrentIndex(1);
        EXPECT_EQ(view->chart()->series().size(), 1);
        EXPECT_EQ(view->chart()->series()[0]->type(), QAbstractSeries::SeriesTypePie);
    }});
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    EXPECT_TRUE(takeBoxKeys().isEmpty());
}

TEST_F(RecapTest, PeriodAndStartUpChoiceAreStoredInOneFormat)
{
    settings::SetDisplayStatsAtStartup(true);
    settings::IniWriteBool(QStringLiteral("Recap"), QStringLiteral("AllDates"), false);
    settings::IniWriteString(QStringLiteral("Recap"), QStringLiteral("StartDate"), QStringLiteral("2024-02-01"));
    settings::IniWriteString(QStringLiteral("Recap"), QStringLiteral("EndDate"), QStringLiteral("5.9.2025"));
    WindowScript script({[&](QWidget* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("DateDebut"))->text(), QStringLiteral("01/02/2024"));
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("DateFin"))->text(), QStringLiteral("05/09/2025"));
        auto* box = w->findChild<QCheckBox*>(QStringLiteral("CB_DotNotDisplay"));
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
    }});
    EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")), QStringLiteral("0"));
    EXPECT_FALSE(settings::GetDisplayStatsAtStartup());
    EXPECT_EQ(settings::IniReadString(QStringLiteral("Recap"), QStringLiteral("StartDate"), QString()),
              QStringLiteral("01/02/2024"));
    EXPECT_EQ(settings::IniReadString(QStringLiteral("Recap"), QStringLiteral("EndDate"), QString()),
              QStringLiteral("05/09/2025"));
}

} // namespace
