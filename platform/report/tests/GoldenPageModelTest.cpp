// Golden page-model tests: one report per behaviour, its page model compared
// line by line with data/golden/<name>.txt (CORKHAVEN_UPDATE_GOLDEN=1
// rewrites the files; read the diff before committing one).
#include "ReportTestKit.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace cave::report;
using namespace cave::report::test;
using cave::memdata::FieldType;
using cave::memdata::MemField;

namespace {

// Five wines already ordered by PAY_NOM, so a country group sees France and then Italy; rows 2 and
// 4 have a null VIN_CUVEE, and VIN_IDX runs from 1 to 5 for the odd/even and modulo tests below.
std::unique_ptr<cave::memdata::MemData> wines()
{
    return makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                      MemField(QStringLiteral("PAY_NOM"), FieldType::String, 40),
                      MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80),
                      MemField(QStringLiteral("VIN_CUVEE"), FieldType::String, 80),
                      MemField(QStringLiteral("VIN_QTE"), FieldType::Integer)},
                     {{1, "France", "Château Alpha", "Prestige", 6},
                      {2, "France", "Domaine Beta", QVariant(), 4},
                      {3, "France", "Clos Gamma", "Vieilles vignes", 2},
                      {4, "Italy", "Tenuta Delta", QVariant(), 12},
                      {5, "Italy", "Cantina Epsilon", "Riserva", 1}});
}

} // namespace

// CountryTotal and CountryCount reset on GroupCountry, giving France 6+4+2=12 over 3 wines and
// Italy 12+1=13 over 2; GrandTotal is never reset and ends at 25. The count prints through "0
// 'wines'" as "3 wines".
TEST(GoldenPageModel, GroupBreakPrintsHeaderFooterAndPerGroupCalc)
{
    auto cave = wines();
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    // The loader is expected to return an empty message when the template loads.
    ASSERT_EQ(loadTemplateText(*report, R"json({
      "format": "corkhaven-report", "version": 1,
      "report": {
        "name": "groups", "pipeline": "Cave",
        "bands": [
          {"kind": "title", "height": 8, "items": [{"kind": "label", "name": "Title", "caption": "Cellar", "width": 60}]},
          {"kind": "detail", "height": 5, "items": [
            {"kind": "dbText", "name": "Winery", "field": "VIN_DOMAINE_CHATEAU", "left": 5, "width": 60},
            {"kind": "dbText", "name": "Qty", "field": "VIN_QTE", "left": 70, "width": 15, "alignment": "right"}]},
          {"kind": "summary", "height": 6, "items": [
            {"kind": "dbCalc", "name": "GrandTotal", "field": "VIN_QTE", "left": 70, "width": 15, "alignment": "right"}]}
        ],
        "groups": [{"name": "GroupCountry", "field": "PAY_NOM",
          "header": {"height": 7, "items": [{"kind": "dbText", "name": "Country", "field": "PAY_NOM", "width": 50,
                                             "font": {"bold": true}}]},
          "footer": {"height": 6, "items": [
            {"kind": "label", "name": "TotalLabel", "caption": "Total", "left": 5, "width": 30},
            {"kind": "dbCalc", "name": "CountryTotal", "field": "VIN_QTE", "resetGroup": "GroupCountry",
             "left": 70, "width": 15, "alignment": "right"},
            {"kind": "dbCalc", "name": "CountryCount", "calc": "count", "resetGroup": "GroupCountry",
             "left": 90, "width": 20, "displayFormat": "0 'wines'"}]}}]
      }})json"),
              QString());
    const ReportDocument doc = report->generate();
    EXPECT_EQ(doc.pageCount(), 1);
    // Texts come in print order: title, then per country its header, each detail's winery and
    // quantity, and its footer; the summary comes last.
    EXPECT_EQ(doc.texts(),
              (QStringList{"Cellar", "France", "Château Alpha", "6",     "Domaine Beta", "4",  "Clos Gamma",      "2",
                           "Total",  "12",     "3 wines",       "Italy", "Tenuta Delta", "12", "Cantina Epsilon", "1",
                           "Total",  "13",     "2 wines",       "25"}));
    // compareGolden returns an empty string when the page model matches the stored file.
    EXPECT_EQ(compareGolden(doc, QStringLiteral("group_break")), QString());
}

