/*
 * Builds display-format strings for money fields from the locale's currency settings.
 * BuildCurrencyDisplayFormat makes the number part ",0." followed by one zero per decimal, quotes
 * each "," and "." in the symbol, and joins a positive and a negative section with ";". The two
 * section helpers place symbol and number by pattern code, and fall back to the number alone, or
 * "-" before it, when the symbol is empty. FormatSqlDateTime formats the date at midnight with
 * invariant settings.
 */
#include "CurrencyFormat.h"

#include "DisplayFormat.h"

#include <QLocale>

namespace cave::reports {

CurrencySettings systemCurrencySettings()
{
    const format::FormatSettings fs = format::FormatSettings::fromLocale(QLocale());
    return {fs.currencySymbol, fs.currencyDecimals, fs.currencyFormat, fs.negativeCurrencyFormat};
}

QString RepeatChar(QChar c, int count)
{
    // Zero or negative counts give an empty string, so QString is never given a negative count.
    return count > 0 ? QString(count, c) : QString();
}

QString FormatPositiveCurrency(int format, const QString& symbol, const QString& number)
{
    // A locale without a currency symbol (C, C.UTF-8) writes the amount alone.
    if (symbol.isEmpty())
        return number;
    switch (format) {
    case 1:
        return number + symbol;
    case 2:
        return symbol + QLatin1Char(' ') + number;
    case 3:
        return number + QLatin1Char(' ') + symbol;
    default:
        // Code 0 and any code outside 1-3 put the symbol straight before the number.
        return symbol + number;
    }
}

QString FormatNegativeCurrency(int format, const QString& s, const QString& n)
{
    // Worked example: symbol "€", number ",0.00" and code 8 give "-,0.00 €"; code 0 gives
    // "(€,0.00)".
    const QString b = QStringLiteral(" ");
    const QString m = QStringLiteral("-");
    if (s.isEmpty())
        return m + n;
    switch (format) {
    case 0:
        return QLatin1Char('(') + s + n + QLatin1Char(')');
    case 1:
        return m + s + n;
    case 2:
        return s + m + n;
    case 3:
        return s + n + m;
    case 4:
        return QLatin1Char('(') + n + s + QLatin1Char(')');
    case 5:
        return m + n + s;
    case 6:
        return n + m + s;
    case 7:
        return n + s + m;
    case 8:
        return m + n + b + s;
    case 9:
        return m + s + b + n;
    case 10:
        return n + b + s + m;
    case 11:
        return s + b + n + m;
    case 12:
        return s + b + m + n;
    case 13:
        return n + m + b + s;
    case 14:
        return QLatin1Char('(') + s + b + n + QLatin1Char(')');
    case 15:
        return QLatin1Char('(') + n + b + s + QLatin1Char(')');
    default:
        // Codes outside 0-15 fall back to pattern 1: "-", then symbol, then number.
        return m + s + n;
    }
}

QString BuildCurrencyDisplayFormat(const CurrencySettings& settings)
{
    // Two decimals give ",0.00"; zero decimals give ",0.".
    const QString number = QStringLiteral(",0.") + RepeatChar(QLatin1Char('0'), settings.decimals);
    QString symbol;
    // A symbol "kr." becomes "kr'.'", so its dot is not read as the decimal point of the format.
    for (QChar c : settings.symbol) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            symbol += QLatin1Char('\'') + c + QLatin1Char('\'');
        else
            symbol += c;
    }
    return FormatPositiveCurrency(settings.positiveFormat, symbol, number) + QLatin1Char(';') +
           FormatNegativeCurrency(settings.negativeFormat, symbol, number);
}

QString BuildCurrencyDisplayFormat()
{
    return BuildCurrencyDisplayFormat(systemCurrencySettings());
}

QString FormatSqlDateTime(const QString& format, const QDate& date)
{
    QString text = format::formatDateTime(format, QDateTime(date, QTime(0, 0)), format::FormatSettings::invariant());
    // The invariant settings keep the text independent of the user's locale before the dots are
    // replaced.
    return text.replace(QLatin1Char('.'), QLatin1Char('/'));
}

} // namespace cave::reports
