// Maturity classes stored in the wines in one transaction, and the bar
// click reaching the owner window through the real library.
#include "CaveMessages.h"
#include "DbTestKit.h"
#include "MaturityClassifier.h"
#include "PluginFixture.h"
#include "PluginLaunch.h"
#include "WindowScript.h"

#include <QApplication>
#include <QBarSet>
#include <QChartView>
#include <QLabel>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <cmath>

using namespace cave;
using namespace cave::forms::test;

namespace {

// The year the cases class at; the wines' drinking and peak years lie around it, so every class
// from 1 to 5 occurs.
constexpr int kYear = 2030;

// Each test starts from the same seven wines, all stored with VIN_MATURITE 0, so a stored 0 means
// the row was never updated.
class MaturityTest : public PluginFixture {
  protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        // key, stock, type, drink from, drink until, peak from, peak until
        const int wines[][7] = {
            {601, 0, 1, 2040, 2050, 2042, 2045}, // not in stock
            {602, 2, 1, 0, 0, 0, 0},             // no years: ready
            {603, 3, 1, 2031, 2040, 0, 0},       // too young
            {604, 4, 1, 2025, 2035, 2028, 2030}, // peak ends this year
            {605, 5, 1, 2020, 2030, 2024, 2027}, // last year to drink, past its peak
            {606, 6, 1, 2020, 2029, 2024, 2026}, // too old
            {607, 7, 2, 2031, 2040, 0, 0},       // too young, another type
        };
        QStringList sql{QStringLiteral("DELETE FROM VINS")};
        for (const auto& w : wines)
            sql << QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_QTE, VIN_CODE_TYPE_ALCOOL, VIN_BOIRE_DEBUT, "
                                  "VIN_BOIRE_FIN, VIN_APOGEE_DEBUT, VIN_APOGEE_FIN, VIN_MATURITE) "
                                  "VALUES (%1, %2, %3, %4, %5, %6, %7, 0)")
                       .arg(w[0])
                       .arg(w[1])
                       .arg(w[2])
                       .arg(w[3])
                       .arg(w[4])
                       .arg(w[5])
                       .arg(w[6]);
        exec(sql);
        ASSERT_TRUE(m_dm->ConnectDatabase().ok());
    }
    // Gives each wine's VIN_MATURITE as "key|class" lines in key order, read over a second
    // connection so it shows what the classifier committed.
    std::string classes()
    {
        dbtest::Connection c(databasePath());
        return c.table(QStringLiteral("SELECT VIN_IDX, VIN_MATURITE FROM VINS ORDER BY VIN_IDX"));
    }
};

// Counts are bottles, not wines. At 2030 with every type, class 1 holds 603 and 607, so 3 + 7 =
// 10; with type 1 only, 607 becomes -1 and class 1 is 3. A year later 603 and 607 are ready (2 + 3
// + 7 = 12), 604's peak is over (4), and 605 joins 606 as too old (5 + 6 = 11).
TEST_F(MaturityTest, ClassesAndCountsByType)
{
    const struct {
        const char* name;
        int year;
        int type;
        maturite::ClassCounts counts;
        const char* stored;
    } cases[] = {
        {"every type", kYear, -1, {10, 2, 4, 5, 6}, "601|-1\n602|2\n603|1\n604|3\n605|4\n606|5\n607|1"},
        {"one type", kYear, 1, {3, 2, 4, 5, 6}, "601|-1\n602|2\n603|1\n604|3\n605|4\n606|5\n607|-1"},
        {"a year later", kYear + 1, -1, {0, 12, 0, 4, 11}, "601|-1\n602|2\n603|2\n604|4\n605|5\n606|5\n607|2"},
    };
    // The cases share one table and run in order, so each must overwrite every class the one
    // before stored, as 607 goes from 1 to -1 and then to 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<maturite::ClassCounts> counts = maturite::classifyWines(*m_dm, c.year, c.type);
        ASSERT_TRUE(counts.ok()) << counts.error().toStdString();
        EXPECT_EQ(counts.value(), c.counts);
        EXPECT_EQ(classes(), std::string(c.stored));
    }
}

