/*
 * Turns values into display text by pattern: numbers and dates each have their own path, and both
 * take separators, names and named formats from FormatSettings. A number pattern has up to three
 * ';'-separated sections (positive, negative, zero). Each section is parsed once per thread into
 * tokens, the value's 15 significant digits are rounded to the section's places, and the digits
 * are laid out over the placeholders. Dates go through DateWriter, which walks the pattern token
 * by token. A run of the same letter picks the form, and an hour token makes a following "m" or
 * "mm" mean minutes. formatValue picks the path from the variant's type.
 */
#include "DisplayFormat.h"

#include <QHash>
#include <QTime>

#include <cmath>
#include <vector>

namespace cave::format {

namespace {

// ---- numbers ---------------------------------------------------------------

enum class TokenKind { Zero, Hash, Point, Literal, Exponent };

// One element of a parsed number section: Literal tokens carry their text, and Exponent tokens
// carry the marker and the minimum number of exponent digits.
struct Token {
    TokenKind kind;
    QString text; // Literal: the text; Exponent: "E+", "e-", ...
    int exponentDigits = 0;
};

// Counts taken by parseSection: "#,##0.0#" gives intPlaces 4, intZeros 1 (only the last integer
// place is a '0'), fracPlaces 2 and fracZeros 1.
struct Section {
    std::vector<Token> tokens;
    bool thousands = false;
    bool scientific = false;
    int intPlaces = 0; // placeholders before the point
    int intZeros = 0;  // from the first '0' to the point
    int fracPlaces = 0;
    int fracZeros = 0; // up to the last '0' after the point
};

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Adjacent literal characters merge into one token, so rendering emits them as one piece wherever
// they sit between placeholders.
void addLiteral(Section& s, const QString& text)
{
    if (!s.tokens.empty() && s.tokens.back().kind == TokenKind::Literal)
        s.tokens.back().text += text;
    else
        s.tokens.push_back({TokenKind::Literal, text});
}

// A quote opens a literal that runs to the matching quote, or to the end when unmatched. Only the
// first '.' counts, and none after an exponent. A ',' anywhere only turns grouping on and prints
// nothing. Worked example "#,##0.00": intPlaces 4, firstIntZero 3 so intZeros 1, fracPlaces 2,
// fracZeros 2, thousands set.
Section parseSection(const QString& text)
{
    Section s;
    bool seenPoint = false;
    int firstIntZero = -1;
    int intIndex = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isQuote(c)) {
            const int end = text.indexOf(c, i + 1);
            const int stop = end < 0 ? int(text.size()) : end;
            addLiteral(s, text.mid(i + 1, stop - i - 1));
            // Landing on the closing quote lets the loop's ++i step past it.
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool zero = c == QLatin1Char('0');
            s.tokens.push_back({zero ? TokenKind::Zero : TokenKind::Hash, {}});
            if (seenPoint) {
                ++s.fracPlaces;
                if (zero)
                    s.fracZeros = s.fracPlaces;
            } else {
                if (zero && firstIntZero < 0)
                    firstIntZero = intIndex;
                ++intIndex;
            }
        } else if (c == QLatin1Char('.')) {
            if (!seenPoint && !s.scientific) {
                seenPoint = true;
                s.tokens.push_back({TokenKind::Point, {}});
            }
        } else if (c == QLatin1Char(',')) {
            s.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < text.size() &&
                   (text[i + 1] == QLatin1Char('+') || text[i + 1] == QLatin1Char('-')) && !s.scientific) {
            // An exponent needs E or e followed by + or -; the zeros after it set the minimum
            // digit count, so "E+000" pads to three digits.
            Token t{TokenKind::Exponent, text.mid(i, 2)};
            i += 2;
            while (i < text.size() && text[i] == QLatin1Char('0')) {
                ++t.exponentDigits;
                ++i;
            }
            // Step back one place because the for loop advances again.
            --i;
            s.tokens.push_back(t);
            s.scientific = true;
        } else {
            addLiteral(s, QString(c));
        }
    }
    s.intPlaces = intIndex;
    s.intZeros = firstIntZero < 0 ? 0 : intIndex - firstIntZero;
    return s;
}

// Reports format thousands of values with a handful of patterns.
const Section& cachedSection(const QString& text)
{
    // A thread-local cache needs no locking. It is dropped whole once it holds more than 256
    // patterns rather than evicting entries one at a time.
    thread_local QHash<QString, Section> cache;
    auto it = cache.constFind(text);
    if (it == cache.constEnd()) {
        if (cache.size() > 256)
            cache.clear();
        it = cache.insert(text, parseSection(text));
    }
    return it.value();
}

