/*
 * Prints a grid snapshot. The constructor flattens the export tree into an ordered list of
 * PrintLine, GridPrintLayout measures that list for a painter's device, and each page is then
 * painted from the measurements. Pages form row pages times column bands: page p shows band p %
 * bands of row page p / bands, so the bands of one row page are printed one after another. Callers
 * run layout() before pageCount() or paintPage(); renderTo does both for a paged device, and
 * writePdf wraps renderTo in a file that is committed only on success. A page is its frame (title,
 * the band's captions, date and page number), then the captions of the groups it continues, then
 * its own lines.
 */
#include "GridPagePainter.h"

#include "CheckedWrite.h"
#include "DisplayTexts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>

namespace cave::ui {

namespace {

QList<int> allColumns(qsizetype count)
{
    // Indexes 0 to count-1, for example {0, 1, 2} for 3; detail tables print all of their columns
    // this way.
    QList<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

} // namespace

// Captions are bold, light grey and centred.
const GridPagePainter::CellLook GridPagePainter::kCaptionLook{true, QColor(225, 225, 225), true};

GridPagePainter::GridPagePainter(const GridExportData& data, const GridPrintSettings& settings, const PrintTexts& texts)
    : m_data(data), m_settings(settings), m_texts(texts)
{
    // Lines are appended depth-first, so each parent comes before its children, and the grand
    // footer comes after every row.
    flatten(m_data.rows, 0);
    if (!m_data.footer.isEmpty()) {
        PrintLine footer;
        footer.cells = m_data.footer.texts();
        footer.footer = true;
        m_lines.append(footer);
    }
}

void GridPagePainter::flatten(const QList<ExportNode>& nodes, int depth)
{
    for (const ExportNode& n : nodes) {
        PrintLine line;
        line.kind = n.kind;
        line.depth = depth;
        line.level = n.level;
        line.text = n.text;
        line.cells = n.cells.texts();
        m_lines.append(line);
        // Each level line is followed by an added DetailHeader line with that level's captions; a
        // level index out of range gets none.
        if (n.kind == RowKind::Level && n.level >= 0 && n.level < m_data.levels.size()) {
            PrintLine header;
            header.kind = RowKind::DetailHeader;
            header.depth = depth;
            header.level = n.level;
            for (const ExportColumn& c : m_data.levels[n.level].columns)
                header.cells << c.caption;
            m_lines.append(header);
        }
        // Only the children of records and groups are indented: a group at depth 0 holds records
        // at 1, and a record's level lines and their detail rows sit at 2.
        const int childDepth = n.kind == RowKind::Master || n.kind == RowKind::Group ? depth + 1 : depth;
        flatten(n.children, childDepth);
    }
}

void GridPagePainter::layout(QPainter& painter, const QRectF& area)
{
    m_area = area;
    // The family is kept for the title and footer fonts, which paintPageFrame builds itself.
    m_family = painter.font().family();
    m_layout.build(m_lines, m_data, m_settings, *painter.device(), area, m_family);
}

int GridPagePainter::pageCount() const
{
    // For example, 3 row pages and 2 bands give 6 pages; the minimum of 1 means an empty grid
    // still yields a page, which paintPage leaves blank.
    return std::max(1, int(m_layout.rowPages().size() * m_layout.bands().size()));
}

double GridPagePainter::bandWidth(const QList<int>& band) const
{
    double width = 0;
    // value(c) gives 0 for an index beyond the measured widths.
    for (int c : band)
        width += m_layout.widths().value(c);
    return width;
}

void GridPagePainter::paintCells(QPainter& painter, const QList<ExportColumn>& table, const QList<int>& columns,
                                 const QList<double>& widths, const QStringList& cells, QPointF at, double height,
                                 const CellLook& look) const
{
    const QFont font = m_layout.font(look.bold);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double padding = m_layout.padding();
    for (int c : columns) {
        const QRectF cell(at, QSizeF(widths.value(c), height));
        // Cells are placed left to right in the order of `columns`, each starting where the last
        // ended.
        at.rx() += cell.width();
        if (look.fill.isValid())
            painter.fillRect(cell, look.fill);
        painter.setPen(QColor(170, 170, 170));
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        const QRectF text = cell.adjusted(padding, 0, -padding, 0);
        const QString value = cells.value(c);
        // value(c) returns a default column for an index out of range, so such a cell takes the
        // default alignment.
        const Qt::Alignment align = look.centred ? Qt::AlignHCenter : table.value(c).alignment;
        // wrapFlags decides from the width inside the padding whether the value wraps.
        painter.drawText(text, int(align | Qt::AlignVCenter) | GridPrintLayout::wrapFlags(metrics, value, text.width()),
                         value);
    }
}

void GridPagePainter::paintLine(QPainter& painter, const PrintLine& line, const QList<int>& band, bool firstBand,
                                double y, double height) const
{
    const double x = m_area.left();
    switch (line.kind) {
    case RowKind::Group:
    case RowKind::Level: {
        QFont font = m_layout.font(line.kind == RowKind::Group);
        font.setItalic(line.kind == RowKind::Level);
        painter.setFont(font);
        const double indent = line.depth * m_layout.indent();
        // The caption text may run across the whole printable width even in a narrower band, while
        // a group's grey fill covers only the band's width less the indent.
        const QRectF caption(x + indent, y, std::max(bandWidth(band), m_area.width()) - indent, height);
        if (line.kind == RowKind::Group)
            painter.fillRect(QRectF(caption.topLeft(), QSizeF(bandWidth(band) - indent, height)),
                             QColor(238, 238, 238));
        painter.setPen(Qt::black);
        painter.drawText(caption.adjusted(m_layout.padding(), 0, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter),
                         line.text);
        return;
    }
    case RowKind::DetailHeader:
    case RowKind::Detail: {
        // Detail rows print with the first band; the others keep their room, so rows stay level across pages.
        if (!firstBand)
            return;
        // Detail tables use their level's own columns and widths rather than the band, so they
        // print complete on the first band.
        const QList<ExportColumn>& columns = m_data.levels[line.level].columns;
        const bool header = line.kind == RowKind::DetailHeader;
        paintCells(painter, columns, allColumns(columns.size()), m_layout.levelWidths(line.level), line.cells,
                   QPointF(x + line.depth * m_layout.indent(), y), height, header ? kCaptionLook : CellLook{});
        return;
    }
    case RowKind::GroupFooter:
        // Group footers are bold on a very light grey and keep each column's alignment.
        paintCells(painter, m_data.columns, band, m_layout.widths(), line.cells, QPointF(x, y), height,
                   {true, QColor(245, 245, 245), false});
        return;
    case RowKind::Master:
        paintCells(painter, m_data.columns, band, m_layout.widths(), line.cells, QPointF(x, y), height,
                   line.footer ? CellLook{true, QColor(225, 225, 225), false} : CellLook{});
        return;
    }
}

void GridPagePainter::paintPageFrame(QPainter& painter, int page, const QList<int>& band) const
{
    QFont title(m_family);
    title.setPointSizeF(GridPrintLayout::kFontPoints * 1.6);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(m_area.left(), m_area.top(), m_area.width(), m_layout.titleHeight()),
                     int(Qt::AlignHCenter | Qt::AlignVCenter), m_data.title);
    QStringList captions;
    for (const ExportColumn& c : m_data.columns)
        captions << c.caption;
    // Only the band's columns get captions, drawn just below the title.
    paintCells(painter, m_data.columns, band, m_layout.widths(), captions,
               QPointF(m_area.left(), m_area.top() + m_layout.titleHeight()), m_layout.captionHeight(), kCaptionLook);
    QFont small(m_family);
    small.setPointSizeF(GridPrintLayout::kFontPoints);
    painter.setFont(small);
    const QRectF footer(m_area.left(), m_area.bottom() - m_layout.footerHeight(), m_area.width(),
                        m_layout.footerHeight());
    painter.drawText(footer, int(Qt::AlignLeft | Qt::AlignBottom), m_texts.text("sdxPrintedOn").arg(dateText(m_date)));
    // Page numbers are shown 1-based against the total, for example page index 4 of 6 prints as 5
    // of 6.
    painter.drawText(footer, int(Qt::AlignRight | Qt::AlignBottom),
                     m_texts.text("sdxPageOfPages").arg(page + 1).arg(pageCount()));
}

void GridPagePainter::paintPage(QPainter& painter, int page) const
{
    const qsizetype bands = m_layout.bands().size();
    // Nothing is painted without bands or row pages, which is the case for the single page
    // pageCount reports for an empty grid.
    if (bands == 0 || m_layout.rowPages().isEmpty())
        return;
    // With 2 bands, page 5 is band 1 of row page 2.
    const QList<int>& band = m_layout.bands().at(page % bands);
    const int row = int(page / bands);
    // A row page is a half-open range of line indexes, [first, end).
    const auto [first, end] = m_layout.rowPages().value(row);
    // Saving and restoring keeps this page's font and pen changes from reaching the next page.
    painter.save();
    paintPageFrame(painter, page, band);
    double y = m_area.top() + m_layout.titleHeight() + m_layout.captionHeight();
    // The captions of the groups this page continues, every level.
    for (int g : m_layout.repeatedCaptions(row)) {
        // Detail lines are painted only on the row page's first band, while every band still
        // advances y by their height.
        paintLine(painter, m_lines[g], band, page % bands == 0, y, m_layout.lineHeight(g));
        y += m_layout.lineHeight(g);
    }
    for (int i = first; i < end; ++i) {
        paintLine(painter, m_lines[i], band, page % bands == 0, y, m_layout.lineHeight(i));
        y += m_layout.lineHeight(i);
    }
    painter.restore();
}

OpResult GridPagePainter::renderTo(QPagedPaintDevice& device, const PageStep& step)
{
    // The page layout is set before painting begins, so the paint rectangle below reflects the
    // settings.
    device.setPageLayout(m_settings.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return OpResult::failure(m_texts.text("sdxPrintFailed"));
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // The measured area takes the paint rectangle's size, placed at the origin.
    layout(painter, QRectF(QPointF(0, 0), paint.size()));
    for (int page = 0; page < pageCount(); ++page) {
        if (step)
            step(page + 1, pageCount());
        // A page already exists once painting begins, so newPage is called only between pages.
        if (page > 0)
            device.newPage();
        paintPage(painter, page);
    }
    painter.end();
    return OpResult();
}

OpResult GridPagePainter::writePdf(const QString& path, const PageStep& step)
{
    CheckedSaveFile file(path);
    const QString cannot = m_texts.text("sdxCannotWriteFile").arg(path);
    if (const OpResult opened = file.open(); !opened)
        return OpResult::failure(cannot + QLatin1Char('\n') + opened.error());
    {
        QPdfWriter writer(&file.device());
        writer.setTitle(m_data.title);
        // At 300 dpi the device units that the layout measures are 300 per inch.
        writer.setResolution(300);
        if (const OpResult rendered = renderTo(writer, step); !rendered)
            return rendered;
    }
    if (const OpResult committed = file.commit(); !committed)
        return OpResult::failure(cannot + QLatin1Char('\n') + committed.error());
    return OpResult();
}

} // namespace cave::ui
