/*
 * Builds the text of SQL literals from Qt values. The two-argument literal() checks for null
 * first, then dispatches on the kind to quoted, the integer form, decimalText or the date and time
 * formatters. The one-argument form takes the kind from kindOf, which reads the variant's meta
 * type. Dates and date-times share FormatSqlDate, so both use the same month-first order.
 */
#include "SqlLiteral.h"

#include "VariantText.h"

#include "DataError.h"
#include "ParseNumber.h"

#include <QDateTime>
#include <QLocale>

namespace cave::sql {

QString quoted(const QString& text)
{
    QString out = text;
    // Each inner quote is doubled before the outer quotes are added, so L'Ermite becomes
    // 'L''Ermite'.
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString decimalText(double value)
{
    // QString::number ignores the locale: always "." and no grouping.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString dateLiteral(const QDate& date)
{
    return QLatin1Char('\'') + FormatSqlDate(date) + QLatin1Char('\'');
}

QString dateTimeLiteral(const QDateTime& dateTime)
{
    // Milliseconds follow a colon, not a dot: a time of 14:05:09.007 is written 14:05:09:007.
    return QLatin1Char('\'') + FormatSqlDate(dateTime.date()) + QLatin1Char(' ') +
           dateTime.time().toString(QStringLiteral("hh:mm:ss:zzz")) + QLatin1Char('\'');
}

QString timeLiteral(const QTime& time)
{
    return QLatin1Char('\'') + time.toString(QStringLiteral("hh:mm:ss:zzz")) + QLatin1Char('\'');
}

std::optional<double> decimalValue(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<QString>() && value.metaType() != QMetaType::fromType<QByteArray>())
        return value.toDouble();
    return parseNumber(textValue(value));
}

QString textValue(const QVariant& value)
{
    return textOf(value);
}

QString literal(const QVariant& value, ValueKind kind)
{
    // A null is caught before the kind is looked at, so a null text is also written as unquoted
    // NULL and never as ''.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (kind) {
    case ValueKind::Text:
        return quoted(textValue(value));
    case ValueKind::Integer:
        return QString::number(value.toLongLong());
    case ValueKind::Decimal: {
        const std::optional<double> number = decimalValue(value);
        // Text that parses to no number raises rather than writing a literal the engine would
        // reject.
        if (!number)
            throw DataValueError(QStringLiteral("'%1' is not a number").arg(textValue(value)));
        return decimalText(*number);
    }
    case ValueKind::Date:
        return dateLiteral(value.toDate());
    case ValueKind::DateTime:
        return dateTimeLiteral(value.toDateTime());
    case ValueKind::Time:
        return timeLiteral(value.toTime());
    }
    // Reached only when the kind holds a value outside the six enumerators.
    return QStringLiteral("NULL");
}

ValueKind kindOf(const QVariant& value)
{
    // Bool counts as an integer, so true is written as 1. QString, QByteArray and every type not
    // listed fall to Text.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ValueKind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return ValueKind::Decimal;
    case QMetaType::QDate:
        return ValueKind::Date;
    case QMetaType::QDateTime:
        return ValueKind::DateTime;
    case QMetaType::QTime:
        return ValueKind::Time;
    default:
        return ValueKind::Text;
    }
}

QString literal(const QVariant& value)
{
    return literal(value, kindOf(value));
}

} // namespace cave::sql

namespace cave {

QString FormatSqlDate(const QDate& date)
{
    // Month comes first and each part is zero-padded: month 3 and day 7 start "03/07/", and year
    // 985 is written 0985.
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace cave