// The value's 15 significant decimal digits and where its point falls
// (digits before it; may be zero or negative).
struct DecimalDigits {
    QString digits;
    int pointPos = 0;
    bool isZero() const
    {
        for (QChar c : digits)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }
};

// QString::number with 'e' and 14 decimals yields 15 significant digits. The digit string drops
// the point, and pointPos is the exponent plus one. Example: 1234.5 gives "1.23450000000000e+03",
// so digits "123450000000000" and pointPos 4; 0.05 gives pointPos -1.
DecimalDigits decimalDigits(double magnitude)
{
    DecimalDigits d;
    if (magnitude == 0) {
        d.digits = QStringLiteral("0");
        d.pointPos = 1;
        return d;
    }
    const QString e = QString::number(magnitude, 'e', 14); // d.dddddddddddddde+XX
    const int ePos = int(e.indexOf(QLatin1Char('e')));
    d.digits = e.left(1) + e.mid(2, ePos - 2);
    d.pointPos = e.mid(ePos + 1).toInt() + 1;
    return d;
}

// Rounds half away from zero to `keep` digits.
void roundDigits(DecimalDigits& d, int keep)
{
    // Negative keep means the value lies below half of the last kept place. Example: 0.004 with
    // "0.0" has pointPos -2, so keep is -1 and the result is zero.
    if (keep < 0) {
        d.digits = QStringLiteral("0");
        d.pointPos = 1;
        return;
    }
    if (keep >= d.digits.size())
        return;
    // Only the first dropped digit decides. Carry turns trailing 9s into 0s, and a carry past the
    // first digit prepends '1' and moves the point. Example: "995" keeping 2 gives "100" with
    // pointPos one larger.
    const bool up = d.digits[keep] >= QLatin1Char('5');
    QString kept = d.digits.left(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && kept[i] == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            ++d.pointPos;
        } else {
            kept[i] = QChar(kept[i].unicode() + 1);
        }
    }
    // With keep 0, rounding up still yields "1" (0.6 with "0" prints 1), while rounding down
    // leaves nothing and becomes zero.
    d.digits = kept.isEmpty() ? QStringLiteral("0") : kept;
    if (kept.isEmpty())
        d.pointPos = 1;
}

// Places outside the stored digits read as '0', which supplies leading zeros for pointPos below 1
// and trailing zeros past the 15 digits.
QChar digitAt(const DecimalDigits& d, int index)
{
    return index >= 0 && index < d.digits.size() ? d.digits[index] : QLatin1Char('0');
}

// zero tells whether the rounded value is zero. formatFloat uses it to drop the minus sign and to
// choose the zero section.
struct NumberParts {
    QString intDigits;
    QString fracDigits;
    int exponent = 0;
    bool zero = true;
};

// Rounds to fracPlaces digits after the point. Leading integer zeros are stripped, so a value
// below 1 has no integer digits unless intZeros pads them back. Trailing fraction zeros are
// chopped only past fracZeros, the '#' places. Example: 1234.5 with "#,##0.00" keeps 6 digits and
// gives "1234" and "50".
NumberParts fixedParts(double magnitude, const Section& s)
{
    DecimalDigits d = decimalDigits(magnitude);
    roundDigits(d, d.pointPos + s.fracPlaces);
    NumberParts p;
    p.zero = d.isZero();
    for (int i = 0; i < d.pointPos; ++i)
        p.intDigits += digitAt(d, i);
    while (p.intDigits.startsWith(QLatin1Char('0')))
        p.intDigits.remove(0, 1);
    for (int i = 0; i < s.fracPlaces; ++i)
        p.fracDigits += digitAt(d, d.pointPos + i);
    while (p.fracDigits.size() > s.fracZeros && p.fracDigits.endsWith(QLatin1Char('0')))
        p.fracDigits.chop(1);
    while (p.intDigits.size() < s.intZeros)
        p.intDigits.prepend(QLatin1Char('0'));
    return p;
}

