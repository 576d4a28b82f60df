/*
 * Turns a TqlReport into pages: run loads image files, fires the report's print events and runs
 * one or two passes, each restarting pipelines and calcs. Record loops print group headers,
 * details and footers; each band goes through prepareBand for its events and printBand, which
 * prints the items around its sub-reports and hands laid-out blocks to placeBlock or
 * placeInColumns. These move m_y down between m_bodyTop and m_bodyBottom and open a new page when
 * a block does not fit. emitBlock appends the elements to the page and records marks that let a
 * break carry the last row or trailing headings along.
 */
#include "ReportGenerator.h"

#include "DisplayFormat.h"
#include "Termination.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>

namespace cave::report {

namespace {

// Tolerance for comparing positions in millimetres, so small rounding in the layout does not count
// as overflow or as leaving the body top.
constexpr double kEpsilon = 0.001;

std::vector<TqlPrintable*> itemsOf(const TqlBand& band)
{
    std::vector<TqlPrintable*> items;
    for (const auto& i : band.items())
        items.push_back(i.get());
    return items;
}

QString bandLabel(const TqlBand& band)
{
    return band.name().isEmpty() ? bandKindName(band.kind()) : band.name();
}

// Keeps only calcs owned by `rep`, so each calc is accumulated by its own report; regions are
// searched recursively and other items are ignored.
void collectCalcs(const TqlPrintable& item, const TqlCustomReport& rep, std::vector<TqlDBCalc*>& out)
{
    if (auto* calc = dynamic_cast<const TqlDBCalc*>(&item)) {
        if (calc->ownerReport() == &rep)
            out.push_back(const_cast<TqlDBCalc*>(calc));
    } else if (auto* region = dynamic_cast<const TqlRegion*>(&item)) {
        for (const auto& c : region->items())
            collectCalcs(*c, rep, out);
    }
}

void collectImages(const std::vector<TqlComponent*>& components, std::vector<TqlImage*>& out)
{
    for (TqlComponent* c : components) {
        if (auto* img = dynamic_cast<TqlImage*>(c))
            out.push_back(img);
    }
}

// Called at the start of each pass, so both passes begin their pipelines from the same state.
void resetPipelines(TqlReport& report)
{
    for (const auto& p : report.pipelines())
        p->resetIndex();
}

} // namespace

// m_formats and m_metrics are declared before m_layout, so both exist when the layout is built
// here; its callback routes item events through fire.
ReportGenerator::ReportGenerator(TqlReport& report)
    : m_report(report),
      m_formats(std::make_unique<format::FormatSettings>(format::FormatSettings::fromLocale(report.locale())))
{
    m_layout = std::make_unique<BandLayout>(report, m_metrics, *m_formats,
                                            [this](TqlComponent& c, EventKind k, QString* text) { fire(c, k, text); });
}

ReportGenerator::~ReportGenerator() = default;

// ---- events -----------------------------------------------------------------------

void ReportGenerator::fire(TqlComponent& c, EventKind kind, QString* text)
{
    ReportEvent event{kind, c, text};
    // A handler bound directly on the component wins over any named one.
    if (const EventHandler& bound = c.boundHandler(kind)) {
        bound(event);
        return;
    }
    const QString& name = c.eventHandlerName(kind);
    if (name.isEmpty())
        return;
    // Lookups are cached per name, misses included, so the registry and its resolver are asked at
    // most once per name in a generation.
    auto it = m_handlerCache.find(name);
    if (it == m_handlerCache.end())
        it = m_handlerCache.insert(name, m_report.handlers().find(name));
    // A name that resolves to nothing throws ReportError instead of being skipped.
    if (!it.value())
        throw ReportError(
            QStringLiteral("Unknown event handler \"%1\" (%2 of %3)").arg(name, eventKindName(kind), c.name()));
    it.value()(event);
}

// ---- passes -----------------------------------------------------------------------

ReportDocument ReportGenerator::run()
{
    // Images are loaded once before any pass; those that already hold a picture or have no file
    // name are left alone.
    std::vector<TqlImage*> images;
    collectImages(m_report.components(), images);
    for (TqlImage* img : images) {
        if (!img->fileName().isEmpty() && !img->hasPicture()) {
            // Absolute paths and names starting with ':' (Qt resources) are used as they are;
            // other names are appended to the picture folder by plain concatenation.
            const QString path = QDir::isAbsolutePath(img->fileName()) || img->fileName().startsWith(QLatin1Char(':'))
                                     ? img->fileName()
                                     : m_report.pictureFolder() + img->fileName();
            img->LoadPicture(path);
        }
    }
    // 0 until a first pass has counted its pages; the second pass then sees that count.
    m_report.setFirstPassPageCount(0);
    fire(m_report, EventKind::BeforePrint);
    runPass(1);
    if (m_report.passes() == 2) {
        m_report.setFirstPassPageCount(m_doc.pageCount());
        fire(m_report, EventKind::EndFirstPass);
        runPass(2);
    }
    fire(m_report, EventKind::AfterPrint);
    m_report.setGenerationState(0, 0);
    return std::move(m_doc);
}

void ReportGenerator::runPass(int pass)
{
    m_pass = pass;
    // Each pass starts an empty document, so in a two-pass run the returned document holds only
    // the second pass's pages.
    m_doc = ReportDocument();
    m_doc.reportName = m_report.name();
    m_doc.title = m_report.title();
    m_doc.pageSize = m_report.pageSizeMm();
    m_pageOpen = false;
    m_openGroups.clear();
    resetPipelines(m_report);
    m_report.setGenerationState(pass, 0);
    // Calcs among the report's components restart at every pass, so totals are not doubled in the
    // second pass.
    for (TqlComponent* c : m_report.components()) {
        if (auto* calc = dynamic_cast<TqlDBCalc*>(c))
            calc->reset();
    }
    m_mainX = m_report.marginsMm().left();
    m_lastRow = {};
    // The first page is opened before the title, so the title prints below the page header and
    // column header.
    startPage();
    printBand(m_report.band(BandKind::Title), m_mainX);
    runMainBody();
    // An unfinished label row is closed first so the summary starts below its tallest cell;
    // finishPage then adds the last page's footers.
    closeColumnRow();
    printSummary();
    finishPage();
}

// Pages of the first of two passes are counted; the second knows their number.
void ReportGenerator::tellProgress()
{
    ReportProgress* progress = m_report.progress();
    if (!progress)
        return;
    // A counting pass reports total 0; a paging pass reports the first pass's count, which is 0 in
    // a one-pass run.
    if (m_report.passes() == 2 && m_pass == 1)
        progress->progress(ReportProgress::Stage::Counting, m_page.number, 0);
    else
        progress->progress(ReportProgress::Stage::Paging, m_page.number, m_report.firstPassPageCount());
}

// ---- pages ------------------------------------------------------------------------

bool ReportGenerator::atBodyTop() const
{
    // True while nothing has been placed in the body of the page, so breaking here would only give
    // another empty page.
    return m_y <= m_bodyTop + kEpsilon;
}

void ReportGenerator::startPage()
{
    const QMarginsF margins = m_report.marginsMm();
    const QSizeF size = m_report.pageSizeMm();
    m_page = Page();
    // Numbers follow the pages already finished, so each pass counts again from 1.
    m_page.number = m_doc.pageCount() + 1;
    m_pageOpen = true;
    // Set before any band of the page fires, so handlers see the new page number.
    m_report.setGenerationState(m_pass, m_page.number);
    tellProgress();
    m_inPageFrame = true;
    m_y = margins.top();
    m_bodyTop = m_y;
    m_bodyBottom = size.height() - margins.bottom();
    // The style band is placed at the top margin without moving m_y, so the header and body are
    // emitted over it.
    if (TqlBand* style = m_report.band(BandKind::PageStyle); style && prepareBand(*style))
        emitBlock(m_layout->layout(itemsOf(*style), bandLabel(*style), 0, m_report.toMm(style->height())), m_mainX,
                  margins.top());
    if (TqlBand* header = m_report.band(BandKind::PageHeader); header && prepareBand(*header)) {
        const LaidBlock block =
            m_layout->layout(itemsOf(*header), bandLabel(*header), 0, m_report.toMm(header->height()));
        emitBlock(block, m_mainX, m_y);
        m_y += block.height;
    }
    // Only visibility is checked here while events fire in finishPage, so the footer's room is
    // kept even if a handler hides it later.
    if (TqlBand* footer = m_report.band(BandKind::PageFooter); footer && footer->visible())
        m_bodyBottom -= m_report.toMm(footer->height());
    m_inPageFrame = false;
    if (TqlBand* ch = m_report.band(BandKind::ColumnHeader); ch && prepareBand(*ch)) {
        const LaidBlock block = m_layout->layout(itemsOf(*ch), bandLabel(*ch), 0, m_report.toMm(ch->height()));
        emitBlock(block, m_mainX, m_y);
        m_y += block.height;
    }
    m_bodyTop = m_y;
    m_column = 0;
    m_rowTop = m_rowBottom = m_y;
    // Repeats the headers of open groups, at most m_reprintLimit of them; m_reprinting keeps these
    // headers out of the heading marks and stops a new page inside them from repeating again, and
    // m_bodyTop moves below them so they count as the page top.
    if (!m_reprinting) {
        m_reprinting = true;
        for (size_t i = 0; i < m_openGroups.size() && i < m_reprintLimit; ++i) {
            if (m_openGroups[i]->reprintHeader())
                printBand(&m_openGroups[i]->header(), m_mainX);
        }
        m_reprinting = false;
        m_bodyTop = m_y;
    }
    // Heading marks of the previous page no longer apply.
    m_headings = {};
}

void ReportGenerator::finishPage()
{
    if (!m_pageOpen)
        return;
    closeColumnRow();
    m_inPageFrame = true;
    // The column footer goes right below the body content; the page footer sits on the bottom
    // margin, e.g. 297 mm page, 10 mm margin and 15 mm footer place it at 272 mm.
    if (TqlBand* cf = m_report.band(BandKind::ColumnFooter); cf && prepareBand(*cf)) {
        const LaidBlock block = m_layout->layout(itemsOf(*cf), bandLabel(*cf), 0, m_report.toMm(cf->height()));
        emitBlock(block, m_mainX, m_y);
    }
    if (TqlBand* footer = m_report.band(BandKind::PageFooter); footer && prepareBand(*footer)) {
        const LaidBlock block =
            m_layout->layout(itemsOf(*footer), bandLabel(*footer), 0, m_report.toMm(footer->height()));
        const double y =
            m_report.pageSizeMm().height() - m_report.marginsMm().bottom() - m_report.toMm(footer->height());
        emitBlock(block, m_mainX, y);
    }
    m_inPageFrame = false;
    m_pageOpen = false;
    // The first of two passes only counts its pages.
    if (m_report.passes() == 2 && m_pass == 1)
        m_doc.pages.pushEmpty(m_page.number);
    else
        m_doc.pages.push_back(m_page);
    m_page.elements.clear();
}

void ReportGenerator::newPage()
{
    finishPage();
    startPage();
}

// ---- bodies -----------------------------------------------------------------------

void ReportGenerator::runMainBody()
{
    // Columns apply only to the main report's detail band and only with more than one column.
    m_columnMode = m_report.columns().count > 1;
    runRecords(m_report, m_mainX, true);
    m_columnMode = false;
}

void ReportGenerator::runChild(TqlChildReport& child, double x)
{
    TqlDBPipeline* pipe = child.pipeline();
    // A sub-report whose pipeline has no records prints nothing, not even its title or summary;
    // one without a pipeline prints its detail once.
    if (pipe) {
        pipe->open();
        if (pipe->recordCount() == 0)
            return;
    }
    // Calcs with no reset group restart at every run of the child.
    resetCalcs(calcsOf(child), QString());
    // Title and column header print as headings, so a page break does not leave them alone at the
    // bottom.
    printBand(child.band(BandKind::Title), x, true);
    printBand(child.band(BandKind::ColumnHeader), x, true);
    runRecords(child, x, false);
    printBand(child.band(BandKind::Summary), x);
}

void ReportGenerator::runRecords(TqlCustomReport& rep, double x, bool main)
{
    TqlDBPipeline* pipe = rep.pipeline();
    const std::vector<TqlDBCalc*> calcs = calcsOf(rep);
    // Without a pipeline the detail prints once, after a single accumulate.
    if (!pipe) {
        accumulate(calcs, rep);
        printDetail(rep, x, main);
        return;
    }
    // Only the main report opens its pipeline here; runChild opens a child's pipeline itself.
    if (main)
        pipe->open();
    if (pipe->recordCount() == 0)
        return;
    const auto& groups = rep.groups();
    // All group headers open before the first record, with onBreak false so none forces a new
    // page.
    for (const auto& g : groups)
        printGroupHeader(*g, x, main, false);
    while (!pipe->eof()) {
        // The program is ending (SIGTERM): a half-made report is dropped, not shown.
        if (terminationRequested())
            throw ReportError(QStringLiteral("The report was stopped: the program is closing."));
        tellProgress();
        accumulate(calcs, rep);
        printDetail(rep, x, main);
        // Compares the current record with the next one, after its detail printed. Example: groups
        // Country and Region with only Region changing give level 1, so Region's footer prints now
        // and its header after next().
        const int level = breakLevel(rep, *pipe);
        // Footers close from the innermost group outward down to `level`; -1 closes none.
        for (int i = int(groups.size()) - 1; i >= level && level >= 0; --i) {
            if (main)
                closeColumnRow();
            printBand(&groups[i]->footer(), x);
            resetCalcs(calcs, groups[i]->name());
            // Each closed main group leaves the list whose headers new pages repeat.
            if (main && !m_openGroups.empty())
                m_openGroups.pop_back();
        }
        // At the last record level 0 has already closed every group, so the loop ends without
        // opening headers.
        pipe->next();
        if (pipe->eof())
            break;
        for (int i = level; i < int(groups.size()) && level >= 0; ++i)
            printGroupHeader(*groups[i], x, main, true);
    }
}

// The outermost group whose field changes at the next record (0 at the
// last record, -1 when nothing breaks).
int ReportGenerator::breakLevel(const TqlCustomReport& rep, const TqlDBPipeline& pipe) const
{
    const auto& groups = rep.groups();
    if (groups.empty())
        return -1;
    // The current record's index for valueAt, one below recordNo. Example: 10 records at recordNo
    // 10 give position 9, and 9 + 1 >= 10 returns 0.
    const int position = pipe.recordNo() - 1;
    if (position + 1 >= pipe.recordCount())
        return 0;
    for (int i = 0; i < int(groups.size()); ++i) {
        const QString& field = groups[i]->breakField();
        if (pipe.valueAt(position, field) != pipe.valueAt(position + 1, field))
            return i;
    }
    return -1;
}

void ReportGenerator::printGroupHeader(TqlGroup& group, double x, bool main, bool onBreak)
{
    // An unfinished label row is closed first so the header starts below it.
    if (main)
        closeColumnRow();
    // The first group of a run stays on the page it starts on.
    if (group.newPage() && onBreak && !atBodyTop()) {
        m_reprinting = true; // the group's own new page repeats no header
        newPage();
        m_reprinting = false;
    }
    printBand(&group.header(), x, true);
    // Main groups are kept for header repetition until their footer pops them.
    if (main)
        m_openGroups.push_back(&group);
}

void ReportGenerator::printDetail(TqlCustomReport& rep, double x, bool main)
{
    TqlBand* detail = rep.band(BandKind::Detail);
    if (!detail)
        return;
    // Outside column mode the band goes through printBand with sub-reports and splitting; for main
    // rows m_markingRow makes emitBlock record where the row starts.
    if (!(main && m_columnMode)) {
        if (main) {
            m_lastRow = {};
            m_markingRow = true;
        }
        printBand(detail, x);
        // A row that went on over a page break stays where it is.
        if (main && m_lastRow.page != m_page.number)
            m_lastRow = {};
        m_markingRow = false;
        return;
    }
    // In column mode the band is laid out whole, without sub-report handling, and placed in a
    // column.
    if (!prepareBand(*detail))
        return;
    placeInColumns(m_layout->layout(itemsOf(*detail), bandLabel(*detail), 0, m_report.toMm(detail->height())), x);
}

std::vector<TqlDBCalc*> ReportGenerator::calcsOf(const TqlCustomReport& rep) const
{
    std::vector<TqlDBCalc*> calcs;
    for (const auto& b : rep.bands()) {
        for (const auto& i : b->items())
            collectCalcs(*i, rep, calcs);
    }
    for (const auto& g : rep.groups()) {
        for (const TqlBand* b : {&g->header(), &g->footer()}) {
            for (const auto& i : b->items())
                collectCalcs(*i, rep, calcs);
        }
    }
    return calcs;
}

void ReportGenerator::accumulate(const std::vector<TqlDBCalc*>& calcs, const TqlCustomReport& rep)
{
    for (TqlDBCalc* calc : calcs) {
        // A calc naming a pipeline reads from the main report's pipeline of that name, else from
        // the report's own.
        TqlDBPipeline* pipe =
            calc->dataPipeline().isEmpty() ? rep.pipeline() : m_report.findPipeline(calc->dataPipeline());
        // Without a pipeline or a field the calc is given 1 for each record.
        calc->accumulate(pipe && !calc->dataField().isEmpty() ? pipe->GetFieldValue(calc->dataField()) : QVariant(1));
    }
}

void ReportGenerator::resetCalcs(const std::vector<TqlDBCalc*>& calcs, const QString& group)
{
    for (TqlDBCalc* calc : calcs) {
        // Only calcs whose reset group equals `group` restart; an empty name picks those with no
        // reset group, as runChild uses.
        if (calc->resetGroup() == group)
            calc->reset();
    }
}

// ---- bands ------------------------------------------------------------------------

bool ReportGenerator::prepareBand(TqlBand& band)
{
    fire(band, EventKind::BeforePrint);
    if (!band.visible())
        return false;
    // BeforeGenerate fires only for a band still visible after BeforePrint; either handler can
    // hide it.
    fire(band, EventKind::BeforeGenerate);
    return band.visible();
}

void ReportGenerator::printBand(TqlBand* band, double x, bool heading)
{
    if (!band || !prepareBand(*band))
        return;
    // The guard restores the outer value even when an exception leaves early, so a child's bands
    // do not change the flag for the band around them.
    const bool outer = m_printingHeading;
    m_printingHeading = heading;
    const auto restore = qScopeGuard([&] { m_printingHeading = outer; });
    std::vector<TqlSubReport*> subs;
    for (const auto& item : band->items()) {
        if (auto* sub = dynamic_cast<TqlSubReport*>(item.get()))
            subs.push_back(sub);
    }
    const double height = m_report.toMm(band->height());
    if (subs.empty()) {
        placeBlock(m_layout->layout(itemsOf(*band), bandLabel(*band), 0, height), x);
        return;
    }
    // Sub-reports print top to bottom; stable_sort keeps band order among equal tops.
    std::stable_sort(subs.begin(), subs.end(), [](auto* a, auto* b) { return a->top() < b->top(); });
    // Items above and beside each sub-report print before it; those below follow its end.
    std::vector<TqlPrintable*> rest = itemsOf(*band);
    double from = 0;
    for (TqlSubReport* sub : subs) {
        const double subTop = m_report.toMm(sub->top());
        const double subBottom = subTop + m_report.toMm(sub->height());
        std::vector<TqlPrintable*> segment;
        std::vector<TqlPrintable*> later;
        // An item joins this segment when its top lies above the sub-report's bottom, else it
        // waits. Example: sub-report at 10–30 mm, a label at 25 mm prints before it, one at 30 mm
        // after. Other sub-reports always wait for their turn.
        for (TqlPrintable* item : rest) {
            if (item == sub || dynamic_cast<TqlSubReport*>(item))
                (item == sub ? segment : later).push_back(item);
            else if (m_report.toMm(item->top()) < subBottom - kEpsilon)
                segment.push_back(item);
            else
                later.push_back(item);
        }
        // The sub-report itself is not laid out; its child report prints in its place.
        std::erase(segment, static_cast<TqlPrintable*>(sub));
        printSegment(segment, *band, from, subTop, x);
        // OnPrint fires before the visibility check, so a handler can still hide the sub-report.
        fire(*sub, EventKind::OnPrint);
        if (sub->visible())
            runChild(sub->report(), x + m_report.toMm(sub->left()));
        rest = later;
        from = subBottom;
    }
    // The band's bottom part starts at the last sub-report's bottom; one reaching past the band
    // height leaves it zero high.
    printSegment(rest, *band, from, std::max(from, height), x);
}

void ReportGenerator::printSegment(const std::vector<TqlPrintable*>& items, TqlBand& band, double from, double to,
                                   double x)
{
    // An empty segment with height is still placed, so it keeps its space.
    if (items.empty() && to - from <= kEpsilon)
        return;
    placeBlock(m_layout->layout(items, bandLabel(band), from, to - from), x);
}

void ReportGenerator::placeBlock(LaidBlock block, double x)
{
    // Page-frame bands are placed where they stand, never split or moved to another page.
    if (m_inPageFrame) {
        const double height = block.height;
        emitBlock(std::move(block), x, m_y);
        m_y += height;
        return;
    }
    closeColumnRow();
    // Bounds the retries so a block that keeps failing to fit cannot loop without end.
    for (int guard = 0; guard < 10000; ++guard) {
        const double room = m_bodyBottom - m_y;
        if (block.height <= room + kEpsilon) {
            const double height = block.height;
            emitBlock(std::move(block), x, m_y);
            m_y += height;
            return;
        }
        // A block that cannot split and is not at the body top goes whole to a new page.
        if (!atBodyTop() && !block.splittable()) {
            breakBefore(block.height);
            continue;
        }
        // `first` holds what fits in the room left; `rest` goes on after a page break.
        auto [first, rest] = block.split(room);
        // Nothing fits here but the page already holds something: a fresh page may take it.
        if (first.elements.empty() && !atBodyTop()) {
            breakBefore(block.height);
            continue;
        }
        if (first.elements.empty() || (rest.elements.empty() && atBodyTop() && !block.splittable())) {
            emitBlock(block, x, m_y); // taller than a page: printed and cut at its end
            m_y = m_bodyBottom;
            return;
        }
        emitBlock(first, x, m_y);
        // The block ended exactly within the room; m_y goes to the bottom so the next block starts
        // a new page.
        if (rest.elements.empty()) {
            m_y = m_bodyBottom;
            return;
        }
        // The rest continues on a fresh page, where the loop tries it again.
        newPage();
        block = std::move(rest);
    }
}

void ReportGenerator::placeInColumns(LaidBlock block, double x)
{
    const ColumnSettings& cs = m_report.columns();
    const QSizeF page = m_report.pageSizeMm();
    const QMarginsF margins = m_report.marginsMm();
    const double area = page.width() - margins.left() - margins.right();
    // Example: a 190 mm area, 3 columns and 5 mm spacing after toMm give (190 - 10) / 3 = 60 mm
    // wide, stepping 65 mm.
    const double width =
        cs.width > 0 ? m_report.toMm(cs.width) : (area - m_report.toMm(cs.spacing) * (cs.count - 1)) / cs.count;
    const double step = width + m_report.toMm(cs.spacing);
    // Across fills rows left to right from m_rowTop, each row as tall as its tallest cell.
    if (cs.direction == ColumnDirection::Across) {
        if (m_column == 0) {
            m_rowTop = m_rowBottom = m_y;
            // Only a row's first cell checks for room; the others share its top.
            if (block.height > m_bodyBottom - m_y + kEpsilon && !atBodyTop()) {
                breakBefore(block.height);
                m_rowTop = m_rowBottom = m_y;
            }
        }
        emitBlock(block, x + m_column * step, m_rowTop);
        m_rowBottom = std::max(m_rowBottom, m_rowTop + block.height);
        // A full row closes, moving m_y below its tallest cell.
        if (++m_column == cs.count)
            closeColumnRow();
        return;
    }
    // Down fills one column down the body, then the next from the body top; past the last column a
    // new page starts.
    if (block.height > m_bodyBottom - m_y + kEpsilon && m_y > m_bodyTop + kEpsilon) {
        if (++m_column >= cs.count) {
            newPage();
            m_column = 0;
        }
        m_y = m_bodyTop;
    }
    emitBlock(block, x + m_column * step, m_y);
    m_y += block.height;
}

// Ends a row of label-sheet columns: the next band starts below its tallest.
void ReportGenerator::closeColumnRow()
{
    // m_column 0 means no row is open, so repeated calls do nothing.
    if (!m_columnMode || m_report.columns().direction != ColumnDirection::Across || m_column == 0)
        return;
    m_y = m_rowBottom;
    m_column = 0;
    m_rowTop = m_y;
}

void ReportGenerator::printSummary()
{
    // While the summary prints, a break may carry the last detail row along; the flag is cleared
    // after it or at the first carry.
    m_keepWithLastRow = true;
    printBand(m_report.band(BandKind::Summary), m_mainX);
    m_keepWithLastRow = false;
}

void ReportGenerator::breakBefore(double height)
{
    // Carrying the last row is tried before the headings; if neither applies, a plain new page
    // follows.
    if (!carryLastRowOver(height) && !carryHeadingsOver(height))
        newPage();
}

bool ReportGenerator::carryLastRowOver(double height)
{
    // Only while printing the summary, with the row on this page and not already at the body top,
    // where moving it would gain nothing.
    if (!m_keepWithLastRow || m_lastRow.page != m_page.number || m_lastRow.y <= m_bodyTop + kEpsilon)
        return false;
    const double rows = m_y - m_lastRow.y;
    // The row and what followed it plus the new block must fit in an empty body. Example: 250 mm
    // body, row with footers 30 mm, summary 40 mm: 70 mm fits, so they move.
    if (rows + height > m_bodyBottom - m_bodyTop + kEpsilon)
        return false;
    // Cleared so the row moves at most once.
    m_keepWithLastRow = false;
    const RowMark row = m_lastRow;
    m_lastRow = {};
    moveToNewPage(row.element, row.y);
    return true;
}

bool ReportGenerator::carryHeadingsOver(double height)
{
    // Only headings on this page that are not already at the body top move.
    const HeadingMark headings = m_headings;
    if (headings.page != m_page.number || headings.y <= m_bodyTop + kEpsilon)
        return false;
    if (m_y - headings.y + height > m_bodyBottom - m_bodyTop + kEpsilon)
        return false;
    // The groups whose headers move over are not repeated above them.
    m_reprintLimit = headings.openGroups;
    moveToNewPage(headings.element, headings.y);
    m_reprintLimit = SIZE_MAX;
    return true;
}

void ReportGenerator::moveToNewPage(size_t element, double top)
{
    // The height of what is carried over.
    const double moved = m_y - top;
    std::vector<PageElement>& from = m_page.elements;
    // Elements from `element` on are the ones emitted since the mark was recorded.
    std::vector<PageElement> carried(std::make_move_iterator(from.begin() + ptrdiff_t(element)),
                                     std::make_move_iterator(from.end()));
    from.erase(from.begin() + ptrdiff_t(element), from.end());
    // m_y goes back to `top`, so the old page's column footer prints just below what stays.
    m_y = top;
    newPage();
    std::vector<PageElement>& to = m_page.elements;
    for (PageElement& e : carried) {
        // Shifts by the new page's position less the old, e.g. from 200 mm down to a body top of
        // 40 mm moves up 160 mm.
        e.rect.translate(0, m_y - top);
        to.push_back(std::move(e));
    }
    // The next block continues below the carried elements.
    m_y += moved;
}

void ReportGenerator::emitBlock(LaidBlock block, double x, double y)
{
    // The first block a main row emits records its page, first element index and top.
    if (m_markingRow && m_lastRow.page == 0 && !m_inPageFrame)
        m_lastRow = {m_page.number, m_page.elements.size(), y};
    // A non-heading block clears the heading marks; the first heading block on a page records
    // where headings start and how many groups were open. Frame, reprinted and empty blocks leave
    // them unchanged.
    if (!m_inPageFrame && !m_reprinting && !block.elements.empty()) {
        if (!m_printingHeading)
            m_headings = {};
        else if (m_headings.page != m_page.number)
            m_headings = {m_page.number, m_page.elements.size(), y, m_openGroups.size()};
    }
    std::vector<PageElement>& out = m_page.elements;
    // Elements are laid out relative to the block, so each is moved to its place on the page.
    for (LaidElement& e : block.elements) {
        out.push_back(std::move(e.element));
        out.back().rect.translate(x, y);
    }
}

} // namespace cave::report
