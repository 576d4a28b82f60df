/*
 * Builds the FormatSettings the display formats read, either fixed English values or the values of
 * a QLocale. fromLocale turns Qt's date and time patterns into the old syntax and takes the date
 * and time separators from the first punctuation in them. It finds the currency format numbers by
 * writing 1 and -1 in the locale's currency and matching the shape of that text against the known
 * layouts.
 */
#include "FormatSettings.h"

#include "DisplayTexts.h"

namespace cave::format {

namespace {

// QLocale numbers the months 1 to 12, so the list always has 12 entries, January first.
QStringList monthNames(const QLocale& locale, QLocale::FormatType type)
{
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names << locale.monthName(m, type);
    return names;
}

// Sunday first, as the old syntax numbers the days.
QStringList dayNames(const QLocale& locale, QLocale::FormatType type)
{
    QStringList names;
    // QLocale numbers Monday 1 to Sunday 7, so day 7 goes in front and 1 to 6 follow.
    names << locale.dayName(7, type);
    for (int d = 1; d <= 6; ++d)
        names << locale.dayName(d, type);
    return names;
}

// The first character that is not a letter, digit, space or quote is the separator: "dd.MM.yyyy"
// gives '.', while "d MMMM yyyy" has none and gives the fallback.
QChar firstSeparator(const QString& pattern, QChar fallback)
{
    for (QChar c : pattern) {
        if (!c.isLetterOrNumber() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    }
    return fallback;
}

// How a locale writes `value` in its currency with "S" for the symbol and
// "N" for the number (digits, separators).
QString currencyShape(const QLocale& locale, double value)
{
    const QString symbol = locale.currencySymbol();
    QString text = locale.toCurrencyString(value, symbol);
    // The symbol becomes "S" so that its own letters or digits are not read as part of the number.
    if (!symbol.isEmpty())
        text.replace(symbol, QStringLiteral("S"));
    QString shape;
    bool inNumber = false;
    // Each run of digits, decimal point and group separator collapses into one "N". The group
    // separator counts only once the run has started. Spaces, including no-break ones, become "_"
    // and both minus signs "-". For example, "-S1,234.56" gives "-SN" and "S 12.00" gives "S_N".
    for (QChar c : text) {
        const bool numberChar = c.isDigit() || c == locale.decimalPoint().at(0) ||
                                (!locale.groupSeparator().isEmpty() && c == locale.groupSeparator().at(0) && inNumber);
        if (numberChar) {
            if (!inNumber)
                shape += QLatin1Char('N');
            inNumber = true;
            continue;
        }
        inNumber = false;
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F))
            shape += QLatin1Char('_');
        else if (c == QLatin1Char('-') || c == QChar(0x2212))
            shape += QLatin1Char('-');
        else
            shape += c;
    }
    return shape;
}

} // namespace