// At least one integer digit is kept, and rounding is to intPlaces + fracPlaces significant
// digits. Example: 1234.5 with "0.00E+00" keeps "123" with pointPos 4, giving "1", "23" and
// exponent 3.
NumberParts scientificParts(double magnitude, const Section& s)
{
    const int intPlaces = std::max(1, s.intPlaces);
    DecimalDigits d = decimalDigits(magnitude);
    roundDigits(d, intPlaces + s.fracPlaces);
    NumberParts p;
    p.zero = d.isZero();
    for (int i = 0; i < intPlaces; ++i)
        p.intDigits += digitAt(d, i);
    for (int i = 0; i < s.fracPlaces; ++i)
        p.fracDigits += digitAt(d, intPlaces + i);
    while (p.fracDigits.size() > s.fracZeros && p.fracDigits.endsWith(QLatin1Char('0')))
        p.fracDigits.chop(1);
    p.exponent = p.zero ? 0 : d.pointPos - intPlaces;
    return p;
}

// The letter's case comes from the pattern. A minus is always written; a plus is written only with
// a '+' marker. Example: marker "E+" with two digits and exponent 3 gives "E+03", while "e-" gives
// "e3".
QString exponentText(const Token& t, int exponent)
{
    QString digits = QString::number(std::abs(exponent));
    while (digits.size() < t.exponentDigits)
        digits.prepend(QLatin1Char('0'));
    QString sign;
    if (exponent < 0)
        sign = QStringLiteral("-");
    else if (t.text.endsWith(QLatin1Char('+')))
        sign = QStringLiteral("+");
    return t.text.left(1) + sign + digits;
}

// Integer placeholders take digits aligned from the right. Digits beyond the placeholder count all
// go out at the first placeholder, and a placeholder with no digit prints nothing. Grouping counts
// over the whole integer string, so 1234567 with "#,##0" prints "1,234,567". The point is written
// only when fraction digits remain, and literals stay where the pattern put them.
QString renderSection(const Section& s, const NumberParts& p, const FormatSettings& fs)
{
    QString out;
    const int extra = std::max(0, int(p.intDigits.size()) - s.intPlaces);
    int intSeen = 0;
    int fracSeen = 0;
    bool afterPoint = false;
    const auto emitIntDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            out += p.intDigits[i];
            const int remaining = int(p.intDigits.size()) - i - 1;
            if (s.thousands && !fs.thousandSeparator.isNull() && remaining > 0 && remaining % 3 == 0)
                out += fs.thousandSeparator;
        }
    };
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case TokenKind::Literal:
            out += t.text;
            break;
        case TokenKind::Point:
            afterPoint = true;
            if (!p.fracDigits.isEmpty())
                out += fs.decimalSeparator;
            break;
        case TokenKind::Exponent:
            out += exponentText(t, p.exponent);
            break;
        case TokenKind::Zero:
        case TokenKind::Hash:
            if (afterPoint) {
                if (fracSeen < p.fracDigits.size())
                    out += p.fracDigits[fracSeen];
                ++fracSeen;
            } else {
                // The k-th integer placeholder takes the digit aligned from the right.
                const int index = int(p.intDigits.size()) - (s.intPlaces - intSeen);
                if (intSeen == 0 && extra > 0)
                    emitIntDigits(0, extra);
                if (index >= 0)
                    emitIntDigits(index, index + 1);
                ++intSeen;
            }
            break;
        }
    }
    return out;
}

bool hasPlaceholders(const Section& s)
{
    return s.intPlaces + s.fracPlaces > 0;
}

QString formatWith(const Section& s, double magnitude, const FormatSettings& fs)
{
    // A section with no placeholders prints only its literals, whatever the value.
    if (!hasPlaceholders(s))
        return renderSection(s, NumberParts{}, fs);
    const NumberParts p = s.scientific ? scientificParts(magnitude, s) : fixedParts(magnitude, s);
    return renderSection(s, p, fs);
}

bool roundsToZero(const Section& s, double magnitude)
{
    if (!hasPlaceholders(s))
        return magnitude == 0;
    // Uses the same rounding as rendering, so -0.004 with "0.00" counts as zero: it gets no minus
    // sign and selects the zero section.
    return (s.scientific ? scientificParts(magnitude, s) : fixedParts(magnitude, s)).zero;
}

// Uses 15 significant digits in general form. The point becomes the settings' separator and the
// exponent letter is upper-cased; NaN and infinities get fixed words.
QString generalFormat(double value, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), fs.decimalSeparator);
    s.replace(QLatin1String("e+"), QLatin1String("E+"));
    s.replace(QLatin1String("e-"), QLatin1String("E-"));
    return s;
}

// ---- dates -----------------------------------------------------------------

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString nameAt(const QStringList& names, int index, const QString& fallback)
{
    return index >= 0 && index < names.size() ? names[index] : fallback;
}

