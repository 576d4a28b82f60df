// Drawing primitives of the picture generator. Every shape fits the
// rectangle it is given; pictures stand on a white background, which is
// also the colour the program treats as transparent, so no shape uses pure
// white (paper is kPaper).
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace cave::images {

inline const QColor kPaper(250, 250, 246);
inline const QColor kInk(45, 45, 55);
inline const QColor kWine(128, 20, 45);
inline const QColor kBlue(40, 90, 170);
inline const QColor kLightBlue(150, 185, 230);
inline const QColor kGold(232, 180, 30);
inline const QColor kGreen(40, 130, 60);
inline const QColor kRed(200, 35, 35);
inline const QColor kGrey(150, 150, 155);
inline const QColor kWood(150, 95, 50);

enum class Direction { Left, Right, Up, Down };

void star(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline);
void heart(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline);
// A stemmed glass; wine fills its bowl when valid.
void glass(QPainter& p, const QRectF& r, const QColor& wine);
void grapes(QPainter& p, const QRectF& r, const QColor& fill);
// A bottle standing up in r, rotated by angle degrees about r's centre.
void bottle(QPainter& p, const QRectF& r, const QColor& body, double angle = 0, const QColor& label = kPaper);
void arrow(QPainter& p, const QRectF& r, Direction d, const QColor& fill);
void bar(QPainter& p, const QRectF& r, const QColor& fill);
void page(QPainter& p, const QRectF& r);
void cross(QPainter& p, const QRectF& r, const QColor& colour, double width);
void plus(QPainter& p, const QRectF& r, const QColor& colour, double width);
void minus(QPainter& p, const QRectF& r, const QColor& colour, double width);
void text(QPainter& p, const QRectF& r, const QString& s, const QColor& colour, double pixelSize, bool bold = true);
void roundBox(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline, double radius = 2);
void person(QPainter& p, const QRectF& r, const QColor& colour);
void tick(QPainter& p, const QRectF& r, const QColor& colour, double width);

} // namespace cave::images
