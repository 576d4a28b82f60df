// Edit masks: laying a text into a mask, as FormatMaskText does.
#include "qsEditMask.h"

#include "qsFormatSettings.h"

#include <cctype>
#include <vector>

namespace cave::qs {

namespace {

enum class Case { None, Upper, Lower };

struct Element {
    bool placeholder = false;
    char kind = 0;       // the mask character of a placeholder
    std::string literal; // the text of a literal
    Case letterCase = Case::None;
};

struct Mask {
    std::vector<Element> elements;
    bool saveLiterals = true;
    char blank = '_';
    bool blanksLead = false;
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

// Splits off the flag fields; a "\;" stays in the mask as a literal.
std::string_view splitFields(std::string_view text, Mask& mask)
{
    std::vector<size_t> separators;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == ';')
            separators.push_back(i);
    }
    if (separators.empty())
        return text;
    const std::string_view fields = text.substr(separators[0] + 1);
    const size_t second = fields.find(';');
    const std::string_view save = fields.substr(0, second);
    mask.saveLiterals = !(save.size() == 1 && save[0] == '0');
    if (second != std::string_view::npos && second + 1 < fields.size())
        mask.blank = fields[second + 1];
    return text.substr(0, separators[0]);
}

Mask parseMask(std::string_view text, const FormatSettings& settings)
{
    Mask mask;
    text = splitFields(text, mask);
    Case current = Case::None;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '!') {
            mask.blanksLead = true;
        } else if (c == '<' && i + 1 < text.size() && text[i + 1] == '>') {
            current = Case::None;
            ++i;
        } else if (c == '>' || c == '<') {
            current = c == '>' ? Case::Upper : Case::Lower;
        } else if (c == '\\') {
            if (i + 1 < text.size())
                mask.elements.push_back({false, 0, std::string(1, text[++i])});
        } else if (isPlaceholder(c)) {
            mask.elements.push_back({true, c, {}, current});
        } else if (c == ':') {
            mask.elements.push_back({false, 0, settings.timeSeparator});
        } else if (c == '/') {
            mask.elements.push_back({false, 0, settings.dateSeparator});
        } else {
            mask.elements.push_back({false, 0, std::string(1, c == '_' ? ' ' : c)});
        }
    }
    return mask;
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

size_t placeholderCount(const Mask& mask)
{
    size_t n = 0;
    for (const Element& e : mask.elements)
        n += e.placeholder ? 1 : 0;
    return n;
}

size_t characterCount(std::string_view text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += nextCharacter(text, i).size())
        ++n;
    return n;
}

} // namespace

std::string formatMaskText(std::string_view editMask, std::string_view value, const FormatSettings& settings)
{
    const Mask mask = parseMask(editMask, settings);
    size_t leading = 0;
    if (mask.blanksLead && !mask.saveLiterals) {
        const size_t slots = placeholderCount(mask);
        const size_t chars = characterCount(value);
        leading = chars < slots ? slots - chars : 0;
    }
    std::string out;
    size_t pos = 0;
    for (const Element& e : mask.elements) {
        if (!e.placeholder) {
            out += e.literal;
            if (mask.saveLiterals && value.substr(pos, e.literal.size()) == e.literal)
                pos += e.literal.size();
            continue;
        }
        if (leading > 0) {
            --leading;
            out += mask.blank;
        } else if (pos < value.size()) {
            const std::string_view ch = nextCharacter(value, pos);
            pos += ch.size();
            if (fits(e.kind, ch))
                out += withCase(ch, e.letterCase);
            else
                out += mask.blank;
        } else {
            out += mask.blank;
        }
    }
    return out;
}

} // namespace cave::qs
