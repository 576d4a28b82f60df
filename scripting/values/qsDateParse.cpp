// Reading dates and times from text by the locale settings.
#include "qsDateFormat.h"

#include "qsDateUtils.h"
#include "qsFormatSettings.h"

#include <cctype>
#include <cmath>

namespace cave::qs {

namespace {

enum class Order { DMY, MDY, YMD };

// The first d, m or y in the short date format decides the order: "yyyy/mm/dd" gives YMD. A format
// with none of these letters falls back to MDY.
Order dateOrder(const std::string& shortDateFormat)
{
    for (char c : shortDateFormat) {
        switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'd':
            return Order::DMY;
        case 'm':
            return Order::MDY;
        case 'y':
            return Order::YMD;
        default:
            break;
        }
    }
    return Order::MDY;
}

// A cursor over the text being read.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    size_t pos() const { return m_pos; }
    void setPos(size_t pos) { m_pos = pos; }

    // Up to 9 digits; `digits` gets how many were read.
    bool number(int& value, int& digits)
    {
        value = 0;
        digits = 0;
        while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
            // A tenth digit is refused, so value stays at most 999 999 999 and cannot overflow an
            // int.
            if (digits == 9)
                return false;
            value = value * 10 + (m_text[m_pos++] - '0');
            ++digits;
        }
        return digits > 0;
    }

    bool text(std::string_view word, bool ignoreCase)
    {
        // An empty word never matches, so an empty separator or AM/PM text in the settings simply
        // fails to match.
        if (word.empty() || m_text.size() - m_pos < word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i) {
            const char a = m_text[m_pos + i];
            const char b = word[i];
            if (ignoreCase ? std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(b))
                           : a != b)
                return false;
        }
        m_pos += word.size();
        return true;
    }

  private:
    std::string_view m_text;
    size_t m_pos = 0;
};

int currentYear()
{
    const auto today = decodeDate(currentDateTime());
    // Falls back to 2000 when today's date cannot be decoded.
    return today ? today->year : 2000;
}

// Worked example, with the current year 2024 and a window of 50: the pivot is 1974. The year "30"
// becomes 2030, which lies in [1974, 2074) and is kept. The year "80" becomes 2080 and moves back
// to 1980. With a window of 0, the year stays in the current century.
int expandYear(int year, int digits, const FormatSettings& settings)
{
    if (digits > 2)
        return year;
    const int now = currentYear();
    int full = now - now % 100 + year;
    const int window = settings.twoDigitYearCenturyWindow;
    if (window > 0) {
        const int pivot = now - window;
        if (full < pivot)
            full += 100;
        else if (full >= pivot + 100)
            full -= 100;
    }
    return full;
}

std::optional<double> scanDate(Scanner& s, const FormatSettings& settings)
{
    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    s.skipBlanks();
    // The loop stops at the first number with no separator after it. A trailing separator ("1/2/")
    // makes the next number read fail, so the whole date fails.
    while (count < 3) {
        if (!s.number(values[count], digits[count]))
            return std::nullopt;
        ++count;
        if (!s.text(settings.dateSeparator, false))
            break;
    }
    if (count < 2)
        return std::nullopt;
    int year = currentYear();
    int yearDigits = 4;
    int month = 0;
    int day = 0;
    const Order order = dateOrder(settings.shortDateFormat);
    // With only two numbers, the year is the current one, and yearDigits stays 4 so expandYear
    // leaves it as is.
    if (count == 2) {
        month = order == Order::DMY ? values[1] : values[0];
        day = order == Order::DMY ? values[0] : values[1];
    } else if (order == Order::DMY) {
        day = values[0];
        month = values[1];
        year = values[2];
        yearDigits = digits[2];
    } else if (order == Order::MDY) {
        month = values[0];
        day = values[1];
        year = values[2];
        yearDigits = digits[2];
    } else {
        year = values[0];
        yearDigits = digits[0];
        month = values[1];
        day = values[2];
    }
    // encodeDate refuses impossible dates, such as day 31 in February.
    return encodeDate(expandYear(year, yearDigits, settings), month, day);
}

// Reads an AM or PM marker: 0 none, 1 AM, 2 PM.
int scanAmPm(Scanner& s, const FormatSettings& settings)
{
    s.skipBlanks();
    if (s.text(settings.timeAMString, true) || s.text("AM", true))
        return 1;
    if (s.text(settings.timePMString, true) || s.text("PM", true))
        return 2;
    return 0;
}

std::optional<double> scanTime(Scanner& s, const FormatSettings& settings)
{
    int part[4] = {0, 0, 0, 0};
    int digits = 0;
    s.skipBlanks();
    if (!s.number(part[0], digits))
        return std::nullopt;
    int read = 1;
    // A fraction is read only after all of hour, minute and second, and its digits are taken as a
    // millisecond count as written.
    while (read < 3 && s.text(settings.timeSeparator, false)) {
        if (!s.number(part[read], digits))
            return std::nullopt;
        ++read;
    }
    if (read == 3 && s.text(settings.decimalSeparator, false)) {
        if (!s.number(part[3], digits))
            return std::nullopt;
        ++read;
    }
    const int marker = scanAmPm(s, settings);
    if (read == 1 && marker == 0)
        return std::nullopt;
    // 12 AM becomes hour 0, 12 PM stays 12, and 3 PM becomes 15. An hour above 12 with a marker is
    // refused.
    if (marker != 0) {
        if (part[0] > 12)
            return std::nullopt;
        if (part[0] == 12)
            part[0] = 0;
        if (marker == 2)
            part[0] += 12;
    }
    return encodeTime(part[0], part[1], part[2], part[3]);
}

template <typename ScanFn>
std::optional<double> scanWhole(std::string_view text, const FormatSettings& settings, ScanFn scan)
{
    Scanner s(text);
    const auto value = scan(s, settings);
    s.skipBlanks();
    // Blanks may trail the value; any other leftover text fails the whole read.
    if (!value || !s.atEnd())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> textToDate(std::string_view text, const FormatSettings& settings)
{
    return scanWhole(text, settings, scanDate);
}

std::optional<double> textToTime(std::string_view text, const FormatSettings& settings)
{
    return scanWhole(text, settings, scanTime);
}

std::optional<double> textToDateTime(std::string_view text, const FormatSettings& settings)
{
    // When no date is found, a fresh read of the whole text as a time is tried, so a partial date
    // scan leaves no trace. A date may stand alone or be followed by a time.
    Scanner s(text);
    const auto date = scanDate(s, settings);
    if (!date)
        return textToTime(text, settings);
    s.skipBlanks();
    if (s.atEnd())
        return date;
    const auto time = scanTime(s, settings);
    s.skipBlanks();
    if (!time || !s.atEnd())
        return std::nullopt;
    // Before 1899 the time of day counts away from zero.
    return *date < 0 ? *date - *time : *date + *time;
}

} // namespace cave::qs
