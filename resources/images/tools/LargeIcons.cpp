// The 32 x 32 pictures of the ribbon and form buttons.
#include "Painters.h"
#include "Shapes.h"

#include <QPainterPath>

namespace cave::images {

namespace {

// Shrinks r by m on every side; in a 32 x 32 picture inset(r, 4) is (4, 4, 24, 24).
QRectF inset(const QRectF& r, double m)
{
    return r.adjusted(m, m, -m, -m);
}

// In a 32 x 32 picture a is (6, 6, 20, 20); the arrow loses 4 pixels on the side it points to, and
// with toEnd a 3-pixel bar fills that side, e.g. pointing right the arrow ends at 22 and the bar
// spans 23 to 26.
void doubleArrow(QPainter& p, const QRectF& r, Direction d, bool toEnd)
{
    const QRectF a = inset(r, 6);
    arrow(p, a.adjusted(d == Direction::Right ? 0 : 4, 0, d == Direction::Right ? -4 : 0, 0), d, kBlue);
    if (toEnd)
        bar(p,
            d == Direction::Right ? QRectF(a.right() - 3, a.top(), 3, a.height())
                                  : QRectF(a.left(), a.top(), 3, a.height()),
            kBlue.darker(130));
}

// Order matters: the body covers the lower part of the page so the page seems to stick out of the
// printer, and the output slot and the green light are drawn over the body.
void printer(QPainter& p, const QRectF& r)
{
    page(p, QRectF(r.left() + 9, r.top() + 3, 14, 12));
    roundBox(p, QRectF(r.left() + 3, r.top() + 13, 26, 11), kGrey, kInk, 3);
    p.fillRect(QRectF(r.left() + 9, r.top() + 21, 14, 8), kPaper);
    p.setPen(kInk);
    p.drawRect(QRectF(r.left() + 9, r.top() + 21, 14, 8));
    p.fillRect(QRectF(r.left() + 24, r.top() + 16, 2, 2), kGreen);
}

void binoculars(QPainter& p, const QRectF& r)
{
    roundBox(p, QRectF(r.left() + 4, r.top() + 8, 9, 18), kInk, kInk, 3);
    roundBox(p, QRectF(r.left() + 19, r.top() + 8, 9, 18), kInk, kInk, 3);
    // The bridge from 12 to 20 overlaps both barrels, which span 4 to 13 and 19 to 28, so the two
    // halves join.
    p.fillRect(QRectF(r.left() + 12, r.top() + 12, 8, 5), kInk);
    p.setBrush(kLightBlue);
    p.drawEllipse(QRectF(r.left() + 5, r.top() + 20, 7, 7));
    p.drawEllipse(QRectF(r.left() + 20, r.top() + 20, 7, 7));
}

void barrel(QPainter& p, const QRectF& r)
{
    // In a 32 x 32 picture b is (4, 4, 24, 24), so the hoops lie at y 9 and 23 and the staves at x
    // 12, 16 and 20.
    const QRectF b = inset(r, 4);
    p.setPen(QPen(kWood.darker(160), 1));
    p.setBrush(kWood);
    p.drawRoundedRect(b, 10, 5);
    p.setPen(QPen(kGrey.darker(150), 2));
    for (double y : {b.top() + 5, b.bottom() - 5})
        p.drawLine(QPointF(b.left() + 2, y), QPointF(b.right() - 2, y));
    p.setPen(QPen(kWood.darker(140), 1));
    for (double x : {b.left() + 8, b.center().x(), b.right() - 8})
        p.drawLine(QPointF(x, b.top() + 1), QPointF(x, b.bottom() - 1));
}

void gear(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey.darker(120));
    // Each tooth is drawn in coordinates turned about the centre; save and restore stop the
    // rotations adding up, so tooth i sits at i times 45 degrees and eight teeth go round once.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45);
        p.drawRect(QRectF(-2.5, -13, 5, 6));
        p.restore();
    }
    // The teeth reach from radius 7 to 13, so the body of radius 9.5 covers their inner ends, and
    // the paper-coloured disc of radius 4 forms the hole.
    p.drawEllipse(c, 9.5, 9.5);
    p.setBrush(kPaper);
    p.drawEllipse(c, 4, 4);
}

