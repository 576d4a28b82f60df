/*
 * Draws numeric scores as rows of pictures in grid cells. scorePlaces computes each picture's
 * offset, 20 pixels apart from a 2-pixel inset, and the painter from makeScorePainter draws the
 * full or empty picture at each place.
 */
#include "ScorePictures.h"

#include <algorithm>

#include <QPainter>
#include <QStyleOptionViewItem>

#include <cmath>

namespace cave::ui {

namespace {

constexpr int kStep = 20;
constexpr int kLeft = 2;
constexpr int kTop = 1;

} // namespace

QList<ScorePlace> scorePlaces(int score, int maximum, bool fill)
{
    QList<ScorePlace> places;
    for (int i = 0; i < score; ++i)
        places.append({kLeft + kStep * i, true});
    if (fill) {
        // Starting at max(score, 0) shows only empty pictures for a negative score and none for a
        // score at or above maximum. Score 3 with maximum 5 gives full pictures at 2, 22 and 42
        // and empty ones at 62 and 82.
        for (int i = std::max(score, 0); i < maximum; ++i)
            places.append({kLeft + kStep * i, false});
    }
    return places;
}

CellPainter makeScorePainter(const QPixmap& full, const QPixmap& empty, int maximum, bool fill)
{
    return [=](QPainter& painter, const QStyleOptionViewItem& option, const GridRow&, const QVariant& value) {
        if (value.isNull() || value.toString().trimmed().isEmpty())
            return false;
        // Rounds to the nearest whole picture, halves away from zero, so 3.5 draws 4.
        const int score = int(std::lround(value.toDouble()));
        // Clipping keeps a long row of pictures inside its own cell.
        painter.setClipRect(option.rect);
        for (const ScorePlace& place : scorePlaces(score, maximum, fill)) {
            const QPixmap& picture = place.full ? full : empty;
            if (!picture.isNull())
                painter.drawPixmap(option.rect.left() + place.x, option.rect.top() + kTop, picture);
        }
        return true;
    };
}

int scorePainterHeight(const QPixmap& full, const QPixmap& empty)
{
    return std::max(full.height(), empty.height()) + 2 * kTop;
}

} // namespace cave::ui
