// Values as the stock forms bind them into statements and read them back.
#pragma once

#include "SqlLiteral.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace cave::stock {

// Empty text is stored as NULL.
inline QVariant nullableText(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// An absent number is bound as NULL: an empty variant of a number type
// would be bound as 0.
inline QVariant nullableNumber(const QVariant& number)
{
    return number.isNull() ? QVariant() : number;
}

inline QVariant nullableDate(const std::optional<QDate>& date)
{
    return date ? QVariant(*date) : QVariant(QMetaType::fromType<QDate>());
}

inline std::optional<QDate> dateOf(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QDate>(value.toDate());
}

// Text of a column (UTF-8 bytes or text); NULL gives empty text.
inline QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : sql::textValue(value);
}

} // namespace cave::stock