void gridIcon(QPainter& p, const QRectF& r)
{
    // With g 24 pixels square, lines every 6 pixels make four rows, the first filled as a header,
    // and lines at 8 and 16 make three 8-pixel columns.
    const QRectF g = inset(r, 4);
    p.fillRect(g, kPaper);
    p.fillRect(QRectF(g.left(), g.top(), g.width(), 6), kLightBlue);
    p.setPen(QPen(kInk, 1));
    p.drawRect(g);
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(g.left(), g.top() + i * 6), QPointF(g.right(), g.top() + i * 6));
    p.drawLine(QPointF(g.left() + 8, g.top()), QPointF(g.left() + 8, g.bottom()));
    p.drawLine(QPointF(g.left() + 16, g.top()), QPointF(g.left() + 16, g.bottom()));
}

void palette(QPainter& p, const QRectF& r)
{
    const QRectF b = inset(r, 3);
    QPainterPath path;
    path.addEllipse(b);
    QPainterPath hole;
    hole.addEllipse(QRectF(b.left() + 15, b.top() + 16, 6, 6));
    p.setPen(QPen(kWood.darker(150), 1));
    p.setBrush(QColor(225, 200, 160));
    // Subtracting the hole from the path leaves it unpainted, so the white background shows
    // through.
    p.drawPath(path.subtracted(hole));
    // Both arrays and the loop count must stay at five entries; each dot is placed at its offset
    // from the top-left corner of r.
    const QColor dots[] = {kRed, kGold, kGreen, kBlue, kWine};
    const QPointF at[] = {{9, 10}, {16, 7}, {23, 10}, {8, 18}, {13, 24}};
    for (int i = 0; i < 5; ++i) {
        p.setBrush(dots[i]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(r.topLeft() + at[i], 2.8, 2.8);
    }
}

void chart(QPainter& p, const QRectF& r)
{
    const QRectF c = inset(r, 4);
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(c.bottomLeft(), c.bottomRight());
    p.drawLine(c.bottomLeft(), c.topLeft());
    const double h[] = {9, 16, 12, 21};
    const QColor col[] = {kBlue, kWine, kGold, kGreen};
    // Bars are 4.5 wide, one every 6 pixels from 3 inside the axes, each rising from the bottom by
    // its height in h; in a 32 x 32 picture the first spans x 7 to 11.5 and y 19 to 28.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(c.left() + 3 + i * 6, c.bottom() - h[i], 4.5, h[i]), col[i]);
}

void neckLabel(QPainter& p, const QRectF& r)
{
    // The wine colour is also passed as the label colour, and the gold band drawn afterwards lies
    // over the bottle.
    bottle(p, QRectF(r.left() + 4, r.top() + 1, 24, 30), kWine, 0, kWine);
    roundBox(p, QRectF(r.left() + 10, r.top() + 9, 12, 6), kGold, kGold.darker(150), 1);
}

void people(QPainter& p, const QRectF& r)
{
    person(p, QRectF(r.left() + 2, r.top() + 7, 14, 20), kBlue);
    person(p, QRectF(r.left() + 15, r.top() + 4, 15, 22), kWine);
}

void castle(QPainter& p, const QRectF& r)
{
    const QColor stone(190, 170, 140);
    p.setPen(QPen(stone.darker(160), 1));
    p.setBrush(stone);
    p.drawRect(QRectF(r.left() + 3, r.top() + 8, 7, 20));
    p.drawRect(QRectF(r.left() + 22, r.top() + 8, 7, 20));
    p.drawRect(QRectF(r.left() + 9, r.top() + 14, 14, 14));
    p.setBrush(kWine);
    // Each roof is 9 wide and starts one pixel left of its 7-wide tower, so it overhangs by one
    // pixel on each side.
    for (double x : {r.left() + 2.0, r.left() + 21.0})
        p.drawPolygon(QPolygonF({QPointF(x, r.top() + 8), QPointF(x + 9, r.top() + 8), QPointF(x + 4.5, r.top() + 1)}));
    p.setBrush(kWood.darker(130));
    // Qt angles are in sixteenths of a degree, so the chord is the top half of a 6 x 14 ellipse,
    // from y 20 to 27, just above the wall's bottom at 28.
    p.drawChord(QRectF(r.left() + 13, r.top() + 20, 6, 14), 0, 180 * 16);
}

void idCard(QPainter& p, const QRectF& r)
{
    roundBox(p, QRectF(r.left() + 2, r.top() + 6, 28, 20), kPaper, kInk, 3);
    person(p, QRectF(r.left() + 5, r.top() + 10, 9, 12), kBlue);
    p.setPen(QPen(kGrey, 1.5));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(r.left() + 17, r.top() + 12 + i * 4), QPointF(r.left() + 27, r.top() + 12 + i * 4));
}

