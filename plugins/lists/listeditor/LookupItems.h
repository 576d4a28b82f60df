// Drop-down items of a list editor's columns: the rows of a lookup table
// (its key as value, a name as text) and the pictures of the images folder.
#pragma once

#include "GridColumn.h"

#include <QList>
#include <QString>

namespace cave::lists {

// Rows of `table` through this module's data module, by name in the
// language's alphabetical order (rows of one name in `order`).
QList<ui::ComboItem> lookupItems(const QString& table, const QString& keyField, const QString& textField,
                                 const QString& order);

// Pictures of the images folder at most 20 x 20 pixels, after an empty item.
QList<ui::ComboItem> smallPictureItems();
// Pictures of the images folder's "bottles/".
QList<ui::ComboItem> bottlePictureItems();

} // namespace cave::lists
