// Decimal digits of numbers: general float text and number parsing.
#include "qsDecimal.h"

#include "qsFormatSettings.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cave::qs {

namespace {

// Digits beyond what an 80-bit float holds, so that rounding sees the tail.
constexpr int kRawDigits = 21;

// Each leading zero dropped lowers the exponent by one, so the value stays the same: digits "0012"
// with exponent 3 become "12" with exponent 1. If every digit was zero, the result is the unsigned
// zero.
void stripLeadingZeros(Decimal& d)
{
    size_t n = 0;
    while (n < d.digits.size() && d.digits[n] == '0')
        ++n;
    d.digits.erase(0, n);
    d.exponent -= static_cast<int>(n);
    if (d.digits.empty()) {
        d.exponent = 0;
        d.negative = false;
    }
}

// Keeps `keep` leading digits, rounding half away from zero.
void keepDigits(Decimal& d, int keep)
{
    // With no more digits than asked for, there is nothing to round, and the digits are left as
    // they are.
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The rounding place lies left of the first digit, so the value is below half of it: 0.006
    // (digits "6", exponent -2) rounded to one decimal gives keep -1 and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        d.negative = false;
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    // The carry turns trailing nines into zeros; if every kept digit was 9, or keep is 0, a new
    // leading 1 raises the exponent, so 9.99 (digits "999", exponent 1) kept to 2 digits becomes
    // "1" with exponent 2, that is 10.
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    d.trimTrailingZeros();
    stripLeadingZeros(d);
}

std::string exponentText(int exponent)
{
    return exponent < 0 ? "-" + std::to_string(-exponent) : std::to_string(exponent);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

Decimal Decimal::fromFloat(long double value, int significant)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    char buf[64];
    // Scientific form with precision kRawDigits - 1 writes kRawDigits significant digits as
    // "d.ddd...e+XX".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kRawDigits - 1);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t e = text.find('e');
    for (; i < e; ++i) {
        if (text[i] != '.')
            d.digits += text[i];
    }
    int exp10 = 0;
    // std::from_chars for integers rejects a leading '+', so it is skipped; the exponent is raised
    // by one because "1.2345e+03" is 0.12345 x 10^4 in this struct's form.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exp10);
    d.exponent = exp10 + 1;
    d.trimTrailingZeros();
    stripLeadingZeros(d);
    d.roundToSignificant(significant);
    return d;
}

Decimal Decimal::fromCurrency(int64_t scaled)
{
    Decimal d;
    if (scaled == 0)
        return d;
    d.negative = scaled < 0;
    // Magnitude in unsigned arithmetic: -INT64_MIN does not fit an int64.
    uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    d.digits = std::to_string(magnitude);
    // The last four digits are the fraction: 12345 (1.2345) gives digits "12345" with exponent 1,
    // and 1 (0.0001) gives exponent -3.
    d.exponent = static_cast<int>(d.digits.size()) - 4;
    d.trimTrailingZeros();
    return d;
}

void Decimal::roundToDecimals(int decimals)
{
    // The exponent counts the digits before the point, so keeping exponent + decimals digits ends
    // the number at that decimal place: 1.2345 (exponent 1) to 2 decimals keeps 3 digits and gives
    // 1.23.
    keepDigits(*this, exponent + decimals);
}

void Decimal::roundToSignificant(int significant)
{
    keepDigits(*this, significant);
}

void Decimal::trimTrailingZeros()
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty()) {
        exponent = 0;
        negative = false;
    }
}

std::string decimalToGeneralText(const Decimal& source, int precision, const FormatSettings& settings)
{
    Decimal d = source;
    // Rounding comes first so the notation choice sees any carry, as when 9.99 at two significant
    // digits becomes 10.
    d.roundToSignificant(precision);
    if (d.isZero())
        return "0";
    std::string out = d.negative ? "-" : "";
    const int len = static_cast<int>(d.digits.size());
    // An exponent below -4 means the value is under 0.00001; for example, 1.5e-7 is digits "15"
    // with exponent -6 and is written "1.5E-7".
    if (d.exponent > precision || d.exponent < -4) {
        out += d.digits[0];
        if (len > 1)
            out += settings.decimalSeparator + d.digits.substr(1);
        out += 'E' + exponentText(d.exponent - 1);
        return out;
    }
    // Zeros go between the point and the digits: digits "123" with exponent -2 give 0.00123.
    if (d.exponent <= 0) {
        out += '0' + settings.decimalSeparator + std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
        return out;
    }
    // A whole number gets zeros appended: digits "15" with exponent 4 give 1500.
    if (len <= d.exponent)
        return out + d.digits + std::string(static_cast<size_t>(d.exponent - len), '0');
    const auto point = static_cast<size_t>(d.exponent);
    return out + d.digits.substr(0, point) + settings.decimalSeparator + d.digits.substr(point);
}

std::string floatToText(long double value, int precision, const FormatSettings& settings)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    return decimalToGeneralText(Decimal::fromFloat(value, precision), precision, settings);
}

std::string currencyToText(int64_t scaled, const FormatSettings& settings)
{
    // Amounts have at most 15 integer digits (16 after a carry) and an exponent no lower than -3,
    // so with precision 18 the text is always in fixed notation.
    return decimalToGeneralText(Decimal::fromCurrency(scaled), 18, settings);
}

std::optional<long double> textToFloat(std::string_view text, const FormatSettings& settings)
{
    text = trimmed(text);
    // The text is rebuilt with '.' as the point because std::from_chars follows neither the locale
    // nor the settings; a '+' is copied but skipped before parsing, since from_chars rejects it.
    std::string normal;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        normal += text[i++];
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        normal += text[i++];
        digits = true;
    }
    const std::string& sep = settings.decimalSeparator;
    if (!sep.empty() && text.substr(i, sep.size()) == sep) {
        i += sep.size();
        normal += '.';
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            normal += text[i++];
            digits = true;
        }
    }
    // At least one digit, before or after the separator, is needed, so a lone separator or sign
    // fails.
    if (!digits)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            normal += text[i++];
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return std::nullopt;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            normal += text[i++];
    }
    if (i != text.size())
        return std::nullopt;
    const char* first = normal.data();
    if (*first == '+')
        ++first;
    long double value = 0;
    const auto res = std::from_chars(first, normal.data() + normal.size(), value);
    // An exponent out of range makes from_chars report an error, so overflow yields no value.
    if (res.ec != std::errc() || res.ptr != normal.data() + normal.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int32_t> textToInteger(std::string_view text)
{
    // Only leading blanks are skipped; a trailing blank leaves unparsed text, and the parse fails.
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    uint64_t magnitude = 0;
    // A magnitude beyond 64 bits makes from_chars fail; a second sign fails too, since parsing
    // into an unsigned type accepts no sign.
    const auto res = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    // Hexadecimal texts may spell the bit pattern of a negative number.
    const uint64_t limit = base == 16 && !negative ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    // For example, "$FFFFFFFF" is within the unsigned hexadecimal limit and becomes -1 through the
    // 32-bit cast below; "-2147483648" is within the negative limit, while "2147483648" fails.
    if (magnitude > limit)
        return std::nullopt;
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

} // namespace cave::qs