void corkscrew(QPainter& p, const QRectF& r)
{
    roundBox(p, QRectF(r.left() + 5, r.top() + 3, 22, 6), kWood, kWood.darker(160), 3);
    p.fillRect(QRectF(r.left() + 15, r.top() + 9, 2, 4), kGrey.darker(130));
    p.setPen(QPen(kGrey.darker(140), 2));
    QPainterPath spiral;
    spiral.moveTo(r.left() + 16, r.top() + 13);
    // Each of the four curves drops 4 pixels and bulges out to x 21 before coming back to x 16, so
    // the spiral runs from y 13 to 29.
    for (int i = 0; i < 4; ++i) {
        const double y = r.top() + 13 + i * 4;
        spiral.cubicTo(r.left() + 21, y + 1, r.left() + 21, y + 3, r.left() + 16, y + 4);
    }
    // The brush is cleared so the spiral is only stroked, whatever brush earlier calls left on the
    // painter.
    p.setBrush(Qt::NoBrush);
    p.drawPath(spiral);
}

void barcode(QPainter& p, const QRectF& r)
{
    const int widths[] = {2, 1, 3, 1, 1, 2, 1, 3, 2, 1, 1, 2};
    double x = r.left() + 3;
    // Even entries of widths are drawn bars and odd ones gaps, each followed by 0.6 more; the
    // first bar spans x 3 to 5, the gap moves x to 7.2, and the 3-wide second bar starts there.
    for (int i = 0; i < 12; ++i) {
        if (i % 2 == 0)
            p.fillRect(QRectF(x, r.top() + 6, widths[i], 20), kInk);
        x += widths[i] + 0.6;
    }
}

void cutlery(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kGrey.darker(140), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + 11, r.top() + 14), QPointF(r.left() + 11, r.bottom() - 3));
    // The three tines and the crossbar at y 12 form the fork head above the handle at x 11; the
    // ellipse and the line at x 21 make the second piece.
    for (double x : {8.0, 11.0, 14.0})
        p.drawLine(QPointF(r.left() + x, r.top() + 4), QPointF(r.left() + x, r.top() + 12));
    p.drawLine(QPointF(r.left() + 8, r.top() + 12), QPointF(r.left() + 14, r.top() + 12));
    p.setBrush(kGrey);
    p.drawEllipse(QRectF(r.left() + 18, r.top() + 3, 6, 12));
    p.drawLine(QPointF(r.left() + 21, r.top() + 15), QPointF(r.left() + 21, r.bottom() - 3));
}

void note20(QPainter& p, const QRectF& r)
{
    roundBox(p, inset(r, 3), kGold, kGold.darker(160), 6);
    text(p, inset(r, 3), QStringLiteral("20"), kInk, 14);
}

void door(QPainter& p, const QRectF& r)
{
    roundBox(p, QRectF(r.left() + 7, r.top() + 3, 18, 26), kWood, kWood.darker(160), 1);
    p.setBrush(kGold);
    p.drawEllipse(QPointF(r.left() + 21, r.top() + 17), 1.6, 1.6);
    arrow(p, QRectF(r.left() + 1, r.top() + 12, 12, 10), Direction::Left, kRed);
}

