// The locale values the display formats use: separators, date and time
// patterns, month and day names, currency settings. One place builds them
// from a QLocale; tests inject their own.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace cave::format {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(','); // null: no grouping
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy"); // old syntax (m month, n minute)
    QString longDateFormat = QStringLiteral("dddd d mmmm yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAmString = QStringLiteral("AM");
    QString timePmString = QStringLiteral("PM");
    QStringList shortMonthNames; // 12 names, January first
    QStringList longMonthNames;
    QStringList shortDayNames; // 7 names, Sunday first (as the old syntax counts)
    QStringList longDayNames;
    // Currency: symbol, decimals, positive format 0-3 and negative format 0-15
    // (the numbering of the old system settings; see BuildCurrencyDisplayFormat).
    QString currencySymbol;
    int currencyDecimals = 2;
    int currencyFormat = 0;
    int negativeCurrencyFormat = 0;

    // English names, "." decimals, "," thousands, dd/mm/yyyy.
    static FormatSettings invariant();
    // The values of a locale; the currency formats are read from how the
    // locale writes 1 and -1 in its currency.
    static FormatSettings fromLocale(const QLocale& locale);
};

// Qt's date/time pattern ("dd.MM.yyyy HH:mm") in the old syntax ("dd.mm.yyyy hh:nn").
QString qtPatternToDisplayFormat(const QString& qtPattern);

// Positive (0-3) and negative (0-15) currency format numbers of a locale.
int positiveCurrencyFormatOf(const QLocale& locale);
int negativeCurrencyFormatOf(const QLocale& locale);

} // namespace cave::format
