/*
 * Computes where a grid printout puts everything on one paint device. build measures each column
 * from its bold caption and its cells, then shrinks the font scale for up to four rounds until the
 * columns fit the printable width or reach the readable size. It then splits the columns into
 * bands printed side by side, measures each line's height, and cuts the lines into rows of pages.
 * The order matters: splitting reads the measured widths and may narrow them further, line heights
 * read the final widths, and pagination needs the caption height that measuring lines sets.
 */
#include "GridPrintLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace cave::ui {

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kPaddingPixels = 3.0; // screen pixels on each side of a cell's text
constexpr double kIndentPixels = 12.0; // per nesting level
constexpr double kLineSpacing = 1.35;  // line height over the font's height
// A column never takes more than this share of a page: longer texts wrap.
constexpr double kWidestColumn = 0.5;
// Key columns repeated on every band only while they leave this share for the others.
constexpr double kKeyShare = 0.4;
// After this many rounds the columns may still be too wide; the bands then carry the excess.
constexpr int kFitRounds = 4;

double mmToDevice(double mm, const QPaintDevice& device)
{
    // Millimetres to inches, then to device units at the vertical resolution: 6.35 mm at 600 dpi
    // gives 150.
    return mm / 25.4 * device.logicalDpiY();
}

// Text widths of one font, each text measured once.
class Widths {
  public:
    Widths(const QFont& font, const QPaintDevice& device) : m_metrics(font, &device) {}
    double of(const QString& text)
    {
        // An empty text is never measured or cached.
        if (text.isEmpty())
            return 0;
        auto it = m_cache.constFind(text);
        if (it == m_cache.constEnd())
            it = m_cache.insert(text, m_metrics.horizontalAdvance(text));
        return *it;
    }

  private:
    QFontMetricsF m_metrics;
    QHash<QString, double> m_cache;
};

// Grid and group footers are measured in bold and never start a page.
bool isSummary(const PrintLine& line)
{
    return line.footer || line.kind == RowKind::GroupFooter;
}

} // namespace

QFont GridPrintLayout::font(bool bold) const
{
    QFont f(m_family);
    f.setPointSizeF(kFontPoints * m_scale);
    f.setBold(bold);
    return f;
}

void GridPrintLayout::build(const QList<PrintLine>& lines, const GridExportData& data,
                            const GridPrintSettings& settings, const QPaintDevice& device, const QRectF& area,
                            const QString& family)
{
    m_family = family;
    m_area = area;
    // Full size when it fits; else shrunk to the page width, down to the readable size.
    m_scale = 1;
    measureColumns(lines, data, device);
    // 6 / 8 = 0.75, the smallest scale.
    const double minimum = kReadablePoints / kFontPoints;
    for (int round = 0; round < kFitRounds; ++round) {
        const double total = std::accumulate(m_widths.begin(), m_widths.end(), 0.0);
        if (total <= area.width() || m_scale <= minimum)
            break;
        // Scales by available over needed width, e.g. 1000 / 1250 = 0.8. The added unit and the
        // rounding up do not shrink with the font, and capped columns do not shrink at all, so
        // later rounds aim 1% lower.
        m_scale = std::max(minimum, m_scale * area.width() / total * (round == 0 ? 1.0 : 0.99));
        measureColumns(lines, data, device);
    }
    splitIntoBands(settings.keyColumns, data);
    measureLines(lines, data, device);

    // One line's height, rounded up to whole device units.
    const double lineHeight = std::ceil(QFontMetricsF(font(), &device).height() * kLineSpacing);
    // The title band is never shorter than two lines and the footer band never shorter than one
    // and a half, whatever the settings say.
    const double title = std::max(mmToDevice(settings.headerMm, device), lineHeight * 2);
    const double footer = std::max(mmToDevice(settings.footerMm, device), lineHeight * 1.5);
    m_titleHeight = title;
    m_footerHeight = footer;
    paginate(lines, area.height() - title - m_captionHeight - footer);
}

