// Small buttons (16 and 24 pixels), score pictures and tab icons (20),
// drink indicators (21).
#include "Painters.h"
#include "Shapes.h"

namespace cave::images {

namespace {

// Shrinks r by m on every side: a 20x20 rectangle with m = 1 becomes 18x18 at (1, 1).
QRectF inset(const QRectF& r, double m)
{
    return r.adjusted(m, m, -m, -m);
}

// The bottle is grey, three pixels narrower on each side and one pixel shorter at each end, and
// its label takes the indicator's colour.
void indicator(QPainter& p, const QRectF& r, const QColor& colour, int filled)
{
    // A bottle with one to three bands of the indicator's colour.
    bottle(p, r.adjusted(3, 1, -3, -1), kGrey.lighter(115), 0, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Draws filled dots of radius 2.2 in the bottom-right corner, stacking upward 5 pixels apart:
    // with filled = 3, the centres sit 3, 8 and 13 pixels above r.bottom().
    for (int i = 0; i < filled; ++i)
        p.drawEllipse(QPointF(r.right() - 3, r.bottom() - 3 - i * 5), 2.2, 2.2);
}

// Each entry maps a file name from the picture list to a lambda that paints into that picture's
// rectangle. Empty variants pass an invalid QColor so that star and heart draw only an outline and
// glass draws no wine.
void insertScores(Painters& d)
{
    d.insert(QStringLiteral("etoile20x20_jaune.bmp"),
             [](QPainter& p, const QRectF& r) { star(p, inset(r, 1), kGold, kGold.darker(170)); });
    d.insert(QStringLiteral("etoile20x20_vide.bmp"),
             [](QPainter& p, const QRectF& r) { star(p, inset(r, 1), QColor(), kGrey.darker(120)); });
    d.insert(QStringLiteral("etoile_in.bmp"),
             [](QPainter& p, const QRectF& r) { star(p, inset(r, 1), kGold, kGold.darker(170)); });
    // Unlike etoile20x20_vide, this empty star is filled with paper colour rather than left
    // unfilled.
    d.insert(QStringLiteral("etoile_out.bmp"),
             [](QPainter& p, const QRectF& r) { star(p, inset(r, 1), kPaper, kGrey); });
    d.insert(QStringLiteral("verrerougeh20.bmp"), [](QPainter& p, const QRectF& r) { glass(p, inset(r, 1), kWine); });
    d.insert(QStringLiteral("verrevideh20.bmp"), [](QPainter& p, const QRectF& r) { glass(p, inset(r, 1), QColor()); });
    d.insert(QStringLiteral("Heart-Red.bmp"),
             [](QPainter& p, const QRectF& r) { heart(p, inset(r, 2), kRed, kRed.darker(150)); });
    d.insert(QStringLiteral("Heart-Border-Dark.bmp"),
             [](QPainter& p, const QRectF& r) { heart(p, inset(r, 2), QColor(), kInk); });
    d.insert(QStringLiteral("note_verre_on.bmp"), [](QPainter& p, const QRectF& r) { glass(p, inset(r, 1), kGold); });
    d.insert(QStringLiteral("note_verre_off.bmp"),
             [](QPainter& p, const QRectF& r) { glass(p, inset(r, 1), kGrey.lighter(130)); });
    d.insert(QStringLiteral("grappebleu20x20.bmp"),
             [](QPainter& p, const QRectF& r) { grapes(p, inset(r, 1), kBlue.darker(110)); });
    d.insert(QStringLiteral("grappeclair20x20.bmp"),
             [](QPainter& p, const QRectF& r) { grapes(p, inset(r, 1), kLightBlue.lighter(110)); });
    d.insert(QStringLiteral("grappegris20x20.bmp"),
             [](QPainter& p, const QRectF& r) { grapes(p, inset(r, 1), kGrey); });
    // The wide inset of 4 keeps the 3-pixel strokes clear of the 20-pixel edges.
    d.insert(QStringLiteral("add20x20.bmp"), [](QPainter& p, const QRectF& r) { plus(p, inset(r, 4), kGreen, 3); });
    d.insert(QStringLiteral("moins20x20.bmp"), [](QPainter& p, const QRectF& r) { minus(p, inset(r, 4), kRed, 3); });
}

// The 16-pixel buttons scale through inset. The 24-pixel pictures use fixed offsets from r's
// top-left corner, which assume a 24x24 rectangle.
void insertButtons(Painters& d)
{
    d.insert(QStringLiteral("croix16x16.bmp"), [](QPainter& p, const QRectF& r) { cross(p, inset(r, 4), kRed, 2.2); });
    d.insert(QStringLiteral("add16x16.bmp"), [](QPainter& p, const QRectF& r) { plus(p, inset(r, 3), kGreen, 2.5); });
    d.insert(QStringLiteral("add2.bmp"), [](QPainter& p, const QRectF& r) { plus(p, inset(r, 3), kGreen, 2.5); });
    d.insert(QStringLiteral("delete2.bmp"), [](QPainter& p, const QRectF& r) { minus(p, inset(r, 3), kRed, 2.5); });
    // A 14x19 page with a star overlapping its lower-right corner.
    d.insert(QStringLiteral("new.bmp"), [](QPainter& p, const QRectF& r) {
        page(p, QRectF(r.left() + 4, r.top() + 2, 14, 19));
        star(p, QRectF(r.left() + 12, r.top() + 11, 11, 11), kGold, kGold.darker(160));
    });
    // A pencil turned 45 degrees: a 6x15 gold body from y = -10 to 5, then a dark tip from y = 5
    // to 10.
    d.insert(QStringLiteral("edit24_h.bmp"), [](QPainter& p, const QRectF& r) {
        p.save();
        p.translate(r.center());
        p.rotate(45);
        p.fillRect(QRectF(-3, -10, 6, 15), kGold);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPolygon(QPolygonF({QPointF(-3, 5), QPointF(3, 5), QPointF(0, 10)}));
        p.restore();
    });
    d.insert(QStringLiteral("cross24.bmp"), [](QPainter& p, const QRectF& r) { cross(p, inset(r, 6), kRed, 3); });
    d.insert(QStringLiteral("save24.bmp"), [](QPainter& p, const QRectF& r) {
        roundBox(p, inset(r, 3), kBlue, kBlue.darker(160), 2);
        p.fillRect(QRectF(r.left() + 7, r.top() + 3, 10, 6), kGrey.lighter(130));
        p.fillRect(QRectF(r.left() + 6, r.top() + 13, 12, 7), kPaper);
    });
    d.insert(QStringLiteral("Undo-2.bmp"),
             [](QPainter& p, const QRectF& r) { arrow(p, inset(r, 4), Direction::Left, kRed); });
    // A wooden panel with a red left-pointing arrow over its left edge.
    d.insert(QStringLiteral("close.bmp"), [](QPainter& p, const QRectF& r) {
        roundBox(p, QRectF(r.left() + 6, r.top() + 2, 13, 20), kWood, kWood.darker(160), 1);
        arrow(p, QRectF(r.left() + 1, r.top() + 9, 9, 7), Direction::Left, kRed);
    });
    d.insert(QStringLiteral("15.bmp"), [](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(inset(r, 2));
        // An inset of 8 on a 24-pixel picture gives an 8x8 paper-coloured cross on the red disc.
        cross(p, inset(r, 8), kPaper, 2.5);
    });
    d.insert(QStringLiteral("arrow_down_blue.bmp"),
             [](QPainter& p, const QRectF& r) { arrow(p, inset(r, 3), Direction::Down, kBlue); });
    d.insert(QStringLiteral("arrow_up_blue.bmp"),
             [](QPainter& p, const QRectF& r) { arrow(p, inset(r, 3), Direction::Up, kBlue); });
    // Uses the same painter as arrow_down_blue; both names are listed at 24x24.
    d.insert(QStringLiteral("arrow_down_blue24.bmp"),
             [](QPainter& p, const QRectF& r) { arrow(p, inset(r, 3), Direction::Down, kBlue); });
}

} // namespace

// Registers painters for every 16-, 20-, 21- and 24-pixel name in the picture list.
void addSmallPictures(Painters& d)
{
    insertScores(d);
    insertButtons(d);
    // The dot count grows from 1 to 3 through keep, start drinking and drink.
    d.insert(QStringLiteral("indic_garder21.bmp"), [](QPainter& p, const QRectF& r) { indicator(p, r, kBlue, 1); });
    d.insert(QStringLiteral("indic_commencer21.bmp"), [](QPainter& p, const QRectF& r) { indicator(p, r, kGold, 2); });
    d.insert(QStringLiteral("indic_boire21.bmp"), [](QPainter& p, const QRectF& r) { indicator(p, r, kGreen, 3); });
}

} // namespace cave::images
