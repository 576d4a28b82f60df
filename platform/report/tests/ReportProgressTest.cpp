// How a long print tells its progress and is stopped: the generator's steps
// in one and two passes, a cancel ending generation and Print without
// output, and the wait window the user sees and stops.
#include "ReportTestKit.h"
#include "ReportWaitWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace cave::report;
using namespace cave::report::test;
using cave::memdata::FieldType;
using cave::memdata::MemField;

namespace {

// One progress call as the recorder saw it: the stage and the done and total counts passed in.
struct Step {
    ReportProgress::Stage stage;
    int done;
    int total;
};

// Records every step; cancels once a page number is reached.
class Recorder : public ReportProgress {
  public:
    // A cancelAtPage of 0 never cancels; a positive value throws ReportCancelled from the first
    // Paging call whose done count reaches it, and the throw unwinds out of generate or Print.
    explicit Recorder(int cancelAtPage = 0) : m_cancelAt(cancelAtPage) {}
    void progress(Stage stage, int done, int total) override
    {
        // The step is stored before the possible throw, so the call that cancels also appears in
        // steps.
        steps.push_back({stage, done, total});
        if (m_cancelAt > 0 && stage == Stage::Paging && done >= m_cancelAt)
            throw ReportCancelled();
    }
    // Counts finished calls: the cancel test expects none after a throw, and exactly one before
    // the preview of a print that completes.
    void finished() override { ++finishedCalls; }
    std::vector<Step> steps;
    int finishedCalls = 0;

  private:
    int m_cancelAt;
};

// 60 wines of one line each on pages of about 20 lines.
std::unique_ptr<cave::memdata::MemData> wines()
{
    // Sixty rows, each an integer index and a winery name for the 80-character string field.
    QList<QVariantList> rows;
    for (int i = 0; i < 60; ++i)
        rows.append({i, QStringLiteral("Domaine %1").arg(i)});
    return makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                      MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80)},
                     rows);
}

// passes is put into the template text by arg, so 1 or 2 selects one or two passes. The function
// returns a value, so load errors are checked with EXPECT rather than ASSERT.
std::unique_ptr<TqlReport> listReport(cave::memdata::MemData& cave, int passes)
{
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), &cave);
    report->setPaper(PaperKind::Custom, QSizeF(100, 140));
    const QString errors = loadTemplateText(*report, QStringLiteral(R"({"format": "corkhaven-report", "version": 1,
        "report": {"name": "list", "pipeline": "Cave", "passes": %1, "paper": {"width": 100, "height": 140},
        "bands": [{"kind": "detail", "height": 6, "items": [
          {"kind": "dbText", "name": "Winery", "field": "VIN_DOMAINE_CHATEAU", "width": 80}]}]}})")
                                                         .arg(passes)
                                                         .toUtf8());
    EXPECT_EQ(errors, QString());
    return report;
}

// Seven texts in the order WaitTexts takes them; the window fills in the placeholders, so "Page %1
// of %2" with 3 and 12 gives "Page 3 of 12".
WaitTexts texts()
{
    return {QStringLiteral("Corkhaven"),     QStringLiteral("Please wait..."),
            QStringLiteral("%1 rows read"),  QStringLiteral("Counting pages: %1"),
            QStringLiteral("Page %1 of %2"), QStringLiteral("Page %1"),
            QStringLiteral("Cancel")};
}

// progress() handles events at most every few hundredths of a second.
void later()
{
    // Waiting 60 ms before the next step call is meant to let that call through the window's
    // throttle, so its label changes.
    QThread::msleep(60);
}

} // namespace

// With two passes, every step before the first Paging step must be Counting, and the last Counting
// step's done must equal the final page count; every Paging step then carries that count as its
// total, and the last step reaches it.
TEST(ReportProgress, TwoPassesCountThenMakePagesOfAKnownCount)
{
    auto cave = wines();
    auto report = listReport(*cave, 2);
    Recorder recorder;
    report->setProgress(&recorder);
    const ReportDocument doc = report->generate();
    ASSERT_GT(doc.pageCount(), 2);
    ASSERT_FALSE(recorder.steps.empty());
    const auto firstPaging = std::find_if(recorder.steps.begin(), recorder.steps.end(),
                                          [](const Step& s) { return s.stage == ReportProgress::Stage::Paging; });
    ASSERT_NE(firstPaging, recorder.steps.end());
    for (auto it = recorder.steps.begin(); it != firstPaging; ++it)
        EXPECT_EQ(it->stage, ReportProgress::Stage::Counting);
    EXPECT_EQ(std::prev(firstPaging)->done, doc.pageCount()) << "the first pass counted every page";
    for (auto it = firstPaging; it != recorder.steps.end(); ++it) {
        EXPECT_EQ(it->stage, ReportProgress::Stage::Paging);
        EXPECT_EQ(it->total, doc.pageCount());
    }
    EXPECT_EQ(recorder.steps.back().done, doc.pageCount());
    // At least 120 steps for 60 records: at least one step for each record in each of the two
    // passes.
    EXPECT_GE(recorder.steps.size(), 2 * 60u) << "told at every record";

    // With one pass on the same table, the first step is Paging and the total stays 0.
    auto onePass = listReport(*cave, 1);
    Recorder single;
    onePass->setProgress(&single);
    (void)onePass->generate();
    EXPECT_EQ(single.steps.front().stage, ReportProgress::Stage::Paging);
    EXPECT_EQ(single.steps.back().total, 0) << "one pass does not know the count";
}

