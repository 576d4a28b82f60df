// The picture sets of the score column: full and empty 20 by 20 pictures per
// notation mode, white being transparent.
#pragma once

#include <QPixmap>
#include <QString>

namespace cave::shell {

// -1 none, 0 stars, 1 red glasses, 2 hearts, 3 glasses, 4 grapes.
inline constexpr int kNotationNone = -1;
inline constexpr int kNotationModeCount = 5;

// File names of a mode; empty for other modes.
QString fullNotationPicture(int mode);
QString emptyNotationPicture(int mode);

struct NotationSet {
    QPixmap full; // null when the file is missing: nothing is drawn there
    QPixmap empty;
};

// Loads the two pictures of a mode from `imagesFolder` (ends with '/').
NotationSet loadNotationPictures(int mode, const QString& imagesFolder);

} // namespace cave::shell
