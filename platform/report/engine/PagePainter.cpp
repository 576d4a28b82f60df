/*
 * Draws page-model elements with a QPainter, mapping millimetre boxes to device pixels through
 * m_dotsPerMm plus a pixel origin. paint dispatches the elements in list order, so later elements
 * draw over earlier ones. The painter's font and text pen are cached in m_font, m_metrics and
 * m_textColour to skip repeated QPainter calls. Every method that sets the pen or font outside
 * that cache clears m_penIsText or m_fontSet, so the next text sets them again. Point sizes
 * convert as pt × dotsPerMm × 25.4 / 72.
 */
#include "PagePainter.h"

#include "TextMetrics.h"

#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace cave::report {

namespace {

QPen penOf(const QColor& colour, double widthPx)
{
    // An invalid colour or a non-positive width gives no outline at all.
    if (!colour.isValid() || widthPx <= 0)
        return Qt::NoPen;
    QPen pen(colour);
    pen.setWidthF(widthPx);
    return pen;
}

QBrush brushOf(const QColor& colour)
{
    return colour.isValid() ? QBrush(colour) : QBrush(Qt::NoBrush);
}

} // namespace

PagePainter::PagePainter(QPainter& painter, double dotsPerMm, QPointF originPx)
    : m_painter(painter), m_dotsPerMm(dotsPerMm), m_origin(originPx)
{
}

QRectF PagePainter::toPx(const QRectF& mm) const
{
    // E.g. at 1200 dpi (≈47.24 dots/mm), x = 10 mm becomes origin + 472.4 px.
    return QRectF(m_origin.x() + mm.x() * m_dotsPerMm, m_origin.y() + mm.y() * m_dotsPerMm, mm.width() * m_dotsPerMm,
                  mm.height() * m_dotsPerMm);
}

void PagePainter::paint(const Page& page)
{
    // Cleared per page so the first text on a page always sets the font and pen, whatever the
    // painter held before.
    m_fontSet = false;
    m_penIsText = false;
    for (const PageElement& e : page.elements)
        paintElement(e);
}

void PagePainter::paintElement(const PageElement& e)
{
    switch (e.kind) {
    case ElementKind::Text:
        drawText(e);
        break;
    case ElementKind::RichText:
        drawRichText(e);
        break;
    case ElementKind::Image:
        drawImage(e);
        break;
    case ElementKind::Shape:
        drawShape(e);
        break;
    case ElementKind::Line:
        drawLine(e);
        break;
    case ElementKind::BarCode:
        drawBarCode(e);
        break;
    case ElementKind::CheckBox:
        drawCheckBox(e);
        break;
    }
}

void PagePainter::setFont(const ReportFont& font)
{
    // m_fontSet is checked first because a default m_font could equal the element's font while the
    // painter holds another.
    if (m_fontSet && font == m_font)
        return;
    m_painter.setFont(toQFont(font));
    // Metrics are rebuilt only on a font change, and drawText and drawBarCode read them through
    // m_metrics.
    m_metrics = std::make_unique<QFontMetricsF>(m_painter.fontMetrics());
    m_font = font;
    m_fontSet = true;
}

void PagePainter::setTextColour(const QColor& colour)
{
    if (m_penIsText && colour == m_textColour)
        return;
    m_painter.setPen(colour);
    m_textColour = colour;
    m_penIsText = true;
}

void PagePainter::drawText(const PageElement& e)
{
    const QRectF box = toPx(e.rect);
    if (e.background.isValid())
        m_painter.fillRect(box, e.background);
    if (e.text.isEmpty())
        return;
    setFont(e.font);
    setTextColour(e.font.colour);
    const QFontMetricsF& fm = *m_metrics;
    // The element's line height in mm wins, and the font's own line spacing is used only when it
    // is 0 or less.
    const double lineHeight = e.lineHeight > 0 ? e.lineHeight * m_dotsPerMm : fm.lineSpacing();
    // The first baseline sits one ascent below the box top.
    double y = box.top() + fm.ascent();
    const auto drawLine = [&](const QString& line) {
        double x = box.left();
        if (e.alignment != TextAlignment::Left) {
            const double w = fm.horizontalAdvance(line);
            x = e.alignment == TextAlignment::Right ? box.right() - w : box.left() + (box.width() - w) / 2;
        }
        m_painter.drawText(QPointF(x, y), line);
        y += lineHeight;
    };
    // A single line skips the split.
    if (!e.text.contains(QLatin1Char('\n'))) {
        drawLine(e.text);
        return;
    }
    for (const QString& line : e.text.split(QLatin1Char('\n')))
        drawLine(line);
}

void PagePainter::drawRichText(const PageElement& e)
{
    const QRectF box = toPx(e.rect);
    const auto doc = makeRichTextDocument(e.text, e.font, e.rect.width());
    m_painter.save();
    m_painter.translate(box.topLeft());
    // Document units are scaled by the point-to-pixel factor, so the clip rectangle is the box
    // divided by the same factor.
    const double scale = m_dotsPerMm * 25.4 / 72.0;
    m_painter.scale(scale, scale);
    doc->drawContents(&m_painter, QRectF(0, 0, box.width() / scale, box.height() / scale));
    m_painter.restore();
    // The cached font and pen are marked unknown after the document draws, so the next text sets
    // them afresh.
    m_fontSet = false;
    m_penIsText = false;
}