// Entrees rows link to Cave through ENT_CODE_VIN = VIN_IDX: wine 1 has the rows 6, 12 and 3, wine
// 2 has none, and the row with code 3 matches no wine.
TEST(GoldenPageModel, LinkedSubReportWithThreeAndNoDetailRows)
{
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80)},
                          {{1, "Château Alpha"}, {2, "Domaine Beta"}});
    auto entrees = makeTable({MemField(QStringLiteral("ENT_CODE_VIN"), FieldType::Integer),
                              MemField(QStringLiteral("ENT_QTE"), FieldType::Integer)},
                             {{1, 6}, {1, 12}, {3, 99}, {1, 3}});
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    report->addPipeline(QStringLiteral("Entrees"), entrees.get());
    ASSERT_EQ(loadTemplateText(*report, R"json({
      "format": "corkhaven-report", "version": 1,
      "report": {
        "pipeline": "Cave",
        "pipelines": [{"name": "Cave"},
                      {"name": "Entrees", "master": "Cave", "links": [{"master": "VIN_IDX", "detail": "ENT_CODE_VIN"}]}],
        "bands": [
          {"kind": "detail", "height": 20, "items": [
            {"kind": "dbText", "name": "Winery", "field": "VIN_DOMAINE_CHATEAU", "width": 60},
            {"kind": "subReport", "name": "Purchases", "left": 10, "top": 6, "width": 80, "height": 8,
             "report": {"pipeline": "Entrees", "bands": [
               {"kind": "title", "height": 5, "items": [{"kind": "label", "name": "PurchasesTitle", "caption": "Purchases"}]},
               {"kind": "detail", "height": 4, "items": [{"kind": "dbText", "name": "EntQty", "field": "ENT_QTE"}]},
               {"kind": "summary", "height": 4, "items": [{"kind": "dbCalc", "name": "EntTotal", "field": "ENT_QTE"}]}]}},
            {"kind": "label", "name": "Below", "caption": "after the purchases", "top": 15, "width": 60}]}]
      }})json"),
              QString());
    const ReportDocument doc = report->generate();
    // Wine 1's purchases print under their title with a total of 6+12+3=21; Domaine Beta gets no
    // title or total, so a linked subreport with no detail rows prints nothing. The label below is
    // printed for both wines.
    EXPECT_EQ(doc.texts(), (QStringList{"Château Alpha", "Purchases", "6", "12", "3", "21", "after the purchases",
                                        "Domaine Beta", "after the purchases"}));
    EXPECT_EQ(compareGolden(doc, QStringLiteral("linked_subreport")), QString());
}

// Five 38 mm columns 2 mm apart, filled across: wines 1 to 5 take the first row of columns and
// wines 6 and 7 start the second, all on one page.
TEST(GoldenPageModel, SevenRecordsInFiveColumnsAcross)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 7; ++i)
        rows.append({i, QStringLiteral("Wine %1").arg(i)});
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80)},
                          rows);
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    ASSERT_EQ(loadTemplateText(*report, R"json({
      "format": "corkhaven-report", "version": 1,
      "report": {
        "pipeline": "Cave", "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5},
        "columns": {"count": 5, "width": 38, "spacing": 2, "direction": "across"},
        "bands": [{"kind": "detail", "height": 25, "items": [
          {"kind": "shape", "name": "Frame", "width": 38, "height": 25, "brush": "none"},
          {"kind": "dbText", "name": "Name", "field": "VIN_DOMAINE_CHATEAU", "left": 2, "top": 2, "width": 34}]}]
      }})json"),
              QString());
    const ReportDocument doc = report->generate();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(compareGolden(doc, QStringLiteral("columns_7_in_5")), QString());
}

