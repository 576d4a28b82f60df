// Pieces of the charts of bottles: an axis of counts whose ticks fall on
// whole numbers only, and colours that tell every slice or bar apart.
#pragma once

#include <QColor>
#include <QList>

class QValueAxis;

namespace cave::forms {

// From 0 to a round top at or above `largest` (at least 1), a tick every
// 1, 2 or 5 times a power of ten, labels without decimals.
QValueAxis* countAxis(double largest);
// `count` colours of well-spread hues, none repeated.
QList<QColor> distinctColours(int count);

} // namespace cave::forms