TEST(ReportProgress, ACancelEndsThePrintWithoutPreviewOrOutput)
{
    auto cave = wines();
    auto report = listReport(*cave, 1);
    int previews = 0;
    // The static preview hook stands in for showing a preview, and counting its calls shows
    // whether Print got that far.
    TqlReport::setPreviewFunction([&previews](TqlReport&, const ReportDocument&) { ++previews; });
    // This recorder cancels once page 2 is reached, so Print must throw, with no preview shown and
    // no finished call.
    Recorder cancelling(2);
    report->setProgress(&cancelling);
    EXPECT_THROW(report->Print(), ReportCancelled);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(cancelling.finishedCalls, 0);

    // A second Print on the same report, with a recorder that does not cancel, must run through
    // and report finished before the preview hook runs.
    Recorder watching;
    report->setProgress(&watching);
    TqlReport::setPreviewFunction([&](TqlReport&, const ReportDocument&) {
        EXPECT_EQ(watching.finishedCalls, 1) << "the wait is over before the preview shows";
        ++previews;
    });
    report->Print();
    EXPECT_EQ(previews, 1);
    // The hook is cleared because both lambdas hold references to this test's locals.
    TqlReport::setPreviewFunction({});
}

// State × action → what the window shows and whether the print goes on.
TEST(ReportWaitWindow, ShowsTheStepAndStopsOnCancelEscOrClose)
{
    {
        // With 60000 as the second argument, a first Reading step leaves the window hidden; with
        // 0, the next window shows on its first step.
        ReportWaitWindow patient(texts(), 60000);
        patient.progress(ReportProgress::Stage::Reading, 256, 0);
        EXPECT_FALSE(patient.isVisible()) << "short work shows no window";
    }
    ReportWaitWindow window(texts(), 0);
    window.progress(ReportProgress::Stage::Reading, 640, 0);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Corkhaven"));
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbl_Step"))->text(), QStringLiteral("640 rows read"));
    EXPECT_EQ(window.bar()->maximum(), 0) << "busy while the count is unknown";
    later();
    window.progress(ReportProgress::Stage::Counting, 4, 0);
    EXPECT_EQ(window.progressText(), QStringLiteral("Counting pages: 4"));
    later();
    // Once the total is known, the bar's maximum is 12 and its value 3.
    window.progress(ReportProgress::Stage::Paging, 3, 12);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbl_Step"))->text(), QStringLiteral("Page 3 of 12"));
    EXPECT_EQ(window.bar()->maximum(), 12);
    EXPECT_EQ(window.bar()->value(), 3);
    // finished hides the window, and later steps leave it hidden.
    window.finished();
    EXPECT_FALSE(window.isVisible());
    later();
    window.progress(ReportProgress::Stage::Paging, 4, 12);
    EXPECT_FALSE(window.isVisible()) << "a finished print does not show it again";

    // Three ways to stop: the Cancel button, the Esc key and closing the window. Each must set
    // cancelled, disable the button and make the next progress call throw ReportCancelled, which
    // unwinds the generator.
    const std::pair<const char*, std::function<void(ReportWaitWindow&)>> stops[] = {
        {"Cancel", [](ReportWaitWindow& w) { QTest::mouseClick(w.cancelButton(), Qt::LeftButton); }},
        {"Esc", [](ReportWaitWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close", [](ReportWaitWindow& w) { w.close(); }},
    };
    for (const auto& [name, stop] : stops) {
        // A fresh window for each case, shown by its first Paging step because the second argument
        // is 0.
        ReportWaitWindow w(texts(), 0);
        w.progress(ReportProgress::Stage::Paging, 1, 0);
        ASSERT_TRUE(w.isVisible()) << name;
        stop(w);
        EXPECT_TRUE(w.cancelled()) << name;
        EXPECT_FALSE(w.cancelButton()->isEnabled()) << name;
        EXPECT_THROW(w.progress(ReportProgress::Stage::Paging, 2, 0), ReportCancelled) << name;
    }
}
