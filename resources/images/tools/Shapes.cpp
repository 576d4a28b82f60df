/*
 * Draws each icon shape with a QPainter inside the rectangle the caller gives. Every coordinate is
 * a fraction of that rectangle's width or height, so one routine serves pictures from 16 to 40
 * pixels. Most shapes take their pen from outlinePen, then set the brush themselves, and leave the
 * painter's pen, brush and font changed for whatever is drawn next. glass, bottle and arrow
 * bracket their clip or transform changes with save and restore. In star and heart an invalid fill
 * colour means no brush, and in glass it means no wine.
 */
#include "Shapes.h"

#include <QFont>
#include <QPainterPath>

#include <cmath>

namespace cave::images {

namespace {

// Builds the pen every outlined shape uses: width w, one pixel by default, with rounded joins and
// caps.
QPen outlinePen(const QColor& c, double w = 1.0)
{
    QPen pen(c, w);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

} // namespace

void star(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline)
{
    QPainterPath path;
    const QPointF c = r.center();
    // The outer radius fits the smaller side, and the inner points sit at 45% of it; an 18x18
    // rectangle gives radii 9 and 4.05.
    const double outer = std::min(r.width(), r.height()) / 2.0;
    const double inner = outer * 0.45;
    // Ten vertices, 36 degrees apart (pi/5), alternate outer and inner, starting straight up at
    // -90 degrees. The lowest points lie only about 0.81 of the radius below the centre while the
    // top reaches the full radius, so every point moves down by 8% of the radius to bring the star
    // nearer the rectangle's middle.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rad = i % 2 == 0 ? outer : inner;
        const QPointF pt(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a) + outer * 0.08);
        i == 0 ? path.moveTo(pt) : path.lineTo(pt);
    }
    path.closeSubpath();
    p.setPen(outlinePen(outline));
    // An invalid fill leaves the star as an outline only.
    p.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    p.drawPath(path);
}

void heart(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline)
{
    const double w = r.width();
    const double h = r.height();
    QPainterPath path;
    // Starts at the bottom tip, 95% of the way down, and joins two mirrored cubics that meet at
    // the notch 28% from the top. Their control points lie outside r to round the lobes.
    path.moveTo(r.left() + w / 2, r.top() + h * 0.95);
    path.cubicTo(r.left() - w * 0.1, r.top() + h * 0.55, r.left() + w * 0.05, r.top() - h * 0.05, r.left() + w / 2,
                 r.top() + h * 0.28);
    path.cubicTo(r.left() + w * 0.95, r.top() - h * 0.05, r.left() + w * 1.1, r.top() + h * 0.55, r.left() + w / 2,
                 r.top() + h * 0.95);
    p.setPen(outlinePen(outline, 1.2));
    p.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    p.drawPath(path);
}