// c must already be lower-case, because the run is matched case-insensitively.
int runLength(const QString& p, int i, QChar c)
{
    int n = 0;
    while (i + n < p.size() && p[i + n].toLower() == c)
        ++n;
    return n;
}

bool startsWithCI(const QString& p, int i, const char* word)
{
    return p.mid(i, int(qstrlen(word))).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// m_twelveHour is fixed once per write from the whole pattern, so an "h" before the am/pm marker
// already prints 12-hour. m_lastWasHour carries the hour context from one token to the next.
class DateWriter {
  public:
    DateWriter(const QDateTime& v, const FormatSettings& fs) : m_v(v), m_fs(fs) {}

    QString write(const QString& pattern, int depth = 0)
    {
        QString out;
        m_twelveHour = usesTwelveHour(pattern);
        for (int i = 0; i < pattern.size();)
            i = writeToken(pattern, i, out, depth);
        return out;
    }

  private:
    static bool usesTwelveHour(const QString& p)
    {
        for (int i = 0; i < p.size(); ++i) {
            // Quoted text is skipped so that a quoted "am/pm" does not switch to 12-hour time.
            if (isQuote(p[i])) {
                const int end = p.indexOf(p[i], i + 1);
                i = end < 0 ? int(p.size()) : end;
            } else if (startsWithCI(p, i, "am/pm") || startsWithCI(p, i, "a/p") || startsWithCI(p, i, "ampm")) {
                return true;
            }
        }
        return false;
    }

    int hour() const
    {
        const int h = m_v.time().hour();
        if (!m_twelveHour)
            return h;
        // Hours 0 and 12 both print as 12, and 13 prints as 1.
        return h % 12 == 0 ? 12 : h % 12;
    }

    QString nested(const QString& pattern, int depth)
    {
        // Named formats may contain tokens that expand other named formats. Past depth 2 the
        // expansion is empty, which ends self-referencing formats.
        if (depth > 2)
            return {};
        DateWriter inner(m_v, m_fs);
        return inner.write(pattern, depth + 1);
    }

    int writeToken(const QString& p, int i, QString& out, int depth)
    {
        const QChar c = p[i].toLower();
        const QDate date = m_v.date();
        const QTime time = m_v.time();
        if (isQuote(p[i])) {
            const int end = p.indexOf(p[i], i + 1);
            const int stop = end < 0 ? int(p.size()) : end;
            out += p.mid(i + 1, stop - i - 1);
            m_lastWasHour = false;
            return stop + 1;
        }
        // The marker keeps the pattern's case: "AM/PM" prints "AM" or "PM", and "a/p" prints "a"
        // or "p". These markers leave m_lastWasHour as it was.
        if (startsWithCI(p, i, "am/pm")) {
            const QString mark = p.mid(i, 5);
            out += time.hour() < 12 ? mark.left(2) : mark.right(2);
            return i + 5;
        }
        if (startsWithCI(p, i, "a/p")) {
            const QString mark = p.mid(i, 3);
            out += time.hour() < 12 ? mark.left(1) : mark.right(1);
            return i + 3;
        }
        if (startsWithCI(p, i, "ampm")) {
            out += time.hour() < 12 ? m_fs.timeAmString : m_fs.timePmString;
            return i + 4;
        }
        const int n = runLength(p, i, c);
        bool hourToken = false;
        switch (c.unicode()) {
        // Expands the short date, plus the long time only when the time is not midnight. Only one
        // character is consumed, so "cc" writes the result twice.
        case 'c':
            out += nested(m_fs.shortDateFormat, depth);
            if (time != QTime(0, 0))
                out += QLatin1Char(' ') + nested(m_fs.longTimeFormat, depth);
            return i + 1;
        case 'd':
            // QDate numbers Monday 1 to Sunday 7, so % 7 maps Sunday to 0 and the name lists start
            // with Sunday. A run longer than six consumes six, and the rest starts a new token.
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += twoDigits(date.day());
            else if (n == 3)
                out += nameAt(m_fs.shortDayNames, date.dayOfWeek() % 7, QString());
            else if (n == 4)
                out += nameAt(m_fs.longDayNames, date.dayOfWeek() % 7, QString());
            else if (n == 5)
                out += nested(m_fs.shortDateFormat, depth);
            else
                out += nested(m_fs.longDateFormat, depth);
            m_lastWasHour = false;
            return i + std::min(n, 6);
        case 'm':
            // One or two m's right after an hour token print minutes; longer runs always print
            // month names.
            if (m_lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            } else if (n == 1) {
                out += QString::number(date.month());
            } else if (n == 2) {
                out += twoDigits(date.month());
            } else if (n == 3) {
                out += nameAt(m_fs.shortMonthNames, date.month() - 1, QString());
            } else {
                out += nameAt(m_fs.longMonthNames, date.month() - 1, QString());
            }
            m_lastWasHour = false;
            return i + std::min(n, 4);
        case 'y':
            // One or two y's print the year modulo 100 with two digits, and longer runs print the
            // full year; the whole run is consumed.
            out += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            m_lastWasHour = false;
            return i + n;
        case 'h':
            out += n == 1 ? QString::number(hour()) : twoDigits(hour());
            hourToken = true;
            m_lastWasHour = true;
            return i + std::min(n, 2);
        case 'n':
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            m_lastWasHour = false;
            return i + std::min(n, 2);
        case 's':
            out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
            m_lastWasHour = false;
            return i + std::min(n, 2);
        case 'z':
            out +=
                n >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0')) : QString::number(time.msec());
            m_lastWasHour = false;
            // "zzz" prints zero-padded milliseconds. Shorter runs consume one z at a time, so "zz"
            // prints the plain value twice.
            return i + (n >= 3 ? 3 : 1);
        case 't':
            out += nested(n >= 2 ? m_fs.longTimeFormat : m_fs.shortTimeFormat, depth);
            m_lastWasHour = false;
            return i + std::min(n, 2);
        case '/':
            out += m_fs.dateSeparator;
            return i + 1;
        case ':':
            out += m_fs.timeSeparator;
            return i + 1;
        default:
            break;
        }
        Q_UNUSED(hourToken)
        out += p[i];
        if (!p[i].isSpace())
            m_lastWasHour = m_lastWasHour && !p[i].isLetter();
        return i + 1;
    }

    QDateTime m_v;
    const FormatSettings& m_fs;
    bool m_twelveHour = false;
    bool m_lastWasHour = false;
};

bool isNumberType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

// A ';' inside quotes stays in its section. Quote characters are kept because parseSection reads
// them again. Example: "#,##0;(#,##0);'nil'" splits into three sections.
QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// The zero test runs first, against the first section's rounding, and the zero section renders the
// value 0. A negative section receives the magnitude, so its own literals supply any sign.
// Otherwise the first section gets a '-' prepended unless the value rounds to zero. An empty
// section text falls back to the first section.
QString formatFloat(const QString& pattern, double value, const FormatSettings& settings)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return generalFormat(value, settings);
    const QStringList texts = splitSections(pattern);
    const Section& first = cachedSection(texts[0]);
    const double magnitude = std::fabs(value);
    if (texts.size() >= 3 && !texts[2].isEmpty() && roundsToZero(first, magnitude))
        return formatWith(cachedSection(texts[2]), 0, settings);
    if (value < 0 && texts.size() >= 2 && !texts[1].isEmpty())
        return formatWith(cachedSection(texts[1]), magnitude, settings);
    const QString text = formatWith(first, magnitude, settings);
    if (value < 0 && !roundsToZero(first, magnitude))
        return QLatin1Char('-') + text;
    return text;
}