// Forty 5 mm rows on 100 mm paper take three pages. The first pass only counts them, so the second
// pass can print "n / 3".
TEST(GoldenPageModel, TwoPassReportKnowsItsPageCount)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append(QVariantList{i});
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer)}, rows);
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    int endFirstPass = 0;
    QList<int> passesSeen;
    // Handlers are registered by name here and referred to by that name in the template's
    // "handlers" list and event bindings.
    report->handlers().add(QStringLiteral("EndFirstPass"), [&](ReportEvent&) { ++endFirstPass; });
    report->handlers().add(QStringLiteral("FooterText"), [&](ReportEvent& e) {
        // The root report is asked, so the pass and page numbers are the whole print's.
        TqlReport* r = e.sender.rootReport();
        passesSeen.append(r->currentPass());
        *e.text = r->GetSecondPass() ? QStringLiteral("%1 / %2").arg(r->currentPage()).arg(r->firstPassPageCount())
                                     : QStringLiteral("first pass");
    });
    ASSERT_EQ(loadTemplateText(*report, R"json({
      "format": "corkhaven-report", "version": 1,
      "report": {
        "pipeline": "Cave", "passes": 2, "paper": {"width": 100, "height": 100},
        "handlers": ["EndFirstPass", "FooterText"],
        "events": {"endFirstPass": "EndFirstPass"},
        "bands": [
          {"kind": "detail", "height": 5, "items": [{"kind": "dbText", "name": "Idx", "field": "VIN_IDX"}]},
          {"kind": "pageFooter", "height": 6, "items": [
            {"kind": "systemVariable", "name": "PageOf", "variable": "pageNoOfCount", "width": 40},
            {"kind": "label", "name": "Counted", "left": 45, "width": 30, "events": {"onGetText": "FooterText"}}]}]
      }})json"),
              QString());
    // Set before generating, so the texts stored in the golden file are those printed under
    // French.
    report->setLanguage(ReportLanguage::French);
    const ReportDocument doc = report->generate();
    EXPECT_EQ(endFirstPass, 1);
    EXPECT_EQ(doc.pageCount(), 3);
    // The text event fired in both passes, so each pass lays out the footer.
    EXPECT_TRUE(passesSeen.contains(1) && passesSeen.contains(2));
    EXPECT_EQ(compareGolden(doc, QStringLiteral("two_pass")), QString());
}

// For each detail row, Cuvee shows only when VIN_CUVEE is not null: it then sits at 6.615 in a
// band of 11.906; otherwise it is hidden, its top is 1 and the band is 6.085 tall.
TEST(GoldenPageModel, BeforePrintSetsHeightAndTop)
{
    auto cave = wines();
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    report->handlers().add(QStringLiteral("DetailBeforePrint"), [&](ReportEvent& e) {
        auto& band = static_cast<TqlBand&>(e.sender);
        auto* cuvee = band.ownerReport()->find<TqlDBText>(QStringLiteral("Cuvee"));
        // Reads the table directly, so this relies on its current row being the one the band is
        // about to print.
        const bool has = !cave->isNull(QStringLiteral("VIN_CUVEE"));
        cuvee->SetVisible(has);
        cuvee->SetTop(has ? 6.615 : 1);
        band.SetHeight(has ? 11.906 : 6.085);
    });
    ASSERT_EQ(loadTemplateText(*report, R"json({
      "format": "corkhaven-report", "version": 1,
      "report": {
        "pipeline": "Cave", "handlers": ["DetailBeforePrint"],
        "bands": [{"kind": "detail", "height": 6, "events": {"beforePrint": "DetailBeforePrint"}, "items": [
          {"kind": "dbText", "name": "Winery", "field": "VIN_DOMAINE_CHATEAU", "width": 60},
          {"kind": "dbText", "name": "Cuvee", "field": "VIN_CUVEE", "left": 10, "width": 60}]}]
      }})json"),
              QString());
    const ReportDocument doc = report->generate();
    EXPECT_EQ(compareGolden(doc, QStringLiteral("set_height_top")), QString());
}