// Quoted text is rewritten with double quotes and copied unchanged; an unclosed quote takes the
// rest of the pattern. M, m and H become m, n and h. A or a, with a following p or P skipped,
// becomes "ampm", so "h:mm AP" gives "h:nn ampm". Other characters pass through unchanged.
QString qtPatternToDisplayFormat(const QString& qtPattern)
{
    QString out;
    for (int i = 0; i < qtPattern.size(); ++i) {
        const QChar c = qtPattern[i];
        if (c == QLatin1Char('\'')) {
            const int end = qtPattern.indexOf(c, i + 1);
            const int stop = end < 0 ? int(qtPattern.size()) : end;
            out += QLatin1Char('"') + qtPattern.mid(i + 1, stop - i - 1) + QLatin1Char('"');
            i = stop;
        } else if (c == QLatin1Char('M')) {
            out += QLatin1Char('m');
        } else if (c == QLatin1Char('m')) {
            out += QLatin1Char('n');
        } else if (c == QLatin1Char('H')) {
            out += QLatin1Char('h');
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            out += QStringLiteral("ampm");
            if (i + 1 < qtPattern.size() && qtPattern[i + 1].toLower() == QLatin1Char('p'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

int positiveCurrencyFormatOf(const QLocale& locale)
{
    const QString shape = currencyShape(locale, 1.0);
    // Only the four shapes "SN", "NS", "S_N" and "N_S" are recognised; any other shape gives 0.
    if (shape == QLatin1String("SN"))
        return 0;
    if (shape == QLatin1String("NS"))
        return 1;
    if (shape == QLatin1String("S_N"))
        return 2;
    if (shape == QLatin1String("N_S"))
        return 3;
    return 0;
}

int negativeCurrencyFormatOf(const QLocale& locale)
{
    // The index in this table is the negative format number, so the first match is the result.
    static const char* const patterns[16] = {"(SN)", "-SN",  "S-N",  "SN-",  "(NS)", "-NS",  "N-S",   "NS-",
                                             "-N_S", "-S_N", "N_S-", "S_N-", "S_-N", "N-_S", "(S_N)", "(N_S)"};
    const QString shape = currencyShape(locale, -1.0);
    for (int i = 0; i < 16; ++i) {
        if (shape == QLatin1String(patterns[i]))
            return i;
    }
    // When nothing matches, a symbol-first positive format (0 or 2) falls back to 1, "-SN", and a
    // symbol-after one (1 or 3) falls back to 5, "-NS".
    return positiveCurrencyFormatOf(locale) % 2 == 0 ? 1 : 5;
}

FormatSettings FormatSettings::invariant()
{
    // Only the names and the symbol are set here; the separators and patterns keep the member
    // defaults.
    FormatSettings fs;
    const QLocale c = QLocale::c();
    fs.shortMonthNames = monthNames(c, QLocale::ShortFormat);
    fs.longMonthNames = monthNames(c, QLocale::LongFormat);
    fs.shortDayNames = dayNames(c, QLocale::ShortFormat);
    fs.longDayNames = dayNames(c, QLocale::LongFormat);
    fs.currencySymbol = QStringLiteral("$");
    return fs;
}

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    FormatSettings fs;
    // Qt gives the separators as strings, and only their first character is kept. A locale without
    // a group separator gets a null thousand separator.
    fs.decimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    fs.thousandSeparator = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);
    // The short date pattern is also kept in Qt form, because the date separator is read from it
    // below.
    const QString shortDate = datePattern(locale);
    fs.shortDateFormat = qtPatternToDisplayFormat(shortDate);
    fs.longDateFormat = qtPatternToDisplayFormat(locale.dateFormat(QLocale::LongFormat));
    fs.shortTimeFormat = qtPatternToDisplayFormat(timePattern(locale));
    fs.longTimeFormat = qtPatternToDisplayFormat(locale.timeFormat(QLocale::LongFormat));
    // Keep the long time free of zone names: hours, minutes and seconds.
    if (fs.longTimeFormat.contains(QLatin1Char('t')) || fs.longTimeFormat.contains(QLatin1Char('z')))
        fs.longTimeFormat = fs.shortTimeFormat + QStringLiteral(":ss");
    fs.dateSeparator = firstSeparator(shortDate, QLatin1Char('/'));
    fs.timeSeparator = firstSeparator(timePattern(locale), QLatin1Char(':'));
    fs.timeAmString = locale.amText();
    fs.timePmString = locale.pmText();
    fs.shortMonthNames = monthNames(locale, QLocale::ShortFormat);
    fs.longMonthNames = monthNames(locale, QLocale::LongFormat);
    fs.shortDayNames = dayNames(locale, QLocale::ShortFormat);
    fs.longDayNames = dayNames(locale, QLocale::LongFormat);
    fs.currencySymbol = locale.currencySymbol();
    fs.currencyDecimals = 2;
    fs.currencyFormat = positiveCurrencyFormatOf(locale);
    fs.negativeCurrencyFormat = negativeCurrencyFormatOf(locale);
    return fs;
}

} // namespace cave::format
