// Display formats in the old float and date syntax, with the separators and
// names of a FormatSettings. The report engine, the report frame and the
// forms share this one formatter.
//
// Numbers (formatFloat): up to three sections separated by ';': positive
// (and the default), negative, zero. The negative section formats the
// magnitude and adds no sign of its own; the zero section is taken when the
// value rounds to zero under the first section; an empty or missing section
// falls back to the first (which then puts "-" before a negative value that
// does not round to zero). In a section:
//   0        a digit, '0' when the number has none there
//   #        a digit, nothing when the number has none there
//   .        the decimal separator (first one only; later ones are ignored),
//            left out when no fraction digit follows
//   ,        anywhere: thousands grouping with the thousand separator
//   E+ E- e+ e-  scientific notation; the '0's after it give the least count
//            of exponent digits; '+' shows the sign of positive exponents too
//   "x" 'x'  literal text; any other character is literal as well
// Integer digits beyond the placeholders go at the first one; rounding is
// half away from zero on the 15-digit decimal form of the value. An empty
// pattern gives the general form (up to 15 significant digits).
//
// Dates and times (formatDateTime):
//   c        short date, then long time when the time is not midnight
//   d dd     day without / with leading zero; ddd dddd short / long day name
//   ddddd    short date format; dddddd long date format
//   m mm     month (minutes when right after h or hh); mmm mmmm month names
//   yy yyyy  year in two / four digits
//   h hh     hour; n nn minute; s ss second; z zzz millisecond
//   t tt     short / long time format
//   am/pm a/p ampm  12-hour clock with the given marks (ampm: the locale's)
//   /  :     the date and time separators
//   "x" 'x'  literal text; any other character is literal as well
// An empty pattern is "c".
#pragma once

#include "FormatSettings.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace cave::format {

QString formatFloat(const QString& pattern, double value, const FormatSettings& settings);
QString formatDateTime(const QString& pattern, const QDateTime& value, const FormatSettings& settings);

// A field value as a report or a form shows it: numbers through formatFloat,
// dates and times through formatDateTime, Booleans as "True"/"False", text
// as it is; null is empty. A number without a pattern takes the general form.
QString formatValue(const QVariant& value, const QString& pattern, const FormatSettings& settings);

// Splits a pattern into its ';' sections, quotes respected.
QStringList splitSections(const QString& pattern);

} // namespace cave::format