void glass(QPainter& p, const QRectF& r, const QColor& wine)
{
    const double cx = r.center().x();
    // The bowl takes the middle 60% of the width and the top 60% of the height.
    const QRectF bowl(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.6);
    QPainterPath cup;
    cup.moveTo(bowl.topLeft());
    cup.lineTo(bowl.topRight());
    // This cubic runs from the top-right corner back to the top-left, with both control points on
    // the bowl's bottom corners, so the curve bottoms out at 75% of the bowl's height.
    cup.cubicTo(bowl.right(), bowl.bottom(), bowl.left(), bowl.bottom(), bowl.left(), bowl.top());
    if (wine.isValid()) {
        p.save();
        // The clip starts 35% down the bowl, so the wine leaves an empty band at the rim; a bowl
        // 10.8 pixels tall fills from 3.78 pixels down.
        p.setClipRect(QRectF(bowl.left(), bowl.top() + bowl.height() * 0.35, bowl.width(), bowl.height()));
        p.fillPath(cup, wine);
        p.restore();
    }
    // The outline is stroked after the wine so it stays on top.
    p.setPen(outlinePen(kInk, 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cup);
    // The stem starts at 75% of the bowl height, the cup's lowest point, and ends one pixel above
    // r's bottom so the foot's stroke stays inside r.
    const double stemTop = bowl.top() + bowl.height() * 0.75;
    p.drawLine(QPointF(cx, stemTop), QPointF(cx, r.bottom() - 1));
    p.drawLine(QPointF(cx - r.width() * 0.22, r.bottom() - 1), QPointF(cx + r.width() * 0.22, r.bottom() - 1));
}

void grapes(QPainter& p, const QRectF& r, const QColor& fill)
{
    // d is a grape's diameter; four grapes across span about 95% of the side, and an 18-pixel side
    // gives d of about 4.29.
    const double d = std::min(r.width(), r.height()) / 4.2;
    p.setPen(outlinePen(fill.darker(160), 0.8));
    p.setBrush(fill);
    // Each row is {row index, grape count}: 4, 3, 2 and 1 grapes make a bunch narrowing downward,
    // and rows 0.85 d apart overlap.
    const double rows[][2] = {{0, 4}, {1, 3}, {2, 2}, {3, 1}};
    for (const auto& row : rows) {
        const int n = int(row[1]);
        const double y = r.top() + d * 0.9 + row[0] * d * 0.85;
        // x0 centres each row on r: a row of n grapes spans (n - 1) d between its first and last
        // centres.
        const double x0 = r.center().x() - (n - 1) * d / 2.0;
        for (int i = 0; i < n; ++i)
            p.drawEllipse(QPointF(x0 + i * d, y), d / 2, d / 2);
    }
    p.setPen(outlinePen(kGreen, 1.2));
    p.drawLine(QPointF(r.center().x(), r.top() + d * 0.4), QPointF(r.center().x() + d, r.top()));
}

void bottle(QPainter& p, const QRectF& r, const QColor& body, double angle, const QColor& label)
{
    p.save();
    // Builds the shape about the origin after moving to r's centre, so the rotation turns it about
    // that centre. The width is always 34% of the height, whatever r's width; h = 20 gives w =
    // 6.8.
    p.translate(r.center());
    p.rotate(angle);
    const double h = r.height();
    const double w = h * 0.34;
    QPainterPath path;
    path.moveTo(-w * 0.18, -h / 2);
    path.lineTo(w * 0.18, -h / 2);
    path.lineTo(w * 0.18, -h * 0.18);
    // The shoulders curve out from the neck, which is 36% of the width, to the full width just
    // below the centre.
    path.cubicTo(w / 2, -h * 0.1, w / 2, -h * 0.05, w / 2, h * 0.02);
    path.lineTo(w / 2, h / 2);
    path.lineTo(-w / 2, h / 2);
    path.lineTo(-w / 2, h * 0.02);
    path.cubicTo(-w / 2, -h * 0.05, -w / 2, -h * 0.1, -w * 0.18, -h * 0.18);
    path.closeSubpath();
    p.setPen(outlinePen(body.darker(170), 0.9));
    p.setBrush(body);
    p.drawPath(path);
    // The label band runs from 12% to 34% of the height below the centre and covers 84% of the
    // width.
    p.fillRect(QRectF(-w * 0.42, h * 0.12, w * 0.84, h * 0.22), label);
    p.restore();
}

void arrow(QPainter& p, const QRectF& r, Direction d, const QColor& fill)
{
    p.save();
    p.translate(r.center());
    // Indexed in Direction's order Left, Right, Up, Down. The base shape points right, so Left
    // turns 180 degrees and Up turns -90 degrees in Qt's y-down coordinates.
    const double angles[] = {180, 0, -90, 90};
    p.rotate(angles[int(d)]);
    const double w = r.width() / 2;
    const double h = r.height() / 2;
    // The shaft is 70% of the height, from the left edge to the centre; the head runs from the
    // centre to the right edge.
    const QPolygonF shape({QPointF(-w, -h * 0.35), QPointF(0, -h * 0.35), QPointF(0, -h), QPointF(w, 0), QPointF(0, h),
                           QPointF(0, h * 0.35), QPointF(-w, h * 0.35)});
    p.setPen(outlinePen(fill.darker(150)));
    p.setBrush(fill);
    p.drawPolygon(shape);
    p.restore();
}

void bar(QPainter& p, const QRectF& r, const QColor& fill)
{
    p.fillRect(r, fill);
}

void page(QPainter& p, const QRectF& r)
{
    // The folded corner is 30% of the width. The sheet cuts that corner off, and the polyline
    // draws the fold's crease.
    const double fold = r.width() * 0.3;
    const QPolygonF sheet({r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                           r.bottomRight(), r.bottomLeft()});
    p.setPen(outlinePen(kInk));
    p.setBrush(kPaper);
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                              QPointF(r.right(), r.top() + fold)}));
}

void cross(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    p.setPen(outlinePen(colour, width));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void plus(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    p.setPen(outlinePen(colour, width));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void minus(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    p.setPen(outlinePen(colour, width));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void text(QPainter& p, const QRectF& r, const QString& s, const QColor& colour, double pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // The pixel size is truncated to an integer.
    f.setPixelSize(int(pixelSize));
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, s);
}

void roundBox(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline, double radius)
{
    p.setPen(outlinePen(outline));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

void person(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.setPen(outlinePen(colour.darker(150)));
    p.setBrush(colour);
    // The head's diameter is 42% of the width. The body is the upper half of an ellipse that
    // begins just below the head; Qt angles are in sixteenths of a degree, so 0 to 180*16 is that
    // upper half.
    const double head = r.width() * 0.42;
    p.drawEllipse(QRectF(r.center().x() - head / 2, r.top(), head, head));
    p.drawChord(QRectF(r.left(), r.top() + head * 1.05, r.width(), r.height() * 1.1), 0, 180 * 16);
}

void tick(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    p.setPen(outlinePen(colour, width));
    // Runs from the middle of the left edge down to the bottom, 38% across, then up to the
    // top-right corner.
    p.drawPolyline(
        QPolygonF({QPointF(r.left(), r.center().y()), QPointF(r.left() + r.width() * 0.38, r.bottom()), r.topRight()}));
}

} // namespace cave::images
