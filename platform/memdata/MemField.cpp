/*
 * Maps each field type to the value type its column holds and converts incoming values to that
 * type before they are stored. coerceValue is the entry point: it returns null for a null input
 * and picks a converter by field type. For number, date and time fields it first turns text that
 * is empty or only spaces into null. Each converter tries the plain QVariant conversion first and
 * falls back to parsing text; a value that still does not convert throws MemDataError through
 * badValue, with the value and the wanted kind in the message.
 */
#include "MemField.h"

#include "VariantText.h"

#include "ParseNumber.h"

#include "MemData.h"

#include <QDateTime>
#include <QLocale>

namespace cave::memdata {

// Several field types share one value type: String and Memo hold QString, Float and Currency hold
// double, and Blob and Picture hold QByteArray.
QMetaType metaTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return QMetaType::fromType<QString>();
    case FieldType::Integer:
        return QMetaType::fromType<qlonglong>();
    case FieldType::Float:
    case FieldType::Currency:
        return QMetaType::fromType<double>();
    case FieldType::Date:
        return QMetaType::fromType<QDate>();
    case FieldType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case FieldType::Time:
        return QMetaType::fromType<QTime>();
    case FieldType::Boolean:
        return QMetaType::fromType<bool>();
    case FieldType::Blob:
    case FieldType::Picture:
        return QMetaType::fromType<QByteArray>();
    }
    // Reached only when type holds a value that no case names; such a field is treated as text.
    return QMetaType::fromType<QString>();
}

namespace {

// Being [[noreturn]] lets the converters below end on this call without a return statement.
[[noreturn]] void badValue(const QVariant& value, const char* what)
{
    throw MemDataError(
        QStringLiteral("'%1' is not a valid %2 value").arg(value.toString(), QLatin1String(what)).toStdString());
}

bool isBlankText(const QVariant& value)
{
    // Only a QString counts here; a QByteArray of spaces is not blank and goes on to conversion.
    return value.metaType() == QMetaType::fromType<QString>() && value.toString().trimmed().isEmpty();
}

QVariant toInteger(const QVariant& value)
{
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (ok)
        return n;
    // Text such as "12.0" fails toLongLong but parses to 12.0, which equals its truncation, so it
    // is stored as 12; "12.5" truncates to 12, differs, and throws.
    const std::optional<double> d = parseNumber(value.toString());
    if (d && *d == double(qlonglong(*d)))
        return qlonglong(*d);
    badValue(value, "integer");
}

QVariant toFloat(const QVariant& value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (ok)
        return d;
    // Text the QVariant conversion refuses is tried again through parseNumber; what that accepts
    // is decided there.
    if (const std::optional<double> parsed = parseNumber(value.toString()))
        return *parsed;
    badValue(value, "floating point");
}

QVariant toDate(const QVariant& value)
{
    // A QDateTime keeps only its date, so 23:00 on some day gives that day with the time dropped.
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().date();
    QDate d = value.toDate();
    if (!d.isValid())
        d = QLocale().toDate(value.toString(), QLocale::ShortFormat);
    if (!d.isValid())
        badValue(value, "date");
    return d;
}

QVariant toDateTime(const QVariant& value)
{
    // A plain date becomes the start of that day, so a Date value can go into a DateTime field.
    if (value.metaType() == QMetaType::fromType<QDate>())
        return value.toDate().startOfDay();
    const QDateTime dt = value.toDateTime();
    if (!dt.isValid())
        badValue(value, "date and time");
    return dt;
}

QVariant toTime(const QVariant& value)
{
    // From a QDateTime only the time of day is kept.
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().time();
    const QTime t = value.toTime();
    if (!t.isValid())
        badValue(value, "time");
    return t;
}

QVariant toText(const QVariant& value)
{
    return textOf(value);
}

} // namespace

QVariant coerceValue(FieldType type, const QVariant& value)
{
    // Any QVariant that reports null returns an invalid QVariant, whatever the field type.
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return toText(value);
    case FieldType::Integer:
        // Blank text into a number, date or time field becomes null instead of an error, whereas a
        // blank string in a String field stays text.
        return isBlankText(value) ? QVariant() : toInteger(value);
    case FieldType::Float:
    case FieldType::Currency:
        return isBlankText(value) ? QVariant() : toFloat(value);
    case FieldType::Date:
        return isBlankText(value) ? QVariant() : toDate(value);
    case FieldType::DateTime:
        return isBlankText(value) ? QVariant() : toDateTime(value);
    case FieldType::Time:
        return isBlankText(value) ? QVariant() : toTime(value);
    case FieldType::Boolean:
        // Boolean and binary fields never throw: whatever toBool or toByteArray gives is taken.
        return value.toBool();
    case FieldType::Blob:
    case FieldType::Picture:
        return value.toByteArray();
    }
    // Reached only for a type value no case names; the input passes through unchanged.
    return value;
}

} // namespace cave::memdata