QString formatDateTime(const QString& pattern, const QDateTime& value, const FormatSettings& settings)
{
    DateWriter writer(value, settings);
    // An empty pattern means "c": the short date, plus the time when it is not midnight.
    return writer.write(pattern.isEmpty() ? QStringLiteral("c") : pattern);
}

QString formatValue(const QVariant& value, const QString& pattern, const FormatSettings& settings)
{
    // Null and invalid values print as empty text.
    if (value.isNull() || !value.isValid())
        return {};
    const int id = value.metaType().id();
    if (isNumberType(id))
        return formatFloat(pattern, value.toDouble(), settings);
    switch (id) {
    case QMetaType::QDate:
        // A date alone defaults to "ddddd" (the short date format) and is treated as midnight.
        return formatDateTime(pattern.isEmpty() ? QStringLiteral("ddddd") : pattern,
                              QDateTime(value.toDate(), QTime(0, 0)), settings);
    case QMetaType::QDateTime:
        return formatDateTime(pattern, value.toDateTime(), settings);
    case QMetaType::QTime:
        // A time alone is placed on 1899-12-30 and defaults to "tt", the long time format.
        return formatDateTime(pattern.isEmpty() ? QStringLiteral("tt") : pattern,
                              QDateTime(QDate(1899, 12, 30), value.toTime()), settings);
    case QMetaType::Bool:
        // Booleans always print English words, whatever the settings.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace cave::format
