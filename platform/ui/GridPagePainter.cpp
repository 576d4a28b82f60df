#include "GridPagePainter.h"

#include "CheckedWrite.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace cave::ui {

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kIndent = 12.0; // screen pixels per nesting level
constexpr double kPadding = 2.0;

double mmToDevice(double mm, const QPaintDevice& device)
{
    return mm / 25.4 * device.logicalDpiY();
}

} // namespace

const GridPagePainter::CellLook GridPagePainter::kCaptionLook{true, QColor(225, 225, 225), true};

GridPagePainter::GridPagePainter(const GridExportData& data, const GridPrintSettings& settings, const PrintTexts& texts)
    : m_data(data), m_settings(settings), m_texts(texts)
{
    flatten(m_data.rows, 0);
    if (!m_data.footer.isEmpty()) {
        Line footer;
        footer.cells = m_data.footer;
        footer.footer = true;
        m_lines.append(footer);
    }
}

void GridPagePainter::flatten(const QList<ExportNode>& nodes, int depth)
{
    for (const ExportNode& n : nodes) {
        Line line;
        line.kind = n.kind;
        line.depth = depth;
        line.level = n.level;
        line.text = n.text;
        line.cells = n.cells.texts();
        m_lines.append(line);
        if (n.kind == RowKind::Level && n.level >= 0 && n.level < m_data.levels.size()) {
            Line header;
            header.kind = RowKind::DetailHeader;
            header.depth = depth;
            header.level = n.level;
            for (const ExportColumn& c : m_data.levels[n.level].columns)
                header.cells << c.caption;
            m_lines.append(header);
        }
        const int childDepth = n.kind == RowKind::Master ? depth + 1 : (n.kind == RowKind::Group ? depth + 1 : depth);
        flatten(n.children, childDepth);
    }
}

double GridPagePainter::columnsWidth(const QList<ExportColumn>& columns) const
{
    double w = 0;
    for (const ExportColumn& c : columns)
        w += c.width;
    return w;
}

void GridPagePainter::layout(QPainter& painter, const QRectF& area)
{
    QPaintDevice& device = *painter.device();
    m_area = area;
    m_font = QFont(painter.font().family(), 8);
    const QFontMetricsF metrics(m_font, &device);
    m_lineHeight = std::ceil(metrics.height() * 1.35);
    m_titleHeight = std::max(mmToDevice(m_settings.headerMm, device), m_lineHeight * 2);
    m_footerHeight = std::max(mmToDevice(m_settings.footerMm, device), m_lineHeight * 1.5);
    const double perPixel = device.logicalDpiX() / kScreenDpi;
    const double wanted = std::max(1.0, columnsWidth(m_data.columns)) * perPixel;
    m_scale = perPixel * std::min(1.0, area.width() / wanted);
    m_indent = kIndent * m_scale;
}

int GridPagePainter::linesPerPage() const
{
    const double room = m_area.height() - m_titleHeight - m_footerHeight - m_lineHeight;
    return std::max(1, int(room / m_lineHeight));
}

int GridPagePainter::pageCount() const
{
    const int per = linesPerPage();
    return std::max(1, int((m_lines.size() + per - 1) / per));
}

void GridPagePainter::paintCells(QPainter& painter, const QList<ExportColumn>& columns, const QStringList& cells,
                                 double x, double y, const CellLook& look) const
{
    QFont font = m_font;
    font.setBold(look.bold);
    painter.setFont(font);
    for (int i = 0; i < columns.size(); ++i) {
        const QRectF cell(x, y, columns[i].width * m_scale, m_lineHeight);
        x += cell.width();
        if (cell.left() >= m_area.right())
            break;
        if (look.fill.isValid())
            painter.fillRect(cell, look.fill);
        painter.setPen(QColor(170, 170, 170));
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        const QRectF text = cell.adjusted(kPadding * m_scale, 0, -kPadding * m_scale, 0);
        const Qt::Alignment align = look.centred ? Qt::AlignHCenter : columns[i].alignment;
        painter.drawText(text, int(align | Qt::AlignVCenter),
                         painter.fontMetrics().elidedText(cells.value(i), Qt::ElideRight, int(text.width())));
    }
}