// Thirty memo lines grow the Notes field well past its 5 mm; the 50 mm title pushes the detail low
// on the first page, so the memo runs across pages and the label and rule below it move down with
// its growth, making three pages.
TEST(GoldenPageModel, StretchingMemoCrossesPageAndPushesItemsBelow)
{
    QStringList comment;
    for (int i = 1; i <= 30; ++i)
        comment << QStringLiteral("Tasting note line %1").arg(i);
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("VIN_REMARQUE"), FieldType::Memo)},
                          {{1, comment.join(QLatin1Char('\n'))}});
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    ASSERT_EQ(loadTemplateText(*report, R"json({
      "format": "corkhaven-report", "version": 1,
      "report": {
        "pipeline": "Cave", "paper": {"width": 120, "height": 100},
        "bands": [
          {"kind": "pageHeader", "height": 8, "items": [{"kind": "label", "name": "Header", "caption": "Remarks"}]},
          {"kind": "title", "height": 50, "items": [{"kind": "label", "name": "Title", "caption": "Wine 1"}]},
          {"kind": "detail", "height": 20, "items": [
            {"kind": "label", "name": "Above", "caption": "Notes:", "width": 30},
            {"kind": "dbMemo", "name": "Notes", "field": "VIN_REMARQUE", "top": 5, "width": 90, "height": 5, "stretch": true},
            {"kind": "label", "name": "BelowMemo", "caption": "after the notes", "top": 12, "width": 60},
            {"kind": "line", "name": "Rule", "top": 18, "width": 90, "height": 1}]}]
      }})json"),
              QString());
    const ReportDocument doc = report->generate();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(compareGolden(doc, QStringLiteral("stretching_memo")), QString());
}

// The region is hidden for even VIN_IDX; its label and circle are expected to vanish with it, so
// "odd" appears once for each of wines 1, 3 and 5.
TEST(GoldenPageModel, HiddenRegionHidesItsChildren)
{
    auto cave = wines();
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    report->handlers().add(QStringLiteral("RegionPrint"), [&](ReportEvent& e) {
        static_cast<TqlPrintable&>(e.sender).SetVisible(cave->asInteger(QStringLiteral("VIN_IDX")) % 2 == 1);
    });
    ASSERT_EQ(loadTemplateText(*report, R"json({
      "format": "corkhaven-report", "version": 1,
      "report": {
        "pipeline": "Cave", "handlers": ["RegionPrint"],
        "bands": [{"kind": "detail", "height": 12, "items": [
          {"kind": "dbText", "name": "Winery", "field": "VIN_DOMAINE_CHATEAU", "width": 60},
          {"kind": "region", "name": "Label", "left": 70, "width": 40, "height": 10, "pen": "#000000", "penWidth": 0.5,
           "events": {"onPrint": "RegionPrint"}, "items": [
             {"kind": "label", "name": "RegionText", "caption": "odd", "left": 2, "top": 1, "width": 20},
             {"kind": "shape", "name": "RegionStar", "shape": "circle", "left": 25, "top": 1, "width": 5, "height": 5,
              "brush": "#ffcc00"}]}]}]
      }})json"),
              QString());
    const ReportDocument doc = report->generate();
    EXPECT_EQ(doc.texts().count(QStringLiteral("odd")), 3);
    EXPECT_EQ(compareGolden(doc, QStringLiteral("hidden_region")), QString());
}

