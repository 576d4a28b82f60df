// Label thumbnails for the grid: a picture fitted into a box on white,
// keeping its proportions, prepared once per load and stored.
#pragma once

#include <QImage>
#include <QString>

namespace cave::ui {

// A picture larger than width x height (in either direction) is scaled into
// a white box of that size, keeping its proportions and centred across the
// short side; a picture that fits keeps its own size. The result is 24-bit;
// transparent parts are white.
QImage LetterBox(const QImage& picture, int width, int height);

struct LabelThumbnail {
    enum class Kind {
        Empty,     // the file is missing or unreadable: the cell is emptied
        Unchanged, // a file of another kind: the cell keeps what it has
        Picture,
    };
    Kind kind = Kind::Empty;
    QImage image;
};

// Loads a label picture file (".JPG", ".JPEG" or ".BMP", any case) as a
// thumbnail of at most width x height.
LabelThumbnail loadLabelThumbnail(const QString& path, int width, int height);

} // namespace cave::ui
