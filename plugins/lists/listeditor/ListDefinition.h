// What one list editor edits: its table, key, counter and default column,
// its grid columns, its required values and the columns its INSERT and
// UPDATE write. The six list editors are instances of this description.
#pragma once

#include "GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace cave::lists {

// How a column's value is written.
enum class ValueType {
    Text,    // null written as '' (or NULL with emptyAsNull)
    Integer, // null or blank written as NULL
    Decimal, // "," or "." typed; null written as NULL
};

struct ListColumn {
    QString field;
    QString captionKey; // section "CommonMessages"
    ValueType type = ValueType::Text;
    ui::EditorKind editor = ui::EditorKind::Text;
    ui::ColumnKind kind = ui::ColumnKind::Text;
    int width = 150;
    bool visible = true;
    bool emptyAsNull = false;            // an empty text is written as NULL
    QString format;                      // number picture, e.g. "0.00 L"
    std::optional<NumberColumn> numbers; // a number cell: what its column holds
    QString checkedValue;                // check boxes
    QString uncheckedValue;
    // The drop-down items, built when the form is created.
    std::function<QList<ui::ComboItem>()> items;
};

enum class Check {
    NotBlank, // not null and not blank after trimming
    NotNull,
    NotForbidden, // null, or not equal to `forbidden`
};

struct RequiredValue {
    QString field;
    Check check = Check::NotBlank;
    QString messageKey; // section "CommonMessages"
    unsigned icon = 0;  // message box style
    QVariant forbidden;
};

struct ListDefinition {
    QString formName; // language section and stored position
    QString table;
    QString key;
    QString counter;
    QString defaultColumn;
    QString nameColumn;        // always written by the INSERT
    QList<ListColumn> columns; // grid columns after the key column
    QList<RequiredValue> required;
    QStringList insertColumns; // written by the INSERT when not null, after the name
    QStringList updateColumns; // the UPDATE's SET list, in order

    const ListColumn* column(const QString& field) const;
};

// A list with its names; columns, checks and statement columns added after.
ListDefinition defineList(const char* formName, const char* table, const char* key, const char* counter,
                          const char* defaultColumn, const char* nameColumn);
ListColumn listColumn(const QString& field, const QString& captionKey, ValueType type = ValueType::Text,
                      ui::EditorKind editor = ui::EditorKind::Text, ui::ColumnKind kind = ui::ColumnKind::Text,
                      int width = 150);
ListColumn textColumn(const char* field, const char* captionKey, int width = 150);
ListColumn numberColumn(const char* field, const char* captionKey, ValueType type, int width = 80);
RequiredValue requiredValue(const QString& field, Check check, const QString& messageKey, unsigned icon,
                            const QVariant& forbidden = QVariant());

} // namespace cave::lists
