#include "ChartKit.h"

#include <QValueAxis>

#include <cmath>

namespace cave::forms {

namespace {
// The smallest of 1, 2, 5, 10, 20, 50... giving at most `ticks` intervals up to `top`.
double wholeStep(double top, int ticks)
{
    for (double power = 1;; power *= 10)
        for (const double m : {1.0, 2.0, 5.0})
            if (top / (m * power) <= ticks)
                return m * power;
}
} // namespace

QValueAxis* countAxis(double largest)
{
    const double top = std::max(1.0, std::ceil(largest));
    const double step = wholeStep(top, 8);
    auto* axis = new QValueAxis;
    axis->setRange(0, std::ceil(top / step) * step);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setMinorTickCount(0);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

QList<QColor> distinctColours(int count)
{
    // Hues a golden angle apart; every third colour a shade darker.
    QList<QColor> colours;
    for (int i = 0; i < count; ++i) {
        const int hue = int(std::fmod(20.0 + i * 137.508, 360.0));
        colours << QColor::fromHsv(hue, i % 3 == 1 ? 120 : 170, i % 3 == 2 ? 170 : 225);
    }
    return colours;
}

} // namespace cave::forms