void help(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kBlue.darker(140), 1));
    p.setBrush(kBlue);
    p.drawEllipse(inset(r, 3));
    text(p, inset(r, 3), QStringLiteral("?"), kPaper, 20);
}

void pencil(QPainter& p, const QRectF& r)
{
    // The pencil is drawn around the origin after moving it to the centre and turning it 45
    // degrees; restore undoes the turn and the pen and brush changes.
    p.save();
    p.translate(r.center());
    p.rotate(45);
    p.fillRect(QRectF(-4, -13, 8, 19), kGold);
    p.fillRect(QRectF(-4, -15, 8, 3), kRed);
    p.setBrush(QColor(230, 200, 160));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(-4, 6), QPointF(4, 6), QPointF(0, 13)}));
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(-1.3, 10.5), QPointF(1.3, 10.5), QPointF(0, 13)}));
    p.restore();
}

void eraser(QPainter& p, const QRectF& r)
{
    p.save();
    p.translate(r.center());
    p.rotate(-30);
    roundBox(p, QRectF(-12, -6, 24, 12), QColor(235, 130, 150), kInk, 2);
    p.fillRect(QRectF(-12, -6, 8, 12), kLightBlue);
    p.restore();
}

void undo(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left() + 9, r.top() + 12);
    path.cubicTo(r.left() + 20, r.top() + 4, r.left() + 32, r.top() + 16, r.left() + 22, r.top() + 27);
    p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // The head is drawn after the curve, so it covers the curve's start at (9, 12).
    p.drawPolygon(QPolygonF({QPointF(r.left() + 3, r.top() + 12), QPointF(r.left() + 13, r.top() + 5),
                             QPointF(r.left() + 13, r.top() + 18)}));
}

void floppy(QPainter& p, const QRectF& r)
{
    const QRectF b = inset(r, 4);
    roundBox(p, b, kBlue, kBlue.darker(160), 2);
    // With b at (4, 4, 24, 24) the shutter is 14 wide along the top, and the label fills the lower
    // half from y 17 to 27.
    p.fillRect(QRectF(b.left() + 5, b.top(), b.width() - 10, 8), kGrey.lighter(130));
    p.fillRect(QRectF(b.left() + 4, b.center().y() + 1, b.width() - 8, b.height() / 2 - 2), kPaper);
}

void calendar(QPainter& p, const QRectF& r)
{
    const QRectF b = inset(r, 4);
    roundBox(p, b, kPaper, kInk, 2);
    p.fillRect(QRectF(b.left(), b.top(), b.width(), 7), kRed);
    p.setPen(QPen(kInk, 1));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col)
            p.drawPoint(QPointF(b.left() + 4 + col * 5.5, b.top() + 11 + row * 5));
    }
}

void magnifier(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 3));
    p.setBrush(kLightBlue);
    p.drawEllipse(QRectF(r.left() + 4, r.top() + 4, 16, 16));
    p.setPen(QPen(kWood.darker(130), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + 19, r.top() + 19), QPointF(r.right() - 4, r.bottom() - 4));
}

void newWine(QPainter& p, const QRectF& r)
{
    page(p, QRectF(r.left() + 5, r.top() + 3, 20, 26));
    star(p, QRectF(r.left() + 17, r.top() + 15, 14, 14), kGold, kGold.darker(160));
}

void openRecord(QPainter& p, const QRectF& r)
{
    roundBox(p, QRectF(r.left() + 2, r.top() + 8, 28, 20), kGold.lighter(120), kWood, 2);
    page(p, QRectF(r.left() + 8, r.top() + 3, 16, 18));
    p.setBrush(kGold);
    // The front flap is drawn last so it covers the lower part of the page, which then seems to
    // stand in the folder.
    p.drawPolygon(QPolygonF({QPointF(r.left() + 2, r.top() + 28), QPointF(r.left() + 7, r.top() + 15),
                             QPointF(r.right(), r.top() + 15), QPointF(r.right() - 3, r.top() + 28)}));
}

} // namespace

