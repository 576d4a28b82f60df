// Label picture files of the kinds users have, for the tables of every test
// that reads pictures: photos in each format, pictures with transparent
// parts, files cut short, and files that are no picture at all.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace cave::test {

// Every picture is 60x40: its middle third (x 20-39) opaque kLabelRed,
// its outer thirds transparent or, in the opaque ones, kLabelBlue.
inline const QColor kLabelRed(150, 20, 20);
inline const QColor kLabelBlue(20, 20, 150);

struct LabelPictureCase {
    QString file; // the file's name, its kind in its suffix
    QByteArray bytes;
    bool prints = true;       // decodes whole
    bool transparent = false; // its outer thirds are transparent
};

// whole: JPEG (baseline, progressive, with bytes after its end), PNG with
// alpha, GIF with a transparent colour, BMP with alpha and without;
// left out: each of JPEG, PNG, GIF and BMP cut short, an empty file and a
// text named .jpg.
std::vector<LabelPictureCase> labelPictureCases();

// Writes the case's file into `folder`; answers its path (empty on failure).
QString writeLabelPicture(const QString& folder, const LabelPictureCase& picture);

// Whether two colours are alike within what JPEG and scaling change.
bool looksLike(const QColor& seen, const QColor& expected, int tolerance = 40);

// What is wrong with `fitted`, a box into which the case's picture was
// fitted whole and centred on a background: "" when its middle is red, no
// part of it is black, and its outer thirds show blue or, where
// transparent, the background of the box's corner.
QString fittedPictureFault(const QImage& fitted, const LabelPictureCase& picture);

// Whether `image` looks like a label picture fitted into a box (its middle is red).
bool isFittedLabel(const QImage& image);

} // namespace cave::test