void PagePainter::drawImage(const PageElement& e)
{
    // A null or zero-sized picture draws nothing, not even a frame.
    if (e.image.isNull() || e.image.width() <= 0 || e.image.height() <= 0)
        return;
    const QRectF box = toPx(e.rect);
    // Natural size: the picture's pixels as screen pixels (96 dpi).
    const double naturalScale = m_dotsPerMm * 25.4 / 96.0;
    // E.g. at 1200 dpi, 47.24 × 25.4 / 96 = 12.5 device pixels per picture pixel.
    const QSizeF natural(e.image.width() * naturalScale, e.image.height() * naturalScale);
    QRectF target;
    switch (e.sizing) {
    case ImageSizing::Stretch:
        target = box;
        break;
    case ImageSizing::Scale: {
        // Fits the whole picture keeping its aspect, centred, e.g. box 200×100 px, picture 50×50 →
        // s = 2 → 100×100 in the middle.
        const double s = std::min(box.width() / e.image.width(), box.height() / e.image.height());
        const QSizeF size(e.image.width() * s, e.image.height() * s);
        target = QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
        break;
    }
    case ImageSizing::Center:
        target = QRectF(box.center() - QPointF(natural.width() / 2, natural.height() / 2), natural);
        break;
    case ImageSizing::Normal:
        target = QRectF(box.topLeft(), natural);
        break;
    }
    m_painter.save();
    // Clipping keeps Center and Normal pictures larger than the box from spilling out of it.
    m_painter.setClipRect(box);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(target, e.image);
    m_painter.restore();
}

void PagePainter::drawShape(const PageElement& e)
{
    QRectF box = toPx(e.rect);
    // The pen is about to change, so the cached text pen no longer holds.
    m_penIsText = false;
    m_painter.setPen(penOf(e.pen, ptToPx(e.penWidth)));
    m_painter.setBrush(brushOf(e.brush));
    // Circle and Square use the largest square centred in the box.
    if (e.shape == ShapeType::Circle || e.shape == ShapeType::Square) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    switch (e.shape) {
    case ShapeType::Rectangle:
    case ShapeType::Square:
        m_painter.drawRect(box);
        break;
    case ShapeType::RoundRect: {
        // Corner radius is 15% of the shorter side, e.g. 40×20 px → 3 px.
        const double r = std::min(box.width(), box.height()) * 0.15;
        m_painter.drawRoundedRect(box, r, r);
        break;
    }
    case ShapeType::Ellipse:
    case ShapeType::Circle:
        m_painter.drawEllipse(box);
        break;
    }
    // The brush is cleared so the shape's fill does not stay on the painter.
    m_painter.setBrush(Qt::NoBrush);
}

void PagePainter::drawLine(const PageElement& e)
{
    const QRectF box = toPx(e.rect);
    const double w = ptToPx(e.penWidth);
    m_penIsText = false;
    // The stroke is at least 1 px wide even for width 0, but the inset below uses the true width,
    // so a zero-width line lies on the box edge.
    m_painter.setPen(penOf(e.pen, std::max(w, 1.0)));
    // Insetting by half the pen keeps the stroke inside the box, e.g. a 2 px pen on Top draws at
    // top + 1.
    const double half = w / 2;
    switch (e.linePosition) {
    case LinePosition::Top:
        m_painter.drawLine(QPointF(box.left(), box.top() + half), QPointF(box.right(), box.top() + half));
        break;
    case LinePosition::Bottom:
        m_painter.drawLine(QPointF(box.left(), box.bottom() - half), QPointF(box.right(), box.bottom() - half));
        break;
    case LinePosition::Left:
        m_painter.drawLine(QPointF(box.left() + half, box.top()), QPointF(box.left() + half, box.bottom()));
        break;
    case LinePosition::Right:
        m_painter.drawLine(QPointF(box.right() - half, box.top()), QPointF(box.right() - half, box.bottom()));
        break;
    }
}

void PagePainter::drawBarCode(const PageElement& e)
{
    const QRectF box = toPx(e.rect);
    const double barHeight = e.barHeight * m_dotsPerMm;
    const QColor colour = e.pen.isValid() ? e.pen : QColor(Qt::black);
    for (const auto& [start, width] : e.bars)
        m_painter.fillRect(QRectF(box.left() + start * box.width(), box.top(), width * box.width(), barHeight), colour);
    if (!e.showText || e.text.isEmpty())
        return;
    setFont(e.font);
    setTextColour(e.font.colour);
    const QFontMetricsF& fm = *m_metrics;
    const double w = fm.horizontalAdvance(e.text);
    // The text is centred under the bars, with its baseline one ascent below the bar height.
    m_painter.drawText(QPointF(box.left() + (box.width() - w) / 2, box.top() + barHeight + fm.ascent()), e.text);
}

void PagePainter::drawCheckBox(const PageElement& e)
{
    const QRectF box = toPx(e.rect);
    const double side = std::min(box.width(), box.height());
    // The square sits at the box's top-left corner with the shorter side, not centred.
    const QRectF square(box.topLeft(), QSizeF(side, side));
    m_penIsText = false;
    m_painter.setPen(penOf(e.pen, std::max(ptToPx(e.penWidth), 1.0)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(square);
    if (!e.checked)
        return;
    // The cross is inset 20% per side, e.g. side 50 → a 30 px inner square.
    const QRectF in = square.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    m_painter.drawLine(in.topLeft(), in.bottomRight());
    m_painter.drawLine(in.bottomLeft(), in.topRight());
}

} // namespace cave::report
