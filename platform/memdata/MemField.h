// Description of one column of an in-memory table.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace cave::memdata {

// Stored in grid layouts and templates: keep the numbers.
enum class FieldType {
    String = 0,
    Integer = 1,
    Float = 2,
    Currency = 3,
    Date = 4,
    DateTime = 5,
    Time = 6,
    Boolean = 7,
    Blob = 8,
    Memo = 9,
    Picture = 10,
};

struct MemField {
    MemField() = default;
    MemField(QString fieldName, FieldType fieldType, int fieldSize = 0)
        : name(std::move(fieldName)), type(fieldType), size(fieldSize)
    {
    }

    QString name;
    FieldType type = FieldType::String;
    int size = 0;         // characters of a string field, 0 for the others
    QString displayLabel; // empty: the name is shown
    int displayWidth = 0; // characters; 0 = not set
    bool visible = true;

    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
    bool isText() const { return type == FieldType::String || type == FieldType::Memo; }
    bool isNumeric() const
    {
        return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Currency;
    }
};

// Default size of a string field created without one.
inline constexpr int kDefaultStringSize = 20;

// The value type a field of this type holds.
QMetaType metaTypeOf(FieldType type);

// Converts a value to what a field of this type holds; null stays null.
QVariant coerceValue(FieldType type, const QVariant& value);

} // namespace cave::memdata
