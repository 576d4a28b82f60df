// Number format patterns of FormatFloat and FormatCurr.
//
// A section is read twice by one reader, without a list of its parts: first for its facts
// (placeholders, grouping, exponent), then to write the text. Time and memory stay in
// proportion to the pattern and the text written, whatever the pattern's size.
#include "qsNumberFormat.h"

#include "qsDecimal.h"
#include "qsFormatSettings.h"
#include "qsRunControl.h"
#include "qsTextOutput.h"

#include <cmath>
#include <vector>

namespace cave::qs {

namespace {

enum class PartKind { Literal, IntSlot, Point, FracSlot, Exponent, Grouping };

// One part of a section as the reader finds it.
struct Part {
    PartKind kind;
    std::string_view text; // literal text; the "E" or "e" of an exponent
    bool zero = false;     // a "0" slot
    bool expPlus = false;  // an exponent written "E+"
    int expZeros = 0;      // the "0"s after an exponent
};

// Reads a section's parts in order (the same parts on every pass).
class PartReader {
  public:
    explicit PartReader(std::string_view text) : m_text(text) {}
    bool next(Part& part);

  private:
    // The reader keeps no list of parts: each call reads the next one from m_at, and the two flags
    // change how later characters are read.
    std::string_view m_text;
    size_t m_at = 0;
    qint64 m_parts = 0;
    bool m_afterPoint = false;
    bool m_scientific = false;
};

bool PartReader::next(Part& part)
{
    if (m_at >= m_text.size())
        return false;
    TqsRunControl::inLoop(m_parts++, 1 << 16);
    const std::string_view t = m_text;
    const char c = t[m_at];
    part = Part{PartKind::Literal, {}};
    // Quote marks are not part of the text; an unclosed quote runs to the end, leaving m_at past
    // the size so the next call stops.
    if (c == '"' || c == '\'') {
        const size_t close = t.find(c, m_at + 1);
        const size_t end = close == std::string_view::npos ? t.size() : close;
        part.text = t.substr(m_at + 1, end - m_at - 1);
        m_at = end + 1;
    } else if ((c == '0' || c == '#') && !m_scientific) {
        part.kind = m_afterPoint ? PartKind::FracSlot : PartKind::IntSlot;
        part.zero = c == '0';
        ++m_at;
    } else if (c == '.' && !m_afterPoint && !m_scientific) {
        m_afterPoint = true;
        part.kind = PartKind::Point;
        ++m_at;
    } else if (c == ',') {
        part.kind = PartKind::Grouping;
        ++m_at;
    } else if ((c == 'E' || c == 'e') && !m_scientific && m_at + 1 < t.size() &&
               (t[m_at + 1] == '+' || t[m_at + 1] == '-')) {
        m_scientific = true;
        part.kind = PartKind::Exponent;
        part.text = t.substr(m_at, 1);
        part.expPlus = t[m_at + 1] == '+';
        m_at += 2;
        // "E+00#" gives expZeros 2 and consumes all three digit signs.
        while (m_at < t.size() && (t[m_at] == '0' || t[m_at] == '#')) {
            if (t[m_at] == '0')
                ++part.expZeros;
            ++m_at;
        }
    } else {
        part.text = t.substr(m_at, 1);
        ++m_at;
    }
    return true;
}

// What a section asks for.
struct Section {
    std::string_view text;
    int intSlots = 0;
    int minInt = 0; // integer digits always shown
    int fracSlots = 0;
    int minFrac = 0; // fraction digits always shown
    bool grouping = false;
    bool scientific = false;
    bool expPlus = false;
    int minExp = 0;
};

// Splits at unquoted ';' into at most three sections, so a later ';' stays in the third; there is
// always at least one section, possibly empty.
std::vector<std::string_view> splitSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

Section readSection(std::string_view text)
{
    Section s;
    s.text = text;
    int firstZeroSlot = -1; // the leftmost "0" before the point fixes how many integer digits show
    PartReader reader(text);
    Part part;
    while (reader.next(part)) {
        switch (part.kind) {
        case PartKind::IntSlot:
            // "#,##0" has four integer slots with the first zero at 3, so minInt is 1; "00.##"
            // gives minInt 2.
            if (part.zero && firstZeroSlot < 0)
                firstZeroSlot = s.intSlots;
            ++s.intSlots;
            break;
        case PartKind::FracSlot:
            ++s.fracSlots;
            if (part.zero)
                s.minFrac = s.fracSlots;
            break;
        case PartKind::Grouping:
            s.grouping = true;
            break;
        case PartKind::Exponent:
            s.scientific = true;
            s.expPlus = part.expPlus;
            s.minExp = part.expZeros;
            break;
        default:
            break;
        }
    }
    if (firstZeroSlot >= 0)
        s.minInt = s.intSlots - firstZeroSlot;
    return s;
}

bool hasSlots(const Section& s)
{
    return s.intSlots + s.fracSlots > 0;
}

struct Digits {
    std::string integer;
    std::string fraction;
    int exponent = 0;
};

// Rounds `d` as the section shows it; false when fixed notation cannot hold it.
bool layDigits(const Section& s, Decimal d, Digits& out)
{
    if (s.scientific) {
        const int intDigits = std::max(1, s.intSlots);
        // Digits "12345" with exponent 5 under "0.00E+0" round to "123"; out.exponent becomes 4
        // and d.exponent 1, giving 1.23E+4.
        d.roundToSignificant(intDigits + s.fracSlots);
        out.exponent = d.isZero() ? 0 : d.exponent - intDigits;
        d.exponent = d.isZero() ? 0 : intDigits;
    } else {
        d.roundToDecimals(s.fracSlots);
        // More than 18 integer digits answers false, and formatInto then writes the general
        // format.
        if (d.exponent > 18)
            return false;
    }
    const int len = static_cast<int>(d.digits.size());
    // Digits "12345" with exponent 3 give integer "123" and fraction "45"; "12" with exponent 5
    // pads to "12000".
    if (d.exponent > 0) {
        out.integer = d.digits.substr(0, static_cast<size_t>(std::min(len, d.exponent)));
        out.integer.append(static_cast<size_t>(std::max(0, d.exponent - len)), '0');
        if (len > d.exponent)
            out.fraction = d.digits.substr(static_cast<size_t>(d.exponent));
    } else if (!d.isZero()) {
        // Digits "5" with exponent -2 give fraction "005", the value 0.005, and an empty integer.
        out.fraction = std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
    }
    if (static_cast<int>(out.fraction.size()) < s.minFrac)
        out.fraction.append(static_cast<size_t>(s.minFrac - out.fraction.size()), '0');
    return true;
}

void addIntegerDigit(TqsTextOutput& out, const Section& s, char digit, int position, const FormatSettings& settings)
{
    out.add(digit);
    // position counts from the right starting at 0; a separator follows each digit at a positive
    // multiple of 3, so 1234567 writes 1,234,567.
    if (s.grouping && position > 0 && position % 3 == 0)
        out.add(settings.thousandSeparator);
}

void addExcess(TqsTextOutput& out, const Section& s, const Digits& d, const FormatSettings& settings)
{
    const int len = static_cast<int>(d.integer.size());
    // Digits beyond the slots: "12345" under "#0" writes "123" here and the two slots write "45".
    for (int j = 0; j < len - s.intSlots; ++j)
        addIntegerDigit(out, s, d.integer[static_cast<size_t>(j)], len - 1 - j, settings);
}

std::string exponentText(const Section& s, int exponent)
{
    // Exponent 4 with minExp 2 and expPlus gives "+04"; -4 gives "-04" whether or not expPlus is
    // set.
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < s.minExp)
        digits.insert(0, static_cast<size_t>(s.minExp) - digits.size(), '0');
    if (exponent < 0)
        return "-" + digits;
    return s.expPlus ? "+" + digits : digits;
}

void render(const Section& s, const Digits& d, const FormatSettings& settings, TqsTextOutput& out)
{
    const int len = static_cast<int>(d.integer.size());
    int slot = 0;
    int frac = 0;
    bool excessDone = false;
    PartReader reader(s.text);
    Part part;
    while (reader.next(part)) {
        switch (part.kind) {
        case PartKind::Literal:
            out.add(part.text);
            break;
        case PartKind::IntSlot: {
            // Excess digits go before the first integer slot, or before the point when no integer
            // slot comes first.
            if (!excessDone) {
                addExcess(out, s, d, settings);
                excessDone = true;
            }
            // Slots are numbered from the right; a slot past the number's digits writes '0' inside
            // minInt and nothing outside it.
            const int position = s.intSlots - 1 - slot++;
            if (position < len)
                addIntegerDigit(out, s, d.integer[static_cast<size_t>(len - 1 - position)], position, settings);
            else if (position < s.minInt)
                addIntegerDigit(out, s, '0', position, settings);
            break;
        }
        case PartKind::Point:
            if (!excessDone) {
                addExcess(out, s, d, settings);
                excessDone = true;
            }
            // The point is left out when there are no fraction digits to write.
            if (!d.fraction.empty())
                out.add(settings.decimalSeparator);
            break;
        case PartKind::FracSlot:
            // Slots past the fraction's digits write nothing; fraction already holds the minFrac
            // zeros.
            if (frac < static_cast<int>(d.fraction.size()))
                out.add(d.fraction[static_cast<size_t>(frac)]);
            ++frac;
            break;
        case PartKind::Exponent:
            out.add(part.text);
            out.add(exponentText(s, d.exponent));
            break;
        // Grouping was counted by readSection and is applied by addIntegerDigit.
        case PartKind::Grouping:
            break;
        }
    }
}

bool roundsToZero(const Section& s, const Decimal& value)
{
    Digits digits;
    // A value too large for fixed notation does not count as zero.
    if (!layDigits(s, value, digits))
        return false;
    return digits.integer.find_first_not_of('0') == std::string::npos &&
           digits.fraction.find_first_not_of('0') == std::string::npos;
}

// Writes (or only measures, without `text`) the value by the pattern; answers the length.
size_t formatInto(std::string_view pattern, const Decimal& value, const FormatSettings& settings, std::string* text)
{
    TqsTextOutput out{text};
    if (pattern.empty()) {
        out.add(decimalToGeneralText(value, 15, settings));
        return out.length;
    }
    const std::vector<std::string_view> texts = splitSections(pattern);
    const Section first = readSection(texts[0]);
    Decimal magnitude = value;
    magnitude.negative = false;
    // Zero is judged under the first section, whichever section is then chosen.
    const bool zero = roundsToZero(first, magnitude);
    size_t chosen = 0;
    // "0.00;(0.00);-" with -0.001 rounds to zero and takes section 2, "-"; the zero section wins
    // over the negative one.
    if (zero && texts.size() > 2 && !texts[2].empty())
        chosen = 2;
    else if (value.negative && texts.size() > 1 && !texts[1].empty())
        chosen = 1;
    const Section section = chosen == 0 ? first : readSection(texts[chosen]);
    Digits digits;
    // A section without slots, such as "-", writes only its literals and needs no digits.
    if (hasSlots(section) && !layDigits(section, magnitude, digits)) {
        out.add(decimalToGeneralText(value, 15, settings));
        return out.length;
    }
    // Only the first section gets '-'; a negative section writes the magnitude, and a value that
    // rounds to zero loses its sign.
    if (chosen == 0 && value.negative && !zero && hasSlots(section))
        out.add('-');
    render(section, digits, settings, out);
    return out.length;
}

Decimal decimalOfFloat(long double value)
{
    return Decimal::fromFloat(value, 18);
}

} // namespace

