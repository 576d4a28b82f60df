// Bottles of the types of drink (30 x 15, lying), the report's bottle
// pictures, the language flags and two illustrations.
#include "Painters.h"
#include "Shapes.h"

namespace cave::images {

namespace {

// For a 30 x 15 picture r.center() is (15, 7.5), so the square is (0, -7.5, 30, 30), inset by 1 to
// (1, -6.5, 28, 28); whatever falls above or below the picture lies outside the image.
void lyingBottle(QPainter& p, const QRectF& r, const QColor& body, const QColor& label)
{
    // Drawn standing in a square of the picture's width, turned to lie along it.
    const double side = r.width();
    bottle(p, QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side).adjusted(1, 1, -1, -1), body, 90,
           label);
}

// The third band takes what is left of the width, so the three bands cover r exactly even when the
// width is not divisible by three.
void tricolour(QPainter& p, const QRectF& r, const QColor& a, const QColor& b, const QColor& c)
{
    const double w = r.width() / 3;
    p.fillRect(QRectF(r.left(), r.top(), w, r.height()), a);
    p.fillRect(QRectF(r.left() + w, r.top(), w, r.height()), b);
    p.fillRect(QRectF(r.left() + 2 * w, r.top(), r.width() - 2 * w, r.height()), c);
}

// Each paper-coloured stroke is drawn before the narrower coloured stroke over it, leaving a paper
// border on both sides; the other order would hide the coloured lines.
void crossFlag(QPainter& p, const QRectF& r)
{
    p.fillRect(r, QColor(1, 33, 105));
    p.setPen(QPen(kPaper, 3));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    p.setPen(QPen(QColor(200, 16, 46), 1));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    p.fillRect(QRectF(r.center().x() - 2.5, r.top(), 5, r.height()), kPaper);
    p.fillRect(QRectF(r.left(), r.center().y() - 2, r.width(), 4), kPaper);
    p.fillRect(QRectF(r.center().x() - 1.5, r.top(), 3, r.height()), QColor(200, 16, 46));
    p.fillRect(QRectF(r.left(), r.center().y() - 1, r.width(), 2), QColor(200, 16, 46));
}

// Draws a 4 by 6 grid of 19-pixel slots at a 23-pixel column and 24-pixel row pitch; a slot gets a
// wine circle unless row + col is a multiple of 3, so row 0 leaves columns 0 and 3 empty and 16 of
// the 24 slots are filled.
void printerSetup(QPainter& p, const QRectF& r)
{
    p.fillRect(r, kPaper);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            const QRectF slot(r.left() + 12 + col * 23, r.top() + 14 + row * 24, 19, 19);
            p.setPen(QPen(kWood.darker(140), 1));
            p.setBrush(kWood.lighter(150));
            p.drawRect(slot);
            if ((row + col) % 3 != 0) {
                p.setBrush(kWine);
                p.drawEllipse(slot.adjusted(3, 3, -3, -3));
            }
        }
    }
}

} // namespace

// Registers each illustration under the file name that ImageGen looks up from kPictures.
void addIllustrations(Painters& d)
{
    const struct {
        const char* name;
        QColor wine;
        QColor label;
    } bottles[] = {
        {"bottles/bottle_red.bmp", kWine, kPaper},
        {"bottles/bottle_white.bmp", QColor(225, 215, 120), kPaper},
        {"bottles/bottle_sweet.bmp", QColor(215, 150, 40), kPaper},
        {"bottles/bottle_rose.bmp", QColor(240, 140, 160), kPaper},
        {"bottles/bottle_sparkling.bmp", QColor(60, 110, 70), kPaper},
        {"bottles/bottle_champagne.bmp", QColor(40, 80, 50), kGold},
        {"bottles/bottle_fortified.bmp", QColor(120, 30, 40), kGold},
        {"bottles/bottle_clavelin.bmp", QColor(200, 160, 40), kInk},
        {"bottles/bottle_spirits.bmp", QColor(150, 90, 40), kInk},
        {"bottles/bottle_other.bmp", QColor(120, 120, 120), kPaper},
    };
    for (const auto& b : bottles) {
        // The colours are copied into locals captured by value because the lambdas are stored in d
        // and run after the local array bottles is gone.
        const QColor wine = b.wine, label = b.label;
        d.insert(QLatin1String(b.name),
                 [wine, label](QPainter& p, const QRectF& r) { lyingBottle(p, r, wine, label); });
    }
    // The three blue bottles share one drawing and differ only in the angle passed to bottle: 90,
    // 45 and 0.
    d.insert(QStringLiteral("BtleBleueHoriz.bmp"),
             [](QPainter& p, const QRectF& r) { bottle(p, r.adjusted(2, 2, -2, -2), kBlue, 90); });
    d.insert(QStringLiteral("BtleBleueInclinee.bmp"),
             [](QPainter& p, const QRectF& r) { bottle(p, r.adjusted(2, 2, -2, -2), kBlue, 45); });
    d.insert(QStringLiteral("BtleBleueDroite.bmp"),
             [](QPainter& p, const QRectF& r) { bottle(p, r.adjusted(2, 2, -2, -2), kBlue, 0); });
    d.insert(QStringLiteral("flag_fr.png"),
             [](QPainter& p, const QRectF& r) { tricolour(p, r, QColor(0, 85, 164), kPaper, QColor(239, 65, 53)); });
    d.insert(QStringLiteral("flag_en.png"), crossFlag);
    d.insert(QStringLiteral("printersetup1.jpg"), printerSetup);
    d.insert(QStringLiteral("flechebleu.jpg"), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, kPaper);
        arrow(p, r.adjusted(6, 6, -6, -6), Direction::Right, kBlue);
    });
}

} // namespace cave::images
