/*
 * Ties together a report's layout, its pipelines and its output. Bands and groups are owned by a
 * report; items are reached through bands, regions and sub-reports, and the helpers here walk that
 * tree in one fixed order (plain bands, then each group followed by its header and footer), both
 * to list components and to find one by name. After a layout changes hands, adoptComponents()
 * rewrites every owner, band and region pointer in the tree. The main report also holds paper and
 * unit settings, converts units to millimetres and back, and prints by generating a document and
 * sending it to batch files, a printer or a preview.
 */
#include "TqlReport.h"

#include "PdfExport.h"
#include "ReportGenerator.h"
#include "ReportOutput.h"
#include "TemplateReader.h"

#include <cmath>

namespace cave::report {

namespace {

void collect(TqlPrintable& item, std::vector<TqlComponent*>& out)
{
    out.push_back(&item);
    if (auto* region = dynamic_cast<TqlRegion*>(&item)) {
        for (const auto& child : region->items())
            collect(*child, out);
    } else if (auto* sub = dynamic_cast<TqlSubReport*>(&item)) {
        // A sub-report contributes its child report's whole list, including anything nested
        // deeper.
        const auto inner = sub->report().components();
        out.insert(out.end(), inner.begin(), inner.end());
    }
}

TqlComponent* findInItem(TqlPrintable& item, const QString& name)
{
    if (item.name() == name)
        return &item;
    // Visits the item before its children, matching the order of collect so that both find the
    // same first match.
    if (item.kind() == ItemKind::Region) {
        for (const auto& child : static_cast<TqlRegion&>(item).items()) {
            if (TqlComponent* c = findInItem(*child, name))
                return c;
        }
    } else if (item.kind() == ItemKind::SubReport) {
        // Searching a sub-report ends here; a null result lets the band search go on to the next
        // item.
        return static_cast<TqlSubReport&>(item).report().findComponent(name);
    }
    return nullptr;
}

TqlComponent* findInBand(TqlBand& band, const QString& name)
{
    if (band.name() == name)
        return &band;
    for (const auto& item : band.items()) {
        if (TqlComponent* c = findInItem(*item, name))
            return c;
    }
    return nullptr;
}

void collectBand(TqlBand& band, std::vector<TqlComponent*>& out)
{
    out.push_back(&band);
    for (const auto& item : band.items())
        collect(*item, out);
}

void adoptItem(TqlPrintable& item, TqlBand* band, TqlCustomReport* owner)
{
    item.setBand(band);
    item.setOwnerReport(owner);
    if (auto* region = dynamic_cast<TqlRegion*>(&item)) {
        for (const auto& child : region->items()) {
            // Children of a region point to it as their region and take the band and owner of the
            // region.
            child->setRegion(region);
            adoptItem(*child, band, owner);
        }
    } else if (auto* sub = dynamic_cast<TqlSubReport*>(&item)) {
        // The child report is owned by this report, then rewires its own layout to point at
        // itself.
        sub->report().setOwnerReport(owner);
        sub->report().adoptComponents();
    }
}

void adoptBand(TqlBand& band, TqlCustomReport* owner)
{
    band.setOwnerReport(owner);
    for (const auto& item : band.items()) {
        // Items held directly by a band belong to no region.
        item->setRegion(nullptr);
        adoptItem(*item, &band, owner);
    }
}

TqlReport::PreviewFunction& previewFunction()
{
    // A single preview function is shared by every report; until setPreviewFunction sets one,
    // Print on the screen device throws.
    static TqlReport::PreviewFunction f;
    return f;
}

} // namespace

// ---- custom report --------------------------------------------------------------

TqlCustomReport::TqlCustomReport() = default;
TqlCustomReport::~TqlCustomReport() = default;

TqlDBPipeline* TqlCustomReport::pipeline() const
{
    const TqlReport* root = rootReport();
    // The name is looked up in the main report's pipelines, without regard to case; an empty name
    // or no main report answers null.
    return root && !m_pipelineName.isEmpty() ? root->findPipeline(m_pipelineName) : nullptr;
}

TqlBand* TqlCustomReport::band(BandKind kind) const
{
    for (const auto& b : m_bands) {
        if (b->kind() == kind)
            return b.get();
    }
    return nullptr;
}

TqlBand& TqlCustomReport::addBand(BandKind kind, const QString& name)
{
    // A band kind exists only once: asking for it again answers the existing band and ignores the
    // new name.
    if (TqlBand* existing = band(kind))
        return *existing;
    auto b = std::make_unique<TqlBand>(kind);
    b->setName(name);
    b->setOwnerReport(this);
    m_bands.push_back(std::move(b));
    return *m_bands.back();
}

TqlGroup& TqlCustomReport::addGroup(const QString& name, const QString& breakField)
{
    // Groups are appended, so the order of addGroup calls is the nesting order; names are not
    // checked, and group() answers the first of any duplicates.
    auto g = std::make_unique<TqlGroup>();
    g->setName(name);
    g->setBreakField(breakField);
    g->setOwnerReport(this);
    g->header().setOwnerReport(this);
    g->footer().setOwnerReport(this);
    m_groups.push_back(std::move(g));
    return *m_groups.back();
}

TqlGroup* TqlCustomReport::group(const QString& name) const
{
    for (const auto& g : m_groups) {
        if (g->name() == name)
            return g.get();
    }
    return nullptr;
}

bool TqlCustomReport::GetSecondPass() const
{
    const TqlReport* root = rootReport();
    return root && root->secondPass();
}

std::vector<TqlComponent*> TqlCustomReport::components() const
{
    std::vector<TqlComponent*> out;
    for (const auto& b : m_bands)
        collectBand(*b, out);
    for (const auto& g : m_groups) {
        out.push_back(g.get());
        collectBand(g->header(), out);
        collectBand(g->footer(), out);
    }
    return out;
}

std::vector<TqlSubReport*> TqlCustomReport::subReports() const
{
    std::vector<TqlSubReport*> out;
    for (TqlComponent* c : components()) {
        auto* sub = dynamic_cast<TqlSubReport*>(c);
        // Sub-reports inside child reports also appear in components(); only those owned directly
        // by this report are kept.
        if (sub && sub->ownerReport() == this)
            out.push_back(sub);
    }
    return out;
}

// Handlers look items up on every printed line: the search walks the layout
// in the order of components() without building the list.
TqlComponent* TqlCustomReport::findComponent(const QString& name) const
{
    // An empty name never matches, even though unnamed components exist.
    if (name.isEmpty())
        return nullptr;
    for (const auto& b : m_bands) {
        if (TqlComponent* c = findInBand(*b, name))
            return c;
    }
    for (const auto& g : m_groups) {
        if (g->name() == name)
            return g.get();
        for (TqlBand* b : {&g->header(), &g->footer()}) {
            if (TqlComponent* c = findInBand(*b, name))
                return c;
        }
    }
    return nullptr;
}

void TqlCustomReport::takeLayout(TqlCustomReport& other)
{
    m_bands = std::move(other.m_bands);
    m_groups = std::move(other.m_groups);
    m_pipelineName = other.m_pipelineName;
    // The other report is left with an empty layout, so it holds no components that now belong
    // here.
    other.m_bands.clear();
    other.m_groups.clear();
    // Every moved component still points to the other report until it is adopted here.
    adoptComponents();
}

void TqlCustomReport::adoptComponents()
{
    for (const auto& b : m_bands)
        adoptBand(*b, this);
    for (const auto& g : m_groups) {
        g->setOwnerReport(this);
        adoptBand(g->header(), this);
        adoptBand(g->footer(), this);
    }
}

// ---- main report ----------------------------------------------------------------

TqlReport::TqlReport() = default;
TqlReport::~TqlReport() = default;

void TqlReport::setPaper(PaperKind kind, QSizeF customSizeMm)
{
    m_paper = kind;
    // An invalid custom size keeps the previous one; other paper kinds leave it as it is.
    if (kind == PaperKind::Custom && customSizeMm.isValid())
        m_customSize = customSizeMm;
}

QSizeF TqlReport::pageSizeMm() const
{
    QSizeF s;
    switch (m_paper) {
    case PaperKind::A4:
        s = QSizeF(210, 297);
        break;
    case PaperKind::Letter:
        s = QSizeF(215.9, 279.4);
        break;
    case PaperKind::Custom:
        s = m_customSize;
        break;
    }
    // A custom size is the portrait page as given; landscape turns it.
    if (m_orientation == Orientation::Landscape)
        s.transpose();
    // For example, A4 in landscape answers 297 by 210 mm.
    return s;
}

double TqlReport::toMm(double units) const
{
    switch (m_units) {
    case ReportUnits::Millimetres:
        return units;
    case ReportUnits::Inches:
        return units * 25.4;
    case ReportUnits::Points:
        // 72 points make an inch: 72 units give 25.4 mm.
        return units * 25.4 / 72.0;
    }
    return units;
}

double TqlReport::fromMm(double mm) const
{
    switch (m_units) {
    case ReportUnits::Millimetres:
        return mm;
    case ReportUnits::Inches:
        return mm / 25.4;
    case ReportUnits::Points:
        // The inverse of toMm: 25.4 mm give 72 points, or 1 inch.
        return mm * 72.0 / 25.4;
    }
    return mm;
}

TqlDBPipeline& TqlReport::addPipeline(const QString& name, memdata::MemData* table)
{
    // A name already present, compared without regard to case, keeps the same pipeline object and
    // only swaps its table, which also resets its index; pointers to it, such as master links,
    // stay valid.
    if (TqlDBPipeline* existing = findPipeline(name)) {
        existing->setTable(table);
        return *existing;
    }
    m_pipelines.push_back(std::make_unique<TqlDBPipeline>(name, table));
    return *m_pipelines.back();
}

TqlDBPipeline* TqlReport::findPipeline(const QString& name) const
{
    for (const auto& p : m_pipelines) {
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

void TqlReport::LoadTemplate()
{
    loadTemplate(m_templateFile);
}

void TqlReport::loadTemplate(const QString& file)
{
    // The file name is recorded before reading, so it stays set even if the reader throws.
    m_templateFile = file;
    TemplateReader reader;
    reader.loadInto(*this, file); // throws TemplateLoadError
}

void TqlReport::takeSettingsAndLayout(TqlReport& other)
{
    m_paper = other.m_paper;
    m_customSize = other.m_customSize;
    m_orientation = other.m_orientation;
    m_margins = other.m_margins;
    m_columns = other.m_columns;
    m_passes = other.m_passes;
    m_units = other.m_units;
    m_declaredHandlers = other.m_declaredHandlers;
    setCodeModule(other.codeModule());
    for (int k = 0; k < kEventKindCount; ++k)
        setEventHandlerName(EventKind(k), other.eventHandlerName(EventKind(k)));
    // An unnamed source report keeps this report's name.
    if (!other.name().isEmpty())
        setName(other.name());
    takeLayout(other);
}

ReportDocument TqlReport::generate()
{
    ReportGenerator generator(*this);
    return generator.run();
}

void TqlReport::Print()
{
    const ReportDocument document = generate();
    // The progress is told the run finished before any output is written.
    if (m_progress)
        m_progress->finished();
    const QString batchFolder = ReportOutput::batchFolder();
    // On the screen device a batch folder, when one is set, takes the place of the preview, and
    // each written file goes there.
    if (m_device == DeviceType::Screen && !batchFolder.isEmpty()) {
        const auto written = ReportOutput::writeBatch(*this, document, batchFolder);
        if (!written.ok)
            throw ReportError(written.error);
        return;
    }
    if (m_device == DeviceType::Printer) {
        const auto printed = ReportOutput::printWithDialog(*this, document, nullptr);
        // A failed print with no error text does not throw.
        if (!printed.ok && !printed.error.isEmpty())
            throw ReportError(printed.error);
        return;
    }
    if (!previewFunction())
        throw ReportError(QStringLiteral("No report preview is available."));
    previewFunction()(*this, document);
}

bool TqlReport::savePdf(const ReportDocument& document, const QString& path, QString* error) const
{
    return writePdf(document, path, error);
}

void TqlReport::setPreviewFunction(PreviewFunction f)
{
    previewFunction() = std::move(f);
}

int qlToScreenPixels(double value, ReportUnits units, Axis axis, const TqlPrinter& printer)
{
    double inches = value;
    switch (units) {
    case ReportUnits::Millimetres:
        inches = value / 25.4;
        break;
    case ReportUnits::Inches:
        break;
    case ReportUnits::Points:
        inches = value / 72.0;
        break;
    }
    const double dpi = axis == Axis::Horizontal ? printer.screenDpiX : printer.screenDpiY;
    // The value is turned into inches and then scaled by the screen's DPI for that axis, rounded
    // to the nearest pixel: 25.4 mm at 96 DPI give 96 pixels.
    return int(std::lround(inches * dpi));
}

} // namespace cave::report