void GridPagePainter::paintLine(QPainter& painter, const Line& line, double y) const
{
    const double x = m_area.left();
    switch (line.kind) {
    case RowKind::Group:
    case RowKind::Level: {
        QFont font = m_font;
        font.setBold(line.kind == RowKind::Group);
        font.setItalic(line.kind == RowKind::Level);
        painter.setFont(font);
        const double right = std::min(m_area.right(), x + columnsWidth(m_data.columns) * m_scale);
        const QRectF band(x + line.depth * m_indent, y, right - x - line.depth * m_indent, m_lineHeight);
        if (line.kind == RowKind::Group)
            painter.fillRect(band, QColor(238, 238, 238));
        painter.setPen(Qt::black);
        painter.drawText(band.adjusted(kPadding * m_scale, 0, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter), line.text);
        return;
    }
    case RowKind::DetailHeader:
    case RowKind::Detail: {
        const QList<ExportColumn>& columns = m_data.levels[line.level].columns;
        const bool header = line.kind == RowKind::DetailHeader;
        paintCells(painter, columns, line.cells, x + line.depth * m_indent, y, header ? kCaptionLook : CellLook{});
        return;
    }
    case RowKind::GroupFooter:
        paintCells(painter, m_data.columns, line.cells, x, y, {true, QColor(245, 245, 245), false});
        return;
    case RowKind::Master:
        paintCells(painter, m_data.columns, line.cells, x, y,
                   line.footer ? CellLook{true, QColor(225, 225, 225), false} : CellLook{});
        return;
    }
}

void GridPagePainter::paintPageFrame(QPainter& painter, int page) const
{
    QFont title = m_font;
    title.setPointSizeF(m_font.pointSizeF() * 1.6);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(m_area.left(), m_area.top(), m_area.width(), m_titleHeight),
                     int(Qt::AlignHCenter | Qt::AlignVCenter), m_data.title);
    QStringList captions;
    for (const ExportColumn& c : m_data.columns)
        captions << c.caption;
    paintCells(painter, m_data.columns, captions, m_area.left(), m_area.top() + m_titleHeight, kCaptionLook);
    painter.setFont(m_font);
    const QRectF footer(m_area.left(), m_area.bottom() - m_footerHeight, m_area.width(), m_footerHeight);
    painter.drawText(footer, int(Qt::AlignLeft | Qt::AlignBottom),
                     m_texts.text("sdxPrintedOn").arg(QLocale().toString(m_date, QLocale::ShortFormat)));
    painter.drawText(footer, int(Qt::AlignRight | Qt::AlignBottom),
                     m_texts.text("sdxPageOfPages").arg(page + 1).arg(pageCount()));
}

void GridPagePainter::paintPage(QPainter& painter, int page) const
{
    painter.save();
    paintPageFrame(painter, page);
    const int per = linesPerPage();
    double y = m_area.top() + m_titleHeight + m_lineHeight;
    for (int i = page * per; i < std::min<qsizetype>(m_lines.size(), (page + 1) * per); ++i) {
        paintLine(painter, m_lines[i], y);
        y += m_lineHeight;
    }
    painter.restore();
}

OpResult GridPagePainter::renderTo(QPagedPaintDevice& device)
{
    device.setPageLayout(m_settings.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return OpResult::failure(m_texts.text("sdxPrintFailed"));
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    layout(painter, QRectF(QPointF(0, 0), paint.size()));
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0)
            device.newPage();
        paintPage(painter, page);
    }
    painter.end();
    return OpResult();
}

OpResult GridPagePainter::writePdf(const QString& path)
{
    CheckedSaveFile file(path);
    const QString cannot = m_texts.text("sdxCannotWriteFile").arg(path);
    if (const OpResult opened = file.open(); !opened)
        return OpResult::failure(cannot + QLatin1Char('\n') + opened.error());
    {
        QPdfWriter writer(&file.device());
        writer.setTitle(m_data.title);
        writer.setResolution(300);
        if (const OpResult rendered = renderTo(writer); !rendered)
            return rendered;
    }
    if (const OpResult committed = file.commit(); !committed)
        return OpResult::failure(cannot + QLatin1Char('\n') + committed.error());
    return OpResult();
}

} // namespace cave::ui
