/*
 * Each text function chooses its pattern through isWorldLocale: a locale whose territory is World
 * gets fixed patterns, and any other locale gets its short formats. An invalid date or date-time
 * gives an empty text.
 */
#include "DisplayTexts.h"

namespace cave {

bool isWorldLocale(const QLocale& locale)
{
    return locale.territory() == QLocale::World;
}

QString datePattern(const QLocale& locale)
{
    if (isWorldLocale(locale))
        return QStringLiteral("yyyy-MM-dd");
    return locale.dateFormat(QLocale::ShortFormat);
}

QString timePattern(const QLocale& locale)
{
    return isWorldLocale(locale) ? QStringLiteral("HH:mm") : locale.timeFormat(QLocale::ShortFormat);
}

QString dateText(const QDate& date, const QLocale& locale)
{
    return date.isValid() ? locale.toString(date, datePattern(locale)) : QString();
}

QString dateTimeText(const QDateTime& dateTime, const QLocale& locale)
{
    if (!dateTime.isValid())
        return QString();
    // Date and time are joined by one space, as in "yyyy-MM-dd HH:mm" for a locale of no country.
    return locale.toString(dateTime, datePattern(locale) + QLatin1Char(' ') + timePattern(locale));
}

QString moneyText(double value, const QLocale& locale)
{
    // A locale without a currency may leave a blank where the sign would stand.
    return locale.toCurrencyString(value).trimmed();
}

} // namespace cave
