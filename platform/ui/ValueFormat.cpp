/*
 * Turns cell values into display and export texts by column kind, and reads numbers out of cells.
 * cellText picks the path. Check box, picture and colour columns show nothing, and combo columns
 * show the item's description. Date columns show dates. Number columns use the column's picture
 * through formatNumber, a money text, or a plain spelling, and text and memo columns format by the
 * value's type. formatNumber parses a picture of '#' and '0' digit marks into prefix, suffix,
 * digit counts and grouping, then builds the number from a fixed-point spelling. numberOfCell
 * reads numbers typed as text, splitting off a unit; the summaries use it too.
 */
#include "ValueFormat.h"

#include "DisplayTexts.h"
#include "ParseNumber.h"

#include "GridColumn.h"
#include "ValueCompare.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace cave::ui {

namespace {

// What a number picture asks for: the text around the digit marks, the fewest integer digits, the
// fewest and most decimals, and the group separator.
struct NumberPattern {
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    QChar group; // null: no grouping
};

bool isDigitChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

NumberPattern parsePattern(const QString& format, const QLocale& locale)
{
    NumberPattern p;
    // first and last bound the span from the first to the last digit mark; everything outside that
    // span is prefix or suffix text.
    int first = -1;
    int last = -1;
    for (int i = 0; i < format.size(); ++i) {
        if (isDigitChar(format[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A picture without digit marks becomes all prefix with zero digit counts, so formatNumber
    // writes the prefix followed by the rounded integer: "kg" and 5.4 give "kg5".
    if (first < 0) {
        p.prefix = format;
        return p;
    }
    p.prefix = format.left(first);
    p.suffix = format.mid(last + 1);
    const QString body = format.mid(first, last - first + 1);
    // The first '.' in the body splits the integer marks from the decimal marks; commas or blanks
    // in the integer part only ask for grouping.
    const int dot = body.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString decPart = dot < 0 ? QString() : body.mid(dot + 1);
    // Only '0' marks count as required integer digits.
    p.minInt = int(intPart.count(QLatin1Char('0')));
    // A ',' groups with the locale's separator, or ',' when the locale has none; a blank groups
    // with a blank.
    if (intPart.contains(QLatin1Char(',')))
        p.group = locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().at(0);
    else if (intPart.contains(QLatin1Char(' ')))
        p.group = QLatin1Char(' ');
    p.minDec = int(decPart.count(QLatin1Char('0')));
    // "#,##0.0#" gives minInt 1, minDec 1, maxDec 2 and grouping.
    p.maxDec = p.minDec + int(decPart.count(QLatin1Char('#')));
    return p;
}

QString groupDigits(const QString& digits, QChar group)
{
    if (group.isNull())
        return digits;
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes before each digit that starts a group of three counted from the right:
        // "1234567" becomes "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += group;
        out += digits[i];
    }
    return out;
}

QString plainNumber(const QVariant& value, const QLocale& locale)
{
    const double d = value.toDouble();
    // Whole values below 9e15 print as integers; other values use 15 significant digits and the
    // locale's decimal point.
    if (std::floor(d) == d && std::fabs(d) < 9.0e15)
        return QString::number(qlonglong(d));
    QString s = QString::number(d, 'g', 15);
    return s.replace(QLatin1Char('.'), locale.decimalPoint());
}

QString dateText(const GridColumn& column, const QVariant& value, const QLocale& locale)
{
    // A QDate value or a Date column shows the date alone; any other value shows date and time.
    if (value.metaType().id() == QMetaType::QDate || column.kind == ColumnKind::Date)
        return cave::dateText(value.toDate(), locale);
    return dateTimeText(value.toDateTime(), locale);
}

bool isDateType(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

QString numberText(const GridColumn& column, const QVariant& value, const QLocale& locale)
{
    // The column's format comes first, then the money text for currency, then the plain spelling.
    if (!column.format.isEmpty())
        return formatNumber(value.toDouble(), column.format, locale);
    if (column.kind == ColumnKind::Currency)
        return moneyText(value.toDouble(), locale);
    return plainNumber(value, locale);
}

} // namespace

QString formatNumber(double value, const QString& format, const QLocale& locale)
{
    const NumberPattern p = parsePattern(format, locale);
    // Rounds to the most decimals first and trims trailing zeros down to the fewest afterwards;
    // the sign is added last, after the rounding.
    const QString fixed = QString::number(std::fabs(value), 'f', p.maxDec);
    const int dot = fixed.indexOf(QLatin1Char('.'));
    QString intDigits = dot < 0 ? fixed : fixed.left(dot);
    QString decDigits = dot < 0 ? QString() : fixed.mid(dot + 1);
    while (decDigits.size() > p.minDec && decDigits.endsWith(QLatin1Char('0')))
        decDigits.chop(1);
    // With no required integer digit, a zero integer part is dropped: "#.00" shows 0.5 as ".50".
    if (intDigits == QLatin1String("0") && p.minInt == 0)
        intDigits.clear();
    while (intDigits.size() < p.minInt)
        intDigits.prepend(QLatin1Char('0'));
    QString number = groupDigits(intDigits, p.group);
    if (!decDigits.isEmpty())
        number += locale.decimalPoint() + decDigits;
    // The minus is left off when every shown digit is zero, so -0.004 with "0.00" gives "0.00",
    // not "-0.00".
    const bool zero =
        intDigits.count(QLatin1Char('0')) == intDigits.size() && decDigits.count(QLatin1Char('0')) == decDigits.size();
    if (value < 0 && !zero)
        number.prepend(QLatin1Char('-'));
    return p.prefix + number + p.suffix;
}

QString cellText(const GridColumn& column, const QVariant& value, const QLocale& locale)
{
    // Null shows as empty in every column kind.
    if (value.isNull())
        return QString();
    switch (column.kind) {
    case ColumnKind::CheckBox:
    case ColumnKind::Picture:
    case ColumnKind::Colour:
        return QString();
    case ColumnKind::ImageCombo: {
        // A value with no combo item shows nothing.
        const ComboItem* it = column.item(value);
        return it ? it->description : QString();
    }
    case ColumnKind::Date:
    case ColumnKind::DateTime:
        return dateText(column, value, locale);
    case ColumnKind::Number:
    case ColumnKind::Currency: {
        if (isNumericValue(value))
            return numberText(column, value, locale);
        // A number typed as text shows as the number it reads as, with its unit.
        if (const std::optional<CellNumber> n = numberOfCell(column, value))
            return numberText(column, n->value, locale) + n->unit;
        // Text that does not read as a number shows as typed.
        return value.toString();
    }
    case ColumnKind::Text:
    case ColumnKind::Memo:
        // Text and memo columns fall through to formatting by the value's own type.
        break;
    }
    if (isNumericValue(value))
        return numberText(column, value, locale);
    if (isDateType(value))
        return dateText(column, value, locale);
    return value.toString();
}

QString exportText(const GridColumn& column, const QVariant& value, const QLocale& locale)
{
    // Check boxes export the text of their value, although cellText shows them empty.
    if (column.kind == ColumnKind::CheckBox)
        return value.isNull() ? QString() : value.toString();
    return cellText(column, value, locale);
}

bool hasExportText(const GridColumn& column, const QVariant& value, const QLocale& locale)
{
    if (value.isNull())
        return false;
    switch (column.kind) {
    case ColumnKind::Picture:
    case ColumnKind::Colour:
        return false;
    case ColumnKind::Number:
    case ColumnKind::Currency:
    case ColumnKind::Text:
    case ColumnKind::Memo:
        // A picture only hides a number whose integer digits are all optional and zero.
        if (isNumericValue(value) && (column.format.isEmpty() || std::fabs(value.toDouble()) >= 1))
            return true;
        break;
    default:
        break;
    }
    // A valid date value in a date, text or memo column has export text; other values have it when
    // their export text is not empty.
    const bool dateColumn = column.kind == ColumnKind::Date || column.kind == ColumnKind::DateTime ||
                            column.kind == ColumnKind::Text || column.kind == ColumnKind::Memo;
    if (dateColumn && isDateType(value) && value.toDateTime().isValid())
        return true;
    return !exportText(column, value, locale).isEmpty();
}

QString numberPicture(const GridColumn& column)
{
    if (!column.format.isEmpty())
        return column.format;
    // Currency columns without a format use kMoneyPicture; other columns have no picture.
    return column.kind == ColumnKind::Currency ? kMoneyPicture : QString();
}

std::optional<CellNumber> numberOfCell(const GridColumn& column, const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    // Only number, currency, text and memo columns can hold numbers.
    switch (column.kind) {
    case ColumnKind::Number:
    case ColumnKind::Currency:
    case ColumnKind::Text:
    case ColumnKind::Memo:
        break;
    default:
        return std::nullopt;
    }
    if (isNumericValue(value))
        return CellNumber{value.toDouble(), numberPicture(column), QString()};
    // Text and memo columns count only values stored as numbers; typed text is read only in number
    // and currency columns.
    if (column.kind != ColumnKind::Number && column.kind != ColumnKind::Currency)
        return std::nullopt;
    // A number, then maybe a unit that holds no digit and starts with no sign.
    static const QRegularExpression typed(
        QStringLiteral("^\\s*([-+]?[0-9](?:[0-9 \\x{a0}\\x{202f}.,]*[0-9])?)\\s*([^0-9\\s.,+-][^0-9]*)?$"));
    const QString text = value.toString();
    // Digits may be split by blanks, no-break or narrow no-break spaces, points and commas, but
    // must start and end with a digit: "1 234,5 kg" captures "1 234,5" and the unit "kg".
    const QRegularExpressionMatch m = typed.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString number = m.captured(1).trimmed();
    // readTypedNumber decides what the separators mean; anything it does not read as a number is
    // refused.
    const TypedNumber d = readTypedNumber(number);
    if (d.state != TypedNumber::State::Number)
        return std::nullopt;
    // The unit keeps one blank before it when it was typed with one.
    const QString rest = text.mid(m.capturedStart(1) + number.size());
    const QString unit = rest.trimmed();
    const QString gap = !unit.isEmpty() && rest.at(0).isSpace() ? QStringLiteral(" ") : QString();
    return CellNumber{d.value, numberPicture(column), gap + unit};
}

} // namespace cave::ui