void GridPrintLayout::measureColumns(const QList<PrintLine>& lines, const GridExportData& data,
                                     const QPaintDevice& device)
{
    // Screen pixels to device units: at 600 dpi and scale 1, the 3 pixel padding becomes 18.75.
    const double perPixel = device.logicalDpiX() / kScreenDpi * m_scale;
    m_padding = kPaddingPixels * perPixel;
    m_indent = kIndentPixels * perPixel;
    Widths plain(font(), device);
    Widths bold(font(true), device);
    const double widest = m_area.width() * kWidestColumn;
    // Wide enough for the text, up to the widest a column gets; wider texts wrap.
    const auto fit = [&](double text) { return std::ceil(text + 2 * m_padding + 1); };

    m_widths = QList<double>(data.columns.size(), 0.0);
    for (int c = 0; c < data.columns.size(); ++c)
        m_widths[c] = fit(bold.of(data.columns[c].caption));
    m_levelWidths.clear();
    for (const ExportLevel& level : data.levels) {
        QList<double> widths;
        for (const ExportColumn& c : level.columns)
            widths << fit(bold.of(c.caption));
        m_levelWidths << widths;
    }
    for (const PrintLine& line : lines) {
        const bool detail = line.kind == RowKind::Detail;
        // Only records, group footers and detail rows widen columns; detail headers are covered by
        // the level captions measured above.
        if (line.kind != RowKind::Master && line.kind != RowKind::GroupFooter && !detail)
            continue;
        // Detail lines are measured against their own level's columns, so their level must be a
        // valid index into data.levels.
        QList<double>& widths = detail ? m_levelWidths[line.level] : m_widths;
        Widths& measure = isSummary(line) ? bold : plain;
        for (int c = 0; c < widths.size() && c < line.cells.size(); ++c)
            widths[c] = std::max(widths[c], fit(measure.of(line.cells[c])));
    }
    // The uncapped widths tell measureLines which columns can wrap.
    m_natural = m_widths;
    m_levelNatural = m_levelWidths;
    for (double& w : m_widths)
        w = std::min(w, widest);
    for (QList<double>& level : m_levelWidths) {
        for (double& w : level)
            w = std::min(w, widest);
    }
}

void GridPrintLayout::splitIntoBands(const QStringList& keyIds, const GridExportData& data)
{
    m_bands.clear();
    const double total = std::accumulate(m_widths.begin(), m_widths.end(), 0.0);
    QList<int> all(data.columns.size());
    std::iota(all.begin(), all.end(), 0);
    // Everything fits, or there is only one column: a single band with all columns.
    if (total <= m_area.width() || all.size() < 2) {
        m_bands << all;
        return;
    }
    QList<int> keys;
    double keyWidth = 0;
    for (int c : all) {
        // Without key ids, the first column is the only key.
        const bool key = keyIds.isEmpty() ? c == 0 : keyIds.contains(data.columns[c].id);
        if (key) {
            keys << c;
            keyWidth += m_widths[c];
        }
    }
    // No key is repeated when every column is a key or the keys would take over 40% of the page,
    // e.g. 450 of 1000.
    if (keys.size() == all.size() || keyWidth > m_area.width() * kKeyShare) {
        keys.clear();
        keyWidth = 0;
    }
    const double room = m_area.width() - keyWidth;
    QList<int> band = keys;
    double used = 0;
    for (int c : all) {
        if (keys.contains(c))
            continue;
        m_widths[c] = std::min(m_widths[c], room); // alone on its band, its texts wrap
        // used > 0 gives every band at least one non-key column, even one that fills the room
        // alone.
        if (used > 0 && used + m_widths[c] > room) {
            m_bands << band;
            band = keys;
            used = 0;
        }
        band << c;
        used += m_widths[c];
    }
    m_bands << band;
}

int GridPrintLayout::wrapFlags(const QFontMetricsF& metrics, const QString& text, double width)
{
    // Only spaces separate words here, so a long word with no spaces forces wrapping anywhere.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > width)
            return Qt::TextWrapAnywhere;
    }
    return Qt::TextWordWrap;
}

double GridPrintLayout::cellHeight(const QString& text, double width, const QFontMetricsF& metrics) const
{
    const double room = width - 2 * m_padding;
    // Zero means the text fits on one line; a text with a line break is always measured.
    if (text.isEmpty() || (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= room))
        return 0;
    // The very tall rectangle leaves the height unbounded, so the full wrapped height is returned.
    const QRectF needed =
        metrics.boundingRect(QRectF(0, 0, room, 1e6), wrapFlags(metrics, text, room) | Qt::AlignLeft, text);
    return needed.height();
}

