// Number format patterns of FormatFloat and FormatCurr.
#include "qsNumberFormat.h"

#include "qsDecimal.h"
#include "qsFormatSettings.h"

#include <cmath>
#include <vector>

namespace cave::qs {

namespace {

enum class ItemKind { Literal, IntSlot, Point, FracSlot, Exponent };

struct Item {
    ItemKind kind;
    std::string text;  // literal text; the "E" or "e" of an exponent
    bool zero = false; // a "0" slot
};

struct Section {
    std::vector<Item> items;
    int intSlots = 0;
    int minInt = 0; // integer digits always shown
    int fracSlots = 0;
    int minFrac = 0; // fraction digits always shown
    bool grouping = false;
    bool scientific = false;
    bool expPlus = false;
    int minExp = 0;
};

std::vector<std::string> splitSections(const std::string& pattern)
{
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : pattern) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';' && sections.size() < 3) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

void addLiteral(Section& s, const std::string& text)
{
    if (!s.items.empty() && s.items.back().kind == ItemKind::Literal)
        s.items.back().text += text;
    else
        s.items.push_back({ItemKind::Literal, text});
}

// Reads the exponent after "E" at `i`; returns the index after it.
size_t parseExponent(Section& s, const std::string& text, size_t i)
{
    s.scientific = true;
    s.expPlus = text[i + 1] == '+';
    s.items.push_back({ItemKind::Exponent, std::string(1, text[i])});
    i += 2;
    while (i < text.size() && (text[i] == '0' || text[i] == '#')) {
        if (text[i] == '0')
            ++s.minExp;
        ++i;
    }
    return i;
}

Section parseSection(const std::string& text)
{
    Section s;
    bool afterPoint = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t close = text.find(c, i + 1);
            const size_t end = close == std::string::npos ? text.size() : close;
            addLiteral(s, text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if ((c == '0' || c == '#') && !s.scientific) {
            const bool zero = c == '0';
            if (afterPoint) {
                s.items.push_back({ItemKind::FracSlot, {}, zero});
                ++s.fracSlots;
                if (zero)
                    s.minFrac = s.fracSlots;
            } else {
                s.items.push_back({ItemKind::IntSlot, {}, zero});
                ++s.intSlots;
            }
            ++i;
        } else if (c == '.' && !afterPoint && !s.scientific) {
            afterPoint = true;
            s.items.push_back({ItemKind::Point, {}, false});
            ++i;
        } else if (c == ',') {
            s.grouping = true;
            ++i;
        } else if ((c == 'E' || c == 'e') && !s.scientific && i + 1 < text.size() &&
                   (text[i + 1] == '+' || text[i + 1] == '-')) {
            i = parseExponent(s, text, i);
        } else {
            addLiteral(s, std::string(1, c));
            ++i;
        }
    }
    // The leftmost "0" before the point fixes how many integer digits show.
    int slot = 0;
    for (const Item& item : s.items) {
        if (item.kind != ItemKind::IntSlot)
            continue;
        if (item.zero) {
            s.minInt = s.intSlots - slot;
            break;
        }
        ++slot;
    }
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
        d.roundToSignificant(intDigits + s.fracSlots);
        out.exponent = d.isZero() ? 0 : d.exponent - intDigits;
        d.exponent = d.isZero() ? 0 : intDigits;
    } else {
        d.roundToDecimals(s.fracSlots);
        if (d.exponent > 18)
            return false;
    }
    const int len = static_cast<int>(d.digits.size());
    if (d.exponent > 0) {
        out.integer = d.digits.substr(0, static_cast<size_t>(std::min(len, d.exponent)));
        out.integer.append(static_cast<size_t>(std::max(0, d.exponent - len)), '0');
        if (len > d.exponent)
            out.fraction = d.digits.substr(static_cast<size_t>(d.exponent));
    } else if (!d.isZero()) {
        out.fraction = std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
    }
    if (static_cast<int>(out.fraction.size()) < s.minFrac)
        out.fraction.append(static_cast<size_t>(s.minFrac - out.fraction.size()), '0');
    return true;
}

