// Button and cell pictures loaded from bitmap files, with the transparent
// colour bitmaps carry: their bottom-left pixel, or white for the score
// pictures.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace cave::ui {

enum class Transparency {
    None,
    BottomLeft, // the colour of the bottom-left pixel
    White,
};

// A null pixmap when the file is missing or unreadable.
QPixmap loadPicture(const QString& path, Transparency transparency = Transparency::BottomLeft);
QIcon loadGlyph(const QString& path);

} // namespace cave::ui
