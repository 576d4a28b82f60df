// Description of one grid column: which field it shows, how it looks, how it
// is edited. Grids are configured from lists of these.
#pragma once

#include "NumberFit.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <optional>

namespace cave::ui {

// Stored in grid layouts: keep the numbers.
enum class ColumnKind {
    Text = 0,
    Number = 1,
    Currency = 2,
    Date = 3,
    DateTime = 4,
    CheckBox = 5,   // stored checked/unchecked values, drawn as a box
    ImageCombo = 6, // value -> picture and description
    Picture = 7,    // a picture value (QPixmap or QImage)
    Colour = 8,     // an integer colour 0x00BBGGRR, drawn as a swatch
    Memo = 9,
};

enum class EditorKind {
    None = 0, // not editable in place
    Text = 1,
    Number = 2,
    Date = 3,
    CheckBox = 4,
    Combo = 5, // pick one of the column's items
    ImageCombo = 6,
    Colour = 7,
    Memo = 8,
};

// One entry of a combo or image combo column.
struct ComboItem {
    QVariant value;
    QString description;
    QPixmap picture;
};

struct GridColumn {
    QString name;      // identity of the column; defaults to the field name
    QString fieldName; // empty: an unbound column (values set by the grid's owner)
    QString caption;
    bool visible = true;
    bool customizable = true; // offered in the column chooser
    int width = 80;
    int minWidth = 20;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString format; // "# ###", "0.0", "# ##0.00", "0.00 L"; empty: plain
    ColumnKind kind = ColumnKind::Text;
    EditorKind editor = EditorKind::None;
    bool readOnly = false;
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    QList<ComboItem> items;       // combo and image combo columns
    bool showDescription = false; // image combo: text beside the picture
    bool bold = false;
    // Number editors: what the column holds; unset, its field's type says.
    std::optional<NumberColumn> numbers;

    QString id() const { return name.isEmpty() ? fieldName : name; }
    bool isBound() const { return !fieldName.isEmpty(); }
    const ComboItem* item(const QVariant& value) const;
};

// Shorthand for the common case.
GridColumn makeColumn(const QString& field, const QString& caption, int width = 80, ColumnKind kind = ColumnKind::Text);

} // namespace cave::ui
