/*
 * Draws the preview's zoom and fit pictures on a 24-unit square, with a round-capped pen in a
 * palette colour and no fill. previewIcon builds each icon from pixmaps at scales 1 and 2, in the
 * active and the disabled text colour. This gives a sharp picture on high-density screens and a
 * greyed one when the action is disabled.
 */
#include "PreviewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace cave::report {

namespace {

constexpr int kSide = 24;

void drawMagnifier(QPainter& p, bool plus)
{
    // The lens is centred at (9.5, 9.5) and the handle runs diagonally from its rim. The
    // horizontal bar through the centre is the minus; adding a vertical bar makes the plus.
    p.drawEllipse(QRectF(3, 3, 13, 13));
    p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (plus)
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
}

// A sheet with a folded corner.
void drawPage(QPainter& p, const QRectF& r)
{
    // The fold takes 35 % of the width (3.5 units on a 10-wide page), is cut from the top right
    // corner and is marked by two inner lines.
    const double fold = r.width() * 0.35;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void drawWholePage(QPainter& p)
{
    drawPage(p, QRectF(7, 4, 10, 16));
    // Corner marks: the page fits the view.
    for (const auto& [x, y, dx, dy] :
         {std::array<double, 4>{2, 2, 1, 1}, {22, 2, -1, 1}, {2, 22, 1, -1}, {22, 22, -1, -1}}) {
        // Each corner gets an L of two 3-unit strokes pointing inward, in the direction given by
        // (dx, dy).
        p.drawLine(QPointF(x, y), QPointF(x + 3 * dx, y));
        p.drawLine(QPointF(x, y), QPointF(x, y + 3 * dy));
    }
}

void drawPageWidth(QPainter& p)
{
    drawPage(p, QRectF(5, 2, 14, 20));
    p.drawLine(QPointF(1.5, 14), QPointF(22.5, 14));
    for (const double x : {1.5, 22.5}) {
        // The arrowheads at both ends of the line at y 14 point outward: the left end's barbs go 3
        // units right and the right end's 3 units left.
        const double d = x < 12 ? 3 : -3;
        p.drawLine(QPointF(x, 14), QPointF(x + d, 11));
        p.drawLine(QPointF(x, 14), QPointF(x + d, 17));
    }
}

QPixmap drawn(ReportText command, const QColor& colour, double scale)
{
    // The device pixel ratio keeps the drawing in 24 logical units, so at scale 2 the same calls
    // fill a 48-pixel pixmap.
    QPixmap pixmap(QSize(kSide, kSide) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (command) {
    case ReportText::ZoomIn:
        drawMagnifier(p, true);
        break;
    case ReportText::ZoomOut:
        drawMagnifier(p, false);
        break;
    case ReportText::WholePage:
        drawWholePage(p);
        break;
    case ReportText::PageWidth:
        drawPageWidth(p);
        break;
    default:
        break;
    }
    return pixmap;
}

} // namespace

QIcon previewIcon(ReportText command, const QPalette& palette)
{
    // Other commands return before anything is drawn, and the caller uses the null icon to leave
    // those tools without a picture.
    switch (command) {
    case ReportText::ZoomIn:
    case ReportText::ZoomOut:
    case ReportText::WholePage:
    case ReportText::PageWidth:
        break;
    default:
        return {};
    }
    QIcon icon;
    for (const double scale : {1.0, 2.0}) {
        icon.addPixmap(drawn(command, palette.color(QPalette::Active, QPalette::WindowText), scale), QIcon::Normal);
        icon.addPixmap(drawn(command, palette.color(QPalette::Disabled, QPalette::WindowText), scale), QIcon::Disabled);
    }
    return icon;
}

} // namespace cave::report
