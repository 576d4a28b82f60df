// Scores drawn as rows of 20 x 20 pictures (stars, glasses, hearts...),
// optionally completed with empty pictures up to the scale's maximum.
#pragma once

#include "GridDelegate.h"

#include <QList>
#include <QPixmap>

class QPainter;

namespace cave::ui {

struct ScorePlace {
    int x = 0; // offset from the cell's left edge
    bool full = true;
};

// Where the pictures of a score go: full ones for the score, then empty ones
// up to maximum when fill is on. A score above the maximum shows all its pictures.
QList<ScorePlace> scorePlaces(int score, int maximum, bool fill);

// A cell painter for a score column; the pictures are loaded by the caller
// once per mode. Null or blank values are left to the normal drawing.
CellPainter makeScorePainter(const QPixmap& full, const QPixmap& empty, int maximum, bool fill);
// The row height the score painter draws its pictures in.
int scorePainterHeight(const QPixmap& full, const QPixmap& empty);

} // namespace cave::ui