void appendIntegerDigit(std::string& out, const Section& s, char digit, int position, const FormatSettings& settings)
{
    out += digit;
    if (s.grouping && position > 0 && position % 3 == 0)
        out += settings.thousandSeparator;
}

void appendExcess(std::string& out, const Section& s, const Digits& d, const FormatSettings& settings)
{
    const int len = static_cast<int>(d.integer.size());
    for (int j = 0; j < len - s.intSlots; ++j)
        appendIntegerDigit(out, s, d.integer[static_cast<size_t>(j)], len - 1 - j, settings);
}

std::string exponentText(const Section& s, int exponent)
{
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < s.minExp)
        digits.insert(0, static_cast<size_t>(s.minExp) - digits.size(), '0');
    if (exponent < 0)
        return "-" + digits;
    return s.expPlus ? "+" + digits : digits;
}

std::string render(const Section& s, const Digits& d, const FormatSettings& settings)
{
    std::string out;
    const int len = static_cast<int>(d.integer.size());
    int slot = 0;
    int frac = 0;
    bool excessDone = false;
    for (const Item& item : s.items) {
        switch (item.kind) {
        case ItemKind::Literal:
            out += item.text;
            break;
        case ItemKind::IntSlot: {
            if (!excessDone) {
                appendExcess(out, s, d, settings);
                excessDone = true;
            }
            const int position = s.intSlots - 1 - slot++;
            if (position < len)
                appendIntegerDigit(out, s, d.integer[static_cast<size_t>(len - 1 - position)], position, settings);
            else if (position < s.minInt)
                appendIntegerDigit(out, s, '0', position, settings);
            break;
        }
        case ItemKind::Point:
            if (!excessDone) {
                appendExcess(out, s, d, settings);
                excessDone = true;
            }
            if (!d.fraction.empty())
                out += settings.decimalSeparator;
            break;
        case ItemKind::FracSlot:
            if (frac < static_cast<int>(d.fraction.size()))
                out += d.fraction[static_cast<size_t>(frac)];
            ++frac;
            break;
        case ItemKind::Exponent:
            out += item.text + exponentText(s, d.exponent);
            break;
        }
    }
    return out;
}

std::string generalText(const Decimal& value, const FormatSettings& settings)
{
    return decimalToGeneralText(value, 15, settings);
}

bool roundsToZero(const Section& s, const Decimal& value)
{
    Digits digits;
    if (!layDigits(s, value, digits))
        return false;
    return digits.integer.find_first_not_of('0') == std::string::npos &&
           digits.fraction.find_first_not_of('0') == std::string::npos;
}

} // namespace

std::string formatDecimal(const std::string& pattern, const Decimal& value, const FormatSettings& settings)
{
    if (pattern.empty())
        return generalText(value, settings);
    const std::vector<std::string> texts = splitSections(pattern);
    const Section first = parseSection(texts[0]);
    Decimal magnitude = value;
    magnitude.negative = false;
    const bool zero = roundsToZero(first, magnitude);
    int chosen = 0;
    if (zero && texts.size() > 2 && !texts[2].empty())
        chosen = 2;
    else if (value.negative && texts.size() > 1 && !texts[1].empty())
        chosen = 1;
    const Section section = chosen == 0 ? first : parseSection(texts[static_cast<size_t>(chosen)]);
    Digits digits;
    if (hasSlots(section) && !layDigits(section, magnitude, digits))
        return generalText(value, settings);
    std::string text = render(section, digits, settings);
    if (chosen == 0 && value.negative && !zero && hasSlots(section))
        text.insert(0, "-");
    return text;
}

std::string formatFloat(const std::string& pattern, long double value, const FormatSettings& settings)
{
    if (!std::isfinite(value))
        return floatToText(value, 15, settings);
    return formatDecimal(pattern, Decimal::fromFloat(value, 18), settings);
}

std::string formatCurrency(const std::string& pattern, int64_t scaled, const FormatSettings& settings)
{
    return formatDecimal(pattern, Decimal::fromCurrency(scaled), settings);
}

} // namespace cave::qs
