// Generation of a report into pages (internal to the engine; reports call
// TqlReport::generate). One generator runs one print: the report's
// BeforePrint, one or two passes, EndFirstPass between them, AfterPrint.
//
// Page flow: the page style band behind everything, the page header at the
// top margin, the title on the first page, the column header, then the body;
// the page footer sits on the bottom margin and its height is kept free. A
// band that does not fit the space left starts a new page; a band holding a
// stretching memo instead fills the page with the lines that fit and goes on
// with the rest (and the items below the memo) on the next page. A band too
// tall for a whole page prints from the top of one and is cut at its end.
// The main report's summary band does not go alone onto a new page: the last
// detail row (and the group footers after it) moves over with it when both
// fit on a page. Nor does a page end on a heading (a group header, a
// sub-report's title or column header): the headings printed since the last
// row move over with the block that needs the new page, when all of them fit
// on a page.
#pragma once

#include "BandLayout.h"
#include "PageModel.h"
#include "TextMetrics.h"
#include "TqlReport.h"

#include <QHash>

#include <cstdint>

namespace cave::format {
struct FormatSettings;
}

namespace cave::report {

class ReportGenerator {
  public:
    explicit ReportGenerator(TqlReport& report);
    ~ReportGenerator();

    ReportDocument run();

  private:
    // passes and pages
    void runPass(int pass);
    void startPage();
    void finishPage();
    void newPage();
    bool atBodyTop() const;
    void tellProgress();

    // bodies
    void runMainBody();
    void runChild(TqlChildReport& child, double x);
    void runRecords(TqlCustomReport& rep, double x, bool main);
    void printGroupHeader(TqlGroup& group, double x, bool main, bool onBreak);
    void printDetail(TqlCustomReport& rep, double x, bool main);
    int breakLevel(const TqlCustomReport& rep, const TqlDBPipeline& pipe) const;
    std::vector<TqlDBCalc*> calcsOf(const TqlCustomReport& rep) const;
    void accumulate(const std::vector<TqlDBCalc*>& calcs, const TqlCustomReport& rep);
    void resetCalcs(const std::vector<TqlDBCalc*>& calcs, const QString& group);

    // bands
    // Fires the band's events and answers whether it prints.
    bool prepareBand(TqlBand& band);
    // `heading`: the band heads what follows and stays with it.
    void printBand(TqlBand* band, double x, bool heading = false);
    void printSegment(const std::vector<TqlPrintable*>& items, TqlBand& band, double from, double to, double x);
    void placeBlock(LaidBlock block, double x);
    void placeInColumns(LaidBlock block, double x);
    void closeColumnRow();
    void emitBlock(LaidBlock block, double x, double y);
    void printSummary();
    // A new page for a block `height` high that does not fit, taking along
    // what must not stay behind without it.
    void breakBefore(double height);
    // Moves what the last detail row put on this page to a new page when a
    // block `height` high would else start the page alone; false when not.
    bool carryLastRowOver(double height);
    // Moves the headings printed last on this page to a new page with the
    // block `height` high that follows them; false when not.
    bool carryHeadingsOver(double height);
    // Moves the elements of this page from `element` on (printed from `top`
    // down to the current position) to the top of a new page's body.
    void moveToNewPage(size_t element, double top);

    // events
    void fire(TqlComponent& c, EventKind kind, QString* text = nullptr);

    TqlReport& m_report;
    std::unique_ptr<format::FormatSettings> m_formats;
    TextMetrics m_metrics;
    std::unique_ptr<BandLayout> m_layout;
    QHash<QString, EventHandler> m_handlerCache;
    ReportDocument m_doc; // the pages finished
    Page m_page;          // the page being filled
    int m_pass = 1;
    bool m_pageOpen = false;
    bool m_inPageFrame = false; // printing a page header/footer/style band
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    // columns of the main detail band
    bool m_columnMode = false;
    int m_column = 0;
    double m_rowTop = 0;
    double m_rowBottom = 0;
    // groups of the main report whose header is reprinted on new pages
    std::vector<TqlGroup*> m_openGroups;
    double m_mainX = 0;
    bool m_reprinting = false;
    // Where the last detail row of the main report starts on its page.
    struct RowMark {
        int page = 0; // 0: none
        size_t element = 0;
        double y = 0;
    };
    RowMark m_lastRow;
    bool m_markingRow = false;
    bool m_keepWithLastRow = false;
    // Where the headings printed since the last other block start on this
    // page, and how many groups were open before them.
    struct HeadingMark {
        int page = 0; // 0: none
        size_t element = 0;
        double y = 0;
        size_t openGroups = 0;
    };
    HeadingMark m_headings;
    bool m_printingHeading = false;
    // Open groups whose headers a new page repeats (fewer while headings move over).
    size_t m_reprintLimit = SIZE_MAX;
};

} // namespace cave::report
