/*
 * Finds a column's combo item by value, and builds columns whose alignment follows their kind:
 * number and currency columns are right-aligned, and check box, image combo and picture columns
 * are centred.
 */
#include "GridColumn.h"

#include "ValueCompare.h"

namespace cave::ui {

// Scans the items in order and returns the first one valuesEqual matches; returns nullptr on an
// empty list or when nothing matches.
const ComboItem* GridColumn::item(const QVariant& value) const
{
    for (const ComboItem& it : items) {
        if (valuesEqual(it.value, value))
            return &it;
    }
    return nullptr;
}

GridColumn makeColumn(const QString& field, const QString& caption, int width, ColumnKind kind)
{
    GridColumn c;
    c.fieldName = field;
    c.caption = caption;
    c.width = width;
    c.kind = kind;
    if (kind == ColumnKind::Number || kind == ColumnKind::Currency)
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    if (kind == ColumnKind::CheckBox || kind == ColumnKind::ImageCombo || kind == ColumnKind::Picture)
        c.alignment = Qt::AlignCenter;
    return c;
}

} // namespace cave::ui
