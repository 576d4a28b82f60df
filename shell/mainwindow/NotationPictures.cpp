/*
 * Maps each notation mode to its full and empty picture files and loads them. The names come from
 * two tables indexed by mode. Any mode outside 0 to 4 gives empty names, and an empty name or a
 * missing file gives a null pixmap. For example, mode 7 yields two null pictures.
 */
#include "NotationPictures.h"

#include "PictureLoader.h"

#include <QFileInfo>

namespace cave::shell {

namespace {

const char* const kFull[kNotationModeCount] = {"etoile20x20_jaune.bmp", "verrerougeh20.bmp", "Heart-Red.bmp",
                                               "note_verre_on.bmp", "grappebleu20x20.bmp"};
const char* const kEmpty[kNotationModeCount] = {"etoile20x20_vide.bmp", "verrevideh20.bmp", "Heart-Border-Dark.bmp",
                                                "note_verre_off.bmp", "grappeclair20x20.bmp"};

bool validMode(int mode)
{
    return mode >= 0 && mode < kNotationModeCount;
}

QPixmap picture(const QString& folder, const QString& file)
{
    // The folder is joined to the name without a separator, so it must end with '/'.
    if (file.isEmpty() || !QFileInfo(folder + file).isFile())
        return {};
    return ui::loadPicture(folder + file, ui::Transparency::White);
}

} // namespace

QString fullNotationPicture(int mode)
{
    return validMode(mode) ? QString::fromLatin1(kFull[mode]) : QString();
}

QString emptyNotationPicture(int mode)
{
    return validMode(mode) ? QString::fromLatin1(kEmpty[mode]) : QString();
}

NotationSet loadNotationPictures(int mode, const QString& imagesFolder)
{
    return {picture(imagesFolder, fullNotationPicture(mode)), picture(imagesFolder, emptyNotationPicture(mode))};
}

} // namespace cave::shell
