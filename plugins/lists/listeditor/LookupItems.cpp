/*
 * Turns a lookup table's rows into drop-down items sorted by their text, and lists the images
 * folder's pictures for picture columns through ui::pictureItems.
 */
#include "LookupItems.h"

#include "DM_Objet.h"
#include "Globals.h"
#include "MemData.h"
#include "NameCollation.h"
#include "PictureItems.h"

namespace cave::lists {

QList<ui::ComboItem> lookupItems(const QString& table, const QString& keyField, const QString& textField,
                                 const QString& order)
{
    memdata::MemData rows;
    DM_Objet->LoadTable(table, rows, false, order);
    QList<ui::ComboItem> items;
    for (rows.first(); !rows.eof(); rows.next())
        items << ui::ComboItem{rows.value(keyField), rows.asString(textField), QPixmap()};
    // The engine hands the rows back in `order`, and they are then sorted again by their text with
    // sortByName.
    sortByName(items, [](const ui::ComboItem& item) { return item.description; });
    return items;
}

QList<ui::ComboItem> smallPictureItems()
{
    return ui::pictureItems(globals().imagesFolder, {QSize(20, 20), true});
}

QList<ui::ComboItem> bottlePictureItems()
{
    return ui::pictureItems(globals().imagesFolder + QStringLiteral("bottles/"));
}

} // namespace cave::lists
