/*
 * Two readers of number text. parseNumber tries a dot-only C reading, then the given locale, then
 * a lone comma as the decimal mark. readTypedNumber takes off a sign, decides which marks group
 * digits, and tries readAs with no decimal mark, with ',' and with '.'. Each try goes through
 * ungroup, and every distinct value is kept: one value is a Number, more are TwoReadings.
 * readingText writes a value back with fifteen significant digits at most.
 */
#include "ParseNumber.h"

#include "ProgramLanguage.h"

#include <cmath>

namespace cave {

std::optional<double> parseNumber(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // '.' is a decimal point in every locale, but a ',' read as the C
    // locale's thousands separator would turn a French "28,125" into 28125.
    static const QLocale dotOnly = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    // "12.5" is read here in every locale; "28,125" fails here and falls to the locale.
    double d = dotOnly.toDouble(t, &ok);
    if (ok)
        return d;
    d = locale.toDouble(t, &ok);
    if (ok)
        return d;
    // A last chance for "12,5" when the locale reads neither form; "1,2,3" and "1,2.3" still fail.
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) {
        d = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool allDigits(QStringView s)
{
    // Only ASCII 0-9 count, since isDigit also takes other scripts' digits. An empty text passes,
    // so "12." reads as 12.
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    return true;
}

// The whole part with its grouping marks removed, or nothing when its
// groups are not 1-3 digits then threes, one kind of mark throughout.
std::optional<QString> ungroup(QStringView whole, const QString& marks)
{
    QChar used;
    QString digits;
    // This starts with one empty group and each mark opens the next one, so a leading or doubled
    // mark leaves an empty group.
    QStringList groups{QString()};
    for (QChar c : whole) {
        if (c.isDigit() && c.unicode() <= '9') {
            groups.last() += c;
            continue;
        }
        if (!marks.contains(c))
            return std::nullopt;
        // Space and the two no-break spaces count as one kind, so they may be mixed.
        const QChar kind = isBlank(c) ? QLatin1Char(' ') : c;
        if (!used.isNull() && kind != used)
            return std::nullopt;
        used = kind;
        groups << QString();
    }
    // With no mark, one group of any length is taken, leading zeros included. "12 34" fails on its
    // last group of two, and "01,234" fails on its leading zero.
    if (groups.size() > 1) {
        const QString& first = groups.first();
        if (first.isEmpty() || first.size() > 3 || first.startsWith(QLatin1Char('0')))
            return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups.at(i).size() != 3)
                return std::nullopt;
    }
    return groups.join(QString());
}

// The body read with `mark` as decimal mark (null: none), the other marks
// grouping digits.
std::optional<double> readAs(QStringView body, QChar mark, const QString& marks)
{
    QStringView whole = body;
    QStringView decimals;
    if (!mark.isNull()) {
        const qsizetype at = body.indexOf(mark);
        // The decimal mark must appear exactly once.
        if (at < 0 || body.indexOf(mark, at + 1) >= 0)
            return std::nullopt;
        whole = body.left(at);
        decimals = body.mid(at + 1);
        if (!allDigits(decimals))
            return std::nullopt;
    }
    const std::optional<QString> digits = ungroup(whole, marks);
    // A lone "." or ",", with no digit on either side, is not a number.
    if (!digits || (digits->isEmpty() && decimals.isEmpty()))
        return std::nullopt;
    // ".5" becomes "0.5" and is then read by the C locale.
    const QString c = (digits->isEmpty() ? QStringLiteral("0") : *digits) +
                      (decimals.isEmpty() ? QString() : QLatin1Char('.') + decimals.toString());
    bool ok = false;
    const double d = QLocale::c().toDouble(c, &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

TypedNumber readTypedNumber(const QString& text, QLocale::Language language)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    double sign = 1;
    // U+2212 is the minus sign. It is taken off first, so every reading carries it.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QChar(0x2212)) || t.startsWith(QLatin1Char('+'))) {
        sign = t.at(0) == QLatin1Char('+') ? 1 : -1;
        t.remove(0, 1);
    }
    const TypedNumber refused{TypedNumber::State::NotANumber, 0, 0};
    // A letter or a second sign up front is refused here; letters further on, an exponent's 'e'
    // among them, fail in ungroup.
    if (t.isEmpty() || (!t.at(0).isDigit() && t.at(0) != QLatin1Char(',') && t.at(0) != QLatin1Char('.')))
        return refused;
    const bool comma = t.contains(QLatin1Char(','));
    const bool point = t.contains(QLatin1Char('.'));
    // Blanks always group; the language's own grouping mark too, and with
    // both marks typed the first one groups.
    QString marks = QStringLiteral(" \u00a0\u202f");
    const QString group = QLocale(language).groupSeparator();
    // Only a ',' or '.' separator is added; a language grouping with any other mark adds nothing.
    if (group == QLatin1String(",") || group == QLatin1String("."))
        marks += group;
    // The mark whose last use comes first groups: in "1.234,5" the '.' groups and the ',' is the
    // decimal mark.
    if (comma && point)
        marks +=
            t.lastIndexOf(QLatin1Char(',')) > t.lastIndexOf(QLatin1Char('.')) ? QLatin1Char('.') : QLatin1Char(',');
    QList<double> readings;
    // English "1,500": the unmarked try gives 1500, the ',' try gives 1.5 and the '.' try gives
    // nothing, so the text reads two ways.
    for (QChar mark : {QChar(), QChar(QLatin1Char(',')), QChar(QLatin1Char('.'))}) {
        QString groupMarks = marks;
        groupMarks.remove(mark);
        if (const std::optional<double> d = readAs(t, mark, groupMarks); d && !readings.contains(*d))
            readings << *d;
    }
    if (readings.isEmpty())
        return refused;
    if (readings.size() == 1)
        return {TypedNumber::State::Number, sign * readings.first() + 0.0, 0};
    // The decimal reading comes last in the loop above.
    return {TypedNumber::State::TwoReadings, sign * readings.last() + 0.0, sign * readings.first() + 0.0};
}

TypedNumber readTypedNumber(const QString& text)
{
    return readTypedNumber(text, programLanguage());
}

QString readingText(double value, QLocale::Language language)
{
    // Fifteen significant digits, what a double carries exactly.
    const int whole = int(QString::number(std::trunc(std::fabs(value)), 'f', 0).size());
    QString text = QString::number(value, 'f', qMax(0, 15 - whole));
    // 1.5 printed as "1.50000000000000" keeps "1.5"; 1500 ends as "1500".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (QLocale(language).decimalPoint() == QLatin1String(","))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace cave