// Keys are the file names ImageGen looks up from kPictures: a picture with no entry here or in the
// other add functions cannot be made, and an entry that no picture names is never drawn.
void addLargeIcons(Painters& d)
{
    d.insert(QStringLiteral("visa32x32.bmp"), idCard);
    d.insert(QStringLiteral("new32x32.bmp"), newWine);
    d.insert(QStringLiteral("open32x32.bmp"), openRecord);
    d.insert(QStringLiteral("tirebouc32x32.bmp"), corkscrew);
    d.insert(QStringLiteral("barre32x32.bmp"), barcode);
    d.insert(QStringLiteral("couverts32x32.bmp"), cutlery);
    d.insert(QStringLiteral("next32x32.bmp"),
             [](QPainter& p, const QRectF& r) { doubleArrow(p, r, Direction::Right, false); });
    d.insert(QStringLiteral("prev32x32.bmp"),
             [](QPainter& p, const QRectF& r) { doubleArrow(p, r, Direction::Left, false); });
    d.insert(QStringLiteral("first32x32.bmp"),
             [](QPainter& p, const QRectF& r) { doubleArrow(p, r, Direction::Left, true); });
    d.insert(QStringLiteral("last32x32.bmp"),
             [](QPainter& p, const QRectF& r) { doubleArrow(p, r, Direction::Right, true); });
    d.insert(QStringLiteral("jumelles32x32.bmp"), binoculars);
    d.insert(QStringLiteral("barique32x32.bmp"), barrel);
    d.insert(QStringLiteral("params32x32.bmp"), gear);
    d.insert(QStringLiteral("grid32x32.bmp"), gridIcon);
    d.insert(QStringLiteral("theme32x32.bmp"), palette);
    d.insert(QStringLiteral("charts32x32.bmp"), chart);
    d.insert(QStringLiteral("etiqgoulot32x32.bmp"), neckLabel);
    d.insert(QStringLiteral("print32x32.bmp"), printer);
    d.insert(QStringLiteral("humans32x32.bmp"), people);
    d.insert(QStringLiteral("note2032x32.bmp"), note20);
    d.insert(QStringLiteral("close32x32.bmp"), door);
    d.insert(QStringLiteral("aide32x32.bmp"), help);
    d.insert(QStringLiteral("chateau32x32.bmp"), castle);
    d.insert(QStringLiteral("crayon32x32.bmp"), pencil);
    d.insert(QStringLiteral("erase32x32.bmp"), eraser);
    d.insert(QStringLiteral("cancel32x32.bmp"), undo);
    d.insert(QStringLiteral("save32x32.bmp"), floppy);
    d.insert(QStringLiteral("plus32x32.bmp"), [](QPainter& p, const QRectF& r) { plus(p, inset(r, 6), kGreen, 6); });
    d.insert(QStringLiteral("AB32x32.bmp"),
             [](QPainter& p, const QRectF& r) { text(p, r, QStringLiteral("AB"), kBlue, 15); });
    d.insert(QStringLiteral("cal32x32.bmp"), calendar);
    d.insert(QStringLiteral("select32x32.bmp"), [](QPainter& p, const QRectF& r) { tick(p, inset(r, 5), kGreen, 5); });
    // The upper text is laid out in r without its bottom 10 pixels and the lower one in r below
    // its top 12, so one line sits above the other.
    d.insert(QStringLiteral("lettres32x32.bmp"), [](QPainter& p, const QRectF& r) {
        text(p, r.adjusted(0, 0, 0, -10), QStringLiteral("A-Z"), kWine, 12);
        text(p, r.adjusted(0, 12, 0, 0), QStringLiteral("abc"), kBlue, 10, false);
    });
    d.insert(QStringLiteral("search32x32.bmp"), magnifier);
}

} // namespace cave::images