std::string formatDecimal(std::string_view pattern, const Decimal& value, const FormatSettings& settings)
{
    std::string text;
    // The measuring pass with no text sizes the reserve, so the writing pass fills the string
    // without growing it again.
    text.reserve(formatInto(pattern, value, settings, nullptr));
    formatInto(pattern, value, settings, &text);
    return text;
}

size_t formattedDecimalLength(std::string_view pattern, const Decimal& value, const FormatSettings& settings)
{
    return formatInto(pattern, value, settings, nullptr);
}

std::string formatFloat(std::string_view pattern, long double value, const FormatSettings& settings)
{
    // Infinities and NaN skip the pattern and take the general text with 15 digits.
    if (!std::isfinite(value))
        return floatToText(value, 15, settings);
    return formatDecimal(pattern, decimalOfFloat(value), settings);
}

size_t formattedFloatLength(std::string_view pattern, long double value, const FormatSettings& settings)
{
    if (!std::isfinite(value))
        return floatToText(value, 15, settings).size();
    return formattedDecimalLength(pattern, decimalOfFloat(value), settings);
}

std::string formatCurrency(std::string_view pattern, int64_t scaled, const FormatSettings& settings)
{
    return formatDecimal(pattern, Decimal::fromCurrency(scaled), settings);
}

size_t formattedCurrencyLength(std::string_view pattern, int64_t scaled, const FormatSettings& settings)
{
    return formattedDecimalLength(pattern, Decimal::fromCurrency(scaled), settings);
}

} // namespace cave::qs