TEST(GoldenPageModel, PictureChangedPerRowShowsPerRow)
{
    // red.png, blue.png (10 by 20) and empty.png (0 by 0) are written into a fresh folder.
    const QString folder = cave::test::makeTempFolder(QStringLiteral("pictures"));
    writePicture(folder, QStringLiteral("red.png"), Qt::red);
    writePicture(folder, QStringLiteral("blue.png"), Qt::blue, 10, 20);
    writePicture(folder, QStringLiteral("empty.png"), Qt::white, 0, 0);
    auto cave = wines();
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    report->setPictureFolder(folder + QLatin1Char('/'));
    report->handlers().add(QStringLiteral("BottlePrint"), [&](ReportEvent& e) {
        auto& image = static_cast<TqlImage&>(e.sender);
        // VIN_IDX modulo 3 picks the picture: wines 1 and 4 load red, 2 and 5 load blue, and 3
        // clears it. Each row sets the picture anew, so nothing carries over from the previous
        // row.
        switch (cave->asInteger(QStringLiteral("VIN_IDX")) % 3) {
        case 0:
            image.ClearPicture();
            break;
        case 1:
            image.LoadPicture(folder + QStringLiteral("/red.png"));
            break;
        default:
            image.LoadPicture(folder + QStringLiteral("/blue.png"));
            break;
        }
    });
    ASSERT_EQ(loadTemplateText(*report, R"json({
      "format": "corkhaven-report", "version": 1,
      "report": {
        "pipeline": "Cave", "handlers": ["BottlePrint"],
        "bands": [{"kind": "detail", "height": 8, "items": [
          {"kind": "image", "name": "Bottle", "width": 10, "height": 7, "sizing": "scale", "events": {"onPrint": "BottlePrint"}},
          {"kind": "image", "name": "Zero", "left": 12, "width": 5, "height": 5, "file": "empty.png"},
          {"kind": "dbText", "name": "Winery", "field": "VIN_DOMAINE_CHATEAU", "left": 20, "width": 60}]}]
      }})json"),
              QString());
    const ReportDocument doc = report->generate();
    EXPECT_EQ(compareGolden(doc, QStringLiteral("picture_per_row")), QString());
}

TEST(PageFlow, GroupsStartNewPagesAndReprintTheirHeader)
{
    QList<QVariantList> rows;
    // Rows 1 to 25 are France and 26 to 30 Italy.
    for (int i = 1; i <= 30; ++i)
        rows.append({i, i <= 25 ? "France" : "Italy"});
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("PAY_NOM"), FieldType::String, 40)},
                          rows);
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    ASSERT_EQ(loadTemplateText(*report, R"json({"format": "corkhaven-report", "version": 1, "report": {
        "pipeline": "Cave", "paper": {"width": 100, "height": 100},
        "bands": [{"kind": "title", "height": 10, "items": [{"kind": "label", "name": "Title", "caption": "title"}]},
                  {"kind": "detail", "height": 5, "items": [{"kind": "dbText", "name": "Idx", "field": "VIN_IDX"}]}],
        "groups": [{"name": "G", "field": "PAY_NOM", "newPage": true, "reprintHeader": true,
                    "header": {"height": 6, "items": [{"kind": "dbText", "name": "CountryName", "field": "PAY_NOM"}]}}]}})json"),
              QString());
    const ReportDocument doc = report->generate();
    QStringList firstTexts;
    for (const Page& p : doc.pages)
        firstTexts << (p.elements.size() >= 2 ? p.elements[0].text + "/" + p.elements[1].text
                                              : QString("(short page)"));
    // France starts below the title and goes on under its header on page 2;
    // Italy starts page 3.
    EXPECT_EQ(firstTexts, (QStringList{"title/France", "France/13", "Italy/26"})) << doc.toText().toStdString();
}

// Two columns on 100 mm paper with no margins are 50 mm wide, and 50 mm of height holds two 20 mm
// rows. Down fills a column first: 1 and 2 at x 0, 3 and 4 at x 50, then page 2 takes 5, 6 and 7.
TEST(PageFlow, ColumnsDownFillAColumnBeforeTheNext)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 7; ++i)
        rows.append(QVariantList{i});
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer)}, rows);
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    ASSERT_EQ(loadTemplateText(*report, R"json({"format": "corkhaven-report", "version": 1, "report": {
        "pipeline": "Cave", "paper": {"width": 100, "height": 50}, "margins": {"left": 0, "top": 0, "right": 0, "bottom": 0},
        "columns": {"count": 2, "direction": "down"},
        "bands": [{"kind": "detail", "height": 20, "items": [{"kind": "dbText", "name": "Idx", "field": "VIN_IDX"}]}]}})json"),
              QString());
    const ReportDocument doc = report->generate();
    QStringList placed;
    for (const Page& p : doc.pages)
        for (const PageElement& e : p.elements)
            placed << QStringLiteral("%1:%2@%3,%4").arg(p.number).arg(e.text).arg(e.rect.x()).arg(e.rect.y());
    EXPECT_EQ(placed, (QStringList{"1:1@0,0", "1:2@0,20", "1:3@50,0", "1:4@50,20", "2:5@0,0", "2:6@0,20", "2:7@50,0"}));
}