void GridPrintLayout::measureLines(const QList<PrintLine>& lines, const GridExportData& data,
                                   const QPaintDevice& device)
{
    const QFontMetricsF metrics(font(), &device);
    const QFontMetricsF boldMetrics(font(true), &device);
    const double single = std::ceil(metrics.height() * kLineSpacing);
    // The line spacing added to wrapped text: with a font height of 10, single is 14 and extra 4,
    // so 30 of wrapped text gives a line of 34.
    const double extra = single - metrics.height();
    // Only the texts of a column narrower than its widest text may take more than one line.
    const auto heightOf = [&](const QStringList& cells, const QList<double>& widths, const QList<double>& natural,
                              bool bold) {
        double text = 0;
        for (int c = 0; c < widths.size() && c < cells.size(); ++c) {
            // Only capped columns can wrap; value() gives 0 for a column with no natural width.
            if (natural.value(c) > widths[c])
                text = std::max(text, cellHeight(cells[c], widths[c], bold ? boldMetrics : metrics));
        }
        return std::max(single, std::ceil(text + extra));
    };
    QStringList captions;
    for (const ExportColumn& c : data.columns)
        captions << c.caption;
    // Grid column captions are bold, and their height is reserved on every page.
    m_captionHeight = heightOf(captions, m_widths, m_natural, true);
    m_heights.clear();
    m_heights.reserve(lines.size());
    for (const PrintLine& line : lines) {
        switch (line.kind) {
        case RowKind::Master:
        case RowKind::GroupFooter:
            m_heights << heightOf(line.cells, m_widths, m_natural, isSummary(line));
            break;
        case RowKind::Detail:
        case RowKind::DetailHeader:
            m_heights << heightOf(line.cells, m_levelWidths.at(line.level), m_levelNatural.at(line.level),
                                  line.kind == RowKind::DetailHeader);
            break;
        case RowKind::Group:
        case RowKind::Level:
            m_heights << single;
            break;
        }
    }
}

bool GridPrintLayout::mayBreakBefore(const QList<PrintLine>& lines, int line)
{
    // A page may always end before the first line and after the last.
    if (line <= 0 || line >= lines.size())
        return true;
    const PrintLine& next = lines[line];
    if (isSummary(next))
        return false;
    // A line directly after a group caption, a level caption or a detail header never starts a
    // page.
    switch (lines[line - 1].kind) {
    case RowKind::Group:
    case RowKind::Level:
    case RowKind::DetailHeader:
        return false;
    default:
        return true;
    }
}

void GridPrintLayout::paginate(const QList<PrintLine>& lines, double room)
{
    m_rowPages.clear();
    m_repeated.clear();
    // The nearest group caption around each line.
    QList<int> parent(lines.size(), -1);
    QList<int> open;
    for (int i = 0; i < lines.size(); ++i) {
        while (!open.isEmpty() && lines[open.last()].depth >= lines[i].depth)
            open.removeLast();
        parent[i] = open.isEmpty() ? -1 : open.last();
        if (lines[i].kind == RowKind::Group)
            open << i;
    }
    // Stays within both lists if their sizes differ.
    const qsizetype count = std::min(lines.size(), m_heights.size());
    int first = 0;
    // With no lines, one empty row of pages (0, 0) is still produced.
    do {
        QList<int> repeated;
        double used = 0;
        // Captions of the groups enclosing the first line are repeated outermost first, and their
        // heights use up room.
        for (int g = parent.value(first, -1); g >= 0; g = parent[g]) {
            repeated.prepend(g);
            used += m_heights[g];
        }
        int end = first;
        // A page always takes at least one line, even one taller than the room, so every round
        // moves forward.
        while (end < count && (end == first || used + m_heights[end] <= room))
            used += m_heights[end++];
        if (end < count) {
            // Back to the last place a page may end, unless the whole page is one unbreakable run.
            int cut = end;
            // Never backs up past first + 1, so the page keeps at least one line.
            while (cut > first + 1 && !mayBreakBefore(lines, cut))
                --cut;
            // When no allowed break is found, the page ends where it filled, splitting the run.
            if (mayBreakBefore(lines, cut))
                end = cut;
        }
        m_rowPages << std::pair(first, end);
        m_repeated << repeated;
        first = end;
    } while (first < count);
}

} // namespace cave::ui