// A trigger refuses any update that stores class 5, which 606 gets at 2030. The error must name
// the exception, and no wine may keep a class set before the refusal.
TEST_F(MaturityTest, AFailingStepLeavesEveryWineAsItWas)
{
    exec({QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused by the test'"),
          QStringLiteral("CREATE TRIGGER T_REFUSE FOR VINS BEFORE UPDATE AS BEGIN "
                         "IF (NEW.VIN_MATURITE = 5) THEN EXCEPTION E_REFUSED; END")});
    const Result<maturite::ClassCounts> counts = maturite::classifyWines(*m_dm, kYear, -1);
    EXPECT_FALSE(counts.ok());
    EXPECT_TRUE(counts.error().contains(QLatin1String("E_REFUSED")));
    EXPECT_EQ(classes(), std::string("601|0\n602|0\n603|0\n604|0\n605|0\n606|0\n607|0"));
}

// The owner window given to the library; it keeps the two parameters of each maturity-filter
// message it receives.
class Owner : public QWidget {
  public:
    QList<QPair<qintptr, qintptr>> filters;

  protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == win::eventType(win::CaveMessage::FiltrerMaturite)) {
            const auto* m = static_cast<win::CaveMessageEvent*>(event);
            filters << qMakePair(m->wParam(), m->lParam());
        }
    }
};

// The script runs in the open window. It checks the chart's five bar sets, whole-number ticks on
// the count axis and the label spacing, then clicks the third bar set, which the owner must
// receive as class 3 with the current year.
TEST_F(MaturityTest, ClickingTheThirdBarAsksTheOwnerToFilterOnClassThreeAndTheYear)
{
    (void)m_dm->DisconnectDatabase();
    Owner owner;
    int year = 0;
    WindowScript script({[&](QWidget* w) {
        auto* view = w->findChild<QChartView*>(QStringLiteral("DBChart1"));
        ASSERT_NE(view, nullptr);
        auto* series = qobject_cast<QStackedBarSeries*>(view->chart()->series().value(0));
        ASSERT_NE(series, nullptr);
        ASSERT_EQ(series->count(), 5);
        // Counts of bottles: every tick of the value axis is a whole number.
        auto* counts = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(counts, nullptr);
        ASSERT_EQ(counts->tickType(), QValueAxis::TicksDynamic);
        ASSERT_GE(counts->tickInterval(), 1);
        double largest = 0;
        for (QBarSet* set : series->barSets())
            largest = std::max(largest, set->sum());
        EXPECT_GE(counts->max(), largest);
        int ticks = 0;
        // Walks the ticks from the anchor up to the axis maximum; anchor 0, interval 2 and maximum
        // 10 give the six ticks 0, 2, ..., 10, each of which must be whole.
        for (double t = counts->tickAnchor(); t <= counts->max(); t += counts->tickInterval(), ++ticks)
            EXPECT_EQ(t, std::round(t));
        EXPECT_GE(ticks, 3);
        // The drink-type label keeps its distance from its drop-down.
        auto* label = w->findChild<QLabel*>(QStringLiteral("LblAlcoholType"));
        auto* types = w->findChild<QWidget*>(QStringLiteral("DBL_Couleur"));
        ASSERT_TRUE(label && types);
        // The gap from the label's right edge to the drop-down's left edge, both in window
        // coordinates, must be at least 4 pixels.
        EXPECT_GE(types->mapTo(w, QPoint(0, 0)).x() - label->mapTo(w, QPoint(label->width(), 0)).x(), 4);
        // The expected year is the current one, read just before the click.
        year = QDate::currentDate().year();
        emit series->clicked(2, series->barSets().at(2));
        // The host's event loop runs while the window is open: the event
        // comes from the library, so it is delivered before it unloads.
        QCoreApplication::sendPostedEvents(&owner);
    }});
    // The script runs while the library's window is open; the call must return "0" as text, and
    // only after it returns are the recorded filters checked.
    EXPECT_EQ(plugin::RunFormDll(&owner, QStringLiteral("maturite.dll")), QStringLiteral("0"));
    EXPECT_EQ(owner.filters, (QList<QPair<qintptr, qintptr>>{{3, year}}));
}

} // namespace