// Each case sets the row count and detail height against a fixed 8 mm summary band on 100 mm
// paper.
TEST(PageFlow, TheSummaryTakesTheLastRowAlongRatherThanStandAlone)
{
    struct Case {
        const char* name;
        int rows;
        int rowHeight;
        QStringList pages; // the texts of each page
    };
    const Case cases[] = {
        {"room left for the summary", 7, 10, {"1 2 3 4 5 6 7 Total"}},
        {"the last row goes over with it", 8, 10, {"1 2 3 4 5 6 7", "8 Total"}},
        {"a row alone on its page stays", 1, 75, {"1", "Total"}},
        {"rows on a second page", 12, 10, {"1 2 3 4 5 6 7 8", "9 10 11 12 Total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QVariantList> rows;
        for (int i = 1; i <= c.rows; ++i)
            rows.append(QVariantList{i});
        auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer)}, rows);
        auto report = makeReport();
        report->addPipeline(QStringLiteral("Cave"), cave.get());
        ASSERT_EQ(
            loadTemplateText(*report, QStringLiteral(R"json({"format": "corkhaven-report", "version": 1, "report": {
            "pipeline": "Cave", "paper": {"width": 100, "height": 100},
            "bands": [{"kind": "detail", "height": %1, "items": [{"kind": "dbText", "name": "Idx", "field": "VIN_IDX"}]},
                      {"kind": "summary", "height": 8, "items": [{"kind": "label", "name": "Total", "caption": "Total"}]}]}})json")
                                          .arg(c.rowHeight)
                                          .toUtf8()),
            QString());
        const ReportDocument doc = report->generate();
        QStringList pages;
        for (const Page& p : doc.pages) {
            QStringList texts;
            for (const PageElement& e : p.elements)
                texts << e.text;
            pages << texts.join(' ');
        }
        EXPECT_EQ(pages, c.pages) << doc.toText().toStdString();
        // The last page starts at its top margin and keeps the rows' spacing.
        const Page& last = doc.pages.back();
        // The first element sits at 10, the top margin, and every gap equals the row height,
        // including the one before the summary.
        EXPECT_DOUBLE_EQ(last.elements.front().rect.top(), 10);
        for (size_t i = 1; i < last.elements.size(); ++i)
            EXPECT_DOUBLE_EQ(last.elements[i].rect.top() - last.elements[i - 1].rect.top(), c.rowHeight);
    }
}

