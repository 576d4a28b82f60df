// Dates and money as the user reads them, in the display locale
// (ProgramLanguage.h). A locale of no country, which the program takes for
// English when the system names none, cannot know the currency nor which
// of day and month comes first: money shows without a sign and dates as
// yyyy-MM-dd. Every place that shows a date or an amount asks here.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace cave {

// True for a locale of no country (English for the world).
bool isWorldLocale(const QLocale& locale);

// The pattern, in Qt's letters, dates show in: the locale's short date, or
// yyyy-MM-dd for a locale of no country.
QString datePattern(const QLocale& locale = QLocale());

// The pattern a time shows in next to a date.
QString timePattern(const QLocale& locale = QLocale());

QString dateText(const QDate& date, const QLocale& locale = QLocale());
QString dateTimeText(const QDateTime& dateTime, const QLocale& locale = QLocale());

// An amount with the locale's separators and two decimals, with the
// currency's sign where the locale has one.
QString moneyText(double value, const QLocale& locale = QLocale());

} // namespace cave
