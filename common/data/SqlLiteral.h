// The one helper that writes values into SQL text: quoted text with inner
// quotes doubled, NULL, "." decimals whatever the locale, 'MM/DD/YYYY' dates,
// 'MM/DD/YYYY hh:mm:ss:zzz' date-times and 'hh:mm:ss:zzz' times.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QDate;
class QDateTime;
class QTime;

namespace cave::sql {

enum class ValueKind { Text, Integer, Decimal, Date, DateTime, Time };

// 'text' with every inner quote doubled.
QString quoted(const QString& text);
// Shortest text that reads back as the same number, with "." as separator.
QString decimalText(double value);
QString dateLiteral(const QDate& date);
QString dateTimeLiteral(const QDateTime& dateTime);
QString timeLiteral(const QTime& time);

// The literal of a value of the given kind; NULL for a null value. A decimal
// that is not a number raises DataError.
QString literal(const QVariant& value, ValueKind kind);
// The kind taken from the value's own type.
QString literal(const QVariant& value);
ValueKind kindOf(const QVariant& value);

// A number from a number or from text ("12.5", or the locale's "12,5");
// nothing when the text is not a number.
std::optional<double> decimalValue(const QVariant& value);
// Text from text, or from UTF-8 bytes.
QString textValue(const QVariant& value);

} // namespace cave::sql

namespace cave {

// Month "/" day "/" year with at least 2, 2 and 4 digits, unquoted.
QString FormatSqlDate(const QDate& date);

} // namespace cave