// Country and estate headers over each wine, whose purchases have a title
// and a column header: with a title band of every height from 0 to 60 mm
// above them, each alignment of a heading with the page's end occurs.
TEST(PageFlow, NoPageEndsOnAHeadingWhereverThePageBreakFalls)
{
    QList<QVariantList> wineRows;
    QList<QVariantList> purchaseRows;
    for (int wine = 1; wine <= 12; ++wine) {
        // Wines 1 to 8 are French and 9 to 12 Italian; (wine + 1) / 2 pairs the wines into
        // estates: 1 and 2 in Estate 1, 3 and 4 in Estate 2, and so on.
        wineRows.append({wine, wine <= 8 ? "France" : "Italy", QStringLiteral("Estate %1").arg((wine + 1) / 2)});
        // Each wine gets wine % 4 + 1 purchases, so wine 1 has 2, wine 3 has 4 and wine 4 has 1.
        // Their quantities are wine * 10 + p.
        for (int p = 0; p < wine % 4 + 1; ++p)
            purchaseRows.append({wine, wine * 10 + p});
    }
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("PAY_NOM"), FieldType::String, 40),
                           MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80)},
                          wineRows);
    auto entrees = makeTable({MemField(QStringLiteral("ENT_CODE_VIN"), FieldType::Integer),
                              MemField(QStringLiteral("ENT_QTE"), FieldType::Integer)},
                             purchaseRows);
    // Every wine and every purchase row must appear exactly once across all pages.
    const int rows = int(wineRows.size() + purchaseRows.size());
    // Growing the title by 1 mm per run shifts every later band, so over 61 runs each heading band
    // falls at a page's end in some run.
    for (int spacer = 0; spacer <= 60; ++spacer) {
        SCOPED_TRACE(QStringLiteral("title %1 mm").arg(spacer).toStdString());
        auto report = makeReport();
        report->addPipeline(QStringLiteral("Cave"), cave.get());
        report->addPipeline(QStringLiteral("Entrees"), entrees.get());
        ASSERT_EQ(
            loadTemplateText(*report, QStringLiteral(R"json({"format": "corkhaven-report", "version": 1, "report": {
            "pipeline": "Cave", "paper": {"width": 100, "height": 100},
            "pipelines": [{"name": "Cave"},
                          {"name": "Entrees", "master": "Cave", "links": [{"master": "VIN_IDX", "detail": "ENT_CODE_VIN"}]}],
            "bands": [{"kind": "title", "height": %1},
                      {"kind": "pageFooter", "height": 6, "items": [{"kind": "label", "name": "Foot", "caption": "foot"}]},
                      {"kind": "detail", "name": "RowWine", "height": 7, "items": [
                        {"kind": "dbText", "name": "Wine", "field": "VIN_IDX"},
                        {"kind": "subReport", "name": "Purchases", "left": 10, "top": 5, "width": 60, "height": 1,
                         "report": {"pipeline": "Entrees", "bands": [
                           {"kind": "title", "name": "HeadingTitle", "height": 5,
                            "items": [{"kind": "label", "name": "Bought", "caption": "Purchases"}]},
                           {"kind": "columnHeader", "name": "HeadingColumns", "height": 4,
                            "items": [{"kind": "label", "name": "Qty", "caption": "Bottles"}]},
                           {"kind": "detail", "name": "RowPurchase", "height": 4,
                            "items": [{"kind": "dbText", "name": "EntQty", "field": "ENT_QTE"}]}]}}]}],
            "groups": [{"name": "Country", "field": "PAY_NOM", "reprintHeader": true,
                        "header": {"name": "HeadingCountry", "height": 6,
                                   "items": [{"kind": "dbText", "name": "CountryName", "field": "PAY_NOM"}]}},
                       {"name": "Estate", "field": "VIN_DOMAINE_CHATEAU",
                        "header": {"name": "HeadingEstate", "height": 6,
                                   "items": [{"kind": "dbText", "name": "EstateName", "field": "VIN_DOMAINE_CHATEAU"}]}}]}})json")
                                          .arg(spacer)
                                          .toUtf8()),
            QString());
        const ReportDocument doc = report->generate();
        int printedRows = 0;
        for (const Page& page : doc.pages) {
            QString last;
            QStringList headers;
            for (const PageElement& e : page.elements) {
                // The page footer is skipped, so last ends up as the band of the page's final body
                // element.
                if (e.band == QLatin1String("pageFooter"))
                    continue;
                last = e.band;
                // Counts elements from the RowWine and RowPurchase bands, each of which holds one
                // text item.
                printedRows += e.band.startsWith(QLatin1String("Row")) ? 1 : 0;
                if (e.band == QLatin1String("HeadingCountry") || e.band == QLatin1String("HeadingEstate"))
                    headers << e.text;
            }
            // A page whose last body element belongs to a heading band has left that heading apart
            // from the rows it introduces.
            EXPECT_FALSE(last.startsWith(QLatin1String("Heading"))) << "page " << page.number << "\n"
                                                                    << doc.toText().toStdString();
            // A group header that moved over is not repeated above itself.
            EXPECT_EQ(headers.removeDuplicates(), 0) << "page " << page.number << "\n" << doc.toText().toStdString();
        }
        // Fails if a row was dropped or printed twice while headings were being moved.
        EXPECT_EQ(printedRows, rows);
    }
}
