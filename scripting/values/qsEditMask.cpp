// Edit masks: laying a text into a mask, as FormatMaskText does.
//
// The mask is read element by element, twice (its placeholders counted, then the text written),
// without a list of its elements: time and memory stay in proportion to the mask, the value and
// the text, whatever their sizes.
#include "qsEditMask.h"

#include "qsFormatSettings.h"
#include "qsRunControl.h"
#include "qsTextOutput.h"

#include <cctype>

namespace cave::qs {

namespace {

enum class Case { None, Upper, Lower };

// One element of a mask as the reader finds it.
struct Element {
    bool placeholder = false;
    char kind = 0;            // the mask character of a placeholder
    std::string_view literal; // the text of a literal
    Case letterCase = Case::None;
};

struct Mask {
    std::string_view text; // the mask itself, the flag fields split off
    bool saveLiterals = true;
    char blank = '_';
};

bool isPlaceholder(char c)
{
    switch (c) {
    case 'L':
    case 'l':
    case 'A':
    case 'a':
    case 'C':
    case 'c':
    case '0':
    case '9':
    case '#':
        return true;
    default:
        return false;
    }
}

// Splits off the flag fields at the first ";" (a "\;" stays in the mask as a literal).
Mask splitFields(std::string_view text)
{
    Mask mask;
    mask.text = text;
    size_t separator = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == ';') {
            separator = i;
            break;
        }
    }
    if (separator == std::string_view::npos)
        return mask;
    const std::string_view fields = text.substr(separator + 1);
    const size_t second = fields.find(';');
    const std::string_view save = fields.substr(0, second);
    mask.saveLiterals = !(save.size() == 1 && save[0] == '0');
    if (second != std::string_view::npos && second + 1 < fields.size())
        mask.blank = fields[second + 1];
    mask.text = text.substr(0, separator);
    return mask;
}

// Reads a mask's elements in order (the same elements on every pass).
class ElementReader {
  public:
    ElementReader(std::string_view text, const FormatSettings& settings) : m_text(text), m_settings(settings) {}
    bool next(Element& element);
    // Whether a "!" was read so far.
    bool blanksLead() const { return m_blanksLead; }

  private:
    std::string_view m_text;
    const FormatSettings& m_settings;
    size_t m_at = 0;
    qint64 m_read = 0;
    Case m_case = Case::None;
    bool m_blanksLead = false;
};

bool ElementReader::next(Element& element)
{
    static constexpr std::string_view kBlankLiteral = " ";
    const std::string_view t = m_text;
    while (m_at < t.size()) {
        TqsRunControl::inLoop(m_read++, 1 << 16);
        const char c = t[m_at++];
        if (c == '!') {
            m_blanksLead = true;
        } else if (c == '<' && m_at < t.size() && t[m_at] == '>') {
            m_case = Case::None;
            ++m_at;
        } else if (c == '>' || c == '<') {
            m_case = c == '>' ? Case::Upper : Case::Lower;
        } else if (c == '\\') {
            if (m_at < t.size()) {
                element = Element{false, 0, t.substr(m_at++, 1)};
                return true;
            }
        } else if (isPlaceholder(c)) {
            element = Element{true, c, {}, m_case};
            return true;
        } else if (c == ':') {
            element = Element{false, 0, m_settings.timeSeparator};
            return true;
        } else if (c == '/') {
            element = Element{false, 0, m_settings.dateSeparator};
            return true;
        } else {
            element = Element{false, 0, c == '_' ? kBlankLiteral : t.substr(m_at - 1, 1)};
            return true;
        }
    }
    return false;
}

// The next character of a UTF-8 text: one byte, or a whole multi-byte sequence.
std::string_view nextCharacter(std::string_view text, size_t at)
{
    size_t n = 1;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xC0) {
        while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
            ++n;
    }
    return text.substr(at, n);
}

bool fits(char kind, std::string_view ch)
{
    const auto c = static_cast<unsigned char>(ch[0]);
    const bool letter = std::isalpha(c) || c >= 0x80;
    const bool digit = std::isdigit(c) != 0;
    switch (kind) {
    case 'L':
    case 'l':
        return letter;
    case 'A':
    case 'a':
        return letter || digit;
    case '0':
    case '9':
        return digit;
    case '#':
        return digit || c == '+' || c == '-';
    default:
        return true; // C, c
    }
}

std::string withCase(std::string_view ch, Case letterCase)
{
    std::string out(ch);
    if (out.size() == 1 && letterCase != Case::None) {
        const auto c = static_cast<unsigned char>(out[0]);
        out[0] = static_cast<char>(letterCase == Case::Upper ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

size_t characterCount(std::string_view text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += nextCharacter(text, i).size())
        ++n;
    return n;
}

// Writes (or only measures, without `text`) the value laid into the mask; answers the length.
size_t layInto(std::string_view editMask, std::string_view value, const FormatSettings& settings, std::string* text)
{
    const Mask mask = splitFields(editMask);
    size_t placeholders = 0;
    bool blanksLead = false;
    {
        ElementReader reader(mask.text, settings);
        Element e;
        while (reader.next(e))
            placeholders += e.placeholder ? 1 : 0;
        blanksLead = reader.blanksLead();
    }
    size_t leading = 0;
    if (blanksLead && !mask.saveLiterals) {
        const size_t chars = characterCount(value);
        leading = chars < placeholders ? placeholders - chars : 0;
    }
    TqsTextOutput out{text};
    const auto put = [&](std::string_view s) { out.add(s); };
    const std::string_view blank(&mask.blank, 1);
    size_t pos = 0;
    ElementReader reader(mask.text, settings);
    Element e;
    while (reader.next(e)) {
        if (!e.placeholder) {
            put(e.literal);
            if (mask.saveLiterals && value.substr(pos, e.literal.size()) == e.literal)
                pos += e.literal.size();
            continue;
        }
        if (leading > 0) {
            --leading;
            put(blank);
        } else if (pos < value.size()) {
            const std::string_view ch = nextCharacter(value, pos);
            pos += ch.size();
            if (fits(e.kind, ch))
                put(withCase(ch, e.letterCase));
            else
                put(blank);
        } else {
            put(blank);
        }
    }
    return out.length;
}

} // namespace

std::string formatMaskText(std::string_view editMask, std::string_view value, const FormatSettings& settings)
{
    std::string text;
    text.reserve(layInto(editMask, value, settings, nullptr));
    layInto(editMask, value, settings, &text);
    return text;
}

size_t formattedMaskTextLength(std::string_view editMask, std::string_view value, const FormatSettings& settings)
{
    return layInto(editMask, value, settings, nullptr);
}

} // namespace cave::qs
