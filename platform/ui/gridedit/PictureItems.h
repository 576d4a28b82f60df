// Drop-down items made of the bitmap pictures of a folder: the file name as
// value and text, the picture beside it.
#pragma once

#include "GridColumn.h"

#include <QList>
#include <QSize>
#include <QString>

namespace cave::ui {

struct PictureItemOptions {
    QSize maxSize;             // larger pictures are left out; invalid: any size
    bool leadingEmpty = false; // an empty first item (no picture)
};

// Every "*.bmp" file of `folder` (any case), in name order; a missing folder
// gives no items (or only the empty one).
QList<ComboItem> pictureItems(const QString& folder, const PictureItemOptions& options = {});

} // namespace cave::ui
