// Date and time texts: FormatDateTime patterns and reading dates and times.
#include "qsDateFormat.h"

#include "qsDateUtils.h"
#include "qsFormatSettings.h"
#include "qsRunControl.h"
#include "qsTextOutput.h"

#include <cctype>
#include <cmath>

namespace cave::qs {

namespace {

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsWithNoCase(std::string_view text, size_t at, std::string_view word)
{
    // Callers pass an index inside text, so the subtraction is the remaining length and cannot
    // wrap.
    if (text.size() - at < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (lower(text[at + i]) != lower(word[i]))
            return false;
    }
    return true;
}

// How many times the letter at `at` repeats, counted up to `most` (no field takes more: a long
// run is read in fields of that size, each counting only its own).
size_t runOf(std::string_view text, size_t at, size_t most = 7)
{
    // The match is case-insensitive, so "Dd" is a run of 2. With most = 7, "dddddddd" reads as 7;
    // dayField then consumes 6, and the last two letters start a new field.
    size_t n = 1;
    while (n < most && at + n < text.size() && lower(text[at + n]) == lower(text[at]))
        ++n;
    return n;
}

std::string number(int value, int width)
{
    // Pads with leading zeros up to width and never truncates: number(5, 2) gives "05", while
    // number(2024, 2) stays "2024".
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

// 0 = Sunday.
int dayOfWeekOf(const DateParts& date)
{
    // Shifting by one makes the result index the day-name arrays from Sunday. A date that cannot
    // be encoded falls back to 0.
    const auto day = encodeDate(date.year, date.month, date.day);
    return day ? dayOfWeek(*day) - 1 : 0;
}

bool hasAmPm(std::string_view pattern)
{
    // Quoted text is skipped, so a literal "am/pm" inside quotes does not switch hours to 12-hour
    // form. One am/pm anywhere in the pattern makes every h field in it 12-hour.
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (startsWithNoCase(pattern, i, "am/pm") || startsWithNoCase(pattern, i, "a/p") ||
                   startsWithNoCase(pattern, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// Writes a pattern into `text`, or only counts its length without `text`.
class Writer {
  public:
    // With a null text, m_out only counts, so the same write pass serves both measuring and
    // producing.
    Writer(const FormatSettings& settings, const DateParts& date, const TimeParts& time, std::string* text)
        : m_settings(settings), m_date(date), m_time(time), m_out{text}
    {
    }

    void write(std::string_view pattern, int depth);
    size_t length() const { return m_out.length; }

  private:
    void put(std::string_view s) { m_out.add(s); }
    void put(char c) { m_out.add(c); }
    size_t field(std::string_view p, size_t i, int depth, bool twelve);
    size_t dayField(size_t n, int depth);
    size_t amPm(std::string_view p, size_t i);
    int hour(bool twelve) const
    {
        if (!twelve)
            return m_time.hour;
        const int h = m_time.hour % 12;
        return h == 0 ? 12 : h;
    }

    const FormatSettings& m_settings;
    DateParts m_date;
    TimeParts m_time;
    TqsTextOutput m_out;
    // Set by field() after each field it handles: true only right after an h field, so a following
    // m or mm prints minutes. Quotes, separators and literal characters leave it unchanged, as in
    // "hh:mm". The flag is shared with nested writes.
    bool m_afterHour = false;
};

void Writer::write(std::string_view pattern, int depth)
{
    const bool twelve = hasAmPm(pattern);
    size_t i = 0;
    qint64 fields = 0;
    while (i < pattern.size()) {
        TqsRunControl::inLoop(fields++, 1 << 16);
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            // An unclosed quote makes the rest of the pattern literal; i then becomes size + 1,
            // which still ends the loop.
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            put(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '/') {
            put(m_settings.dateSeparator);
            ++i;
        } else if (c == ':') {
            put(m_settings.timeSeparator);
            ++i;
        } else {
            i = field(pattern, i, depth, twelve);
        }
    }
}

size_t Writer::dayField(size_t n, int depth)
{
    // n comes from runOf and is at most 7. A value of 5 writes the short date and 6 or more the
    // long date, each expanded only while depth < 2, so a settings format that contains ddddd
    // cannot recurse without end.
    const int weekday = dayOfWeekOf(m_date);
    switch (n) {
    case 1:
        put(std::to_string(m_date.day));
        break;
    case 2:
        put(number(m_date.day, 2));
        break;
    case 3:
        put(m_settings.shortDayNames[static_cast<size_t>(weekday)]);
        break;
    case 4:
        put(m_settings.longDayNames[static_cast<size_t>(weekday)]);
        break;
    case 5:
        if (depth < 2)
            write(m_settings.shortDateFormat, depth + 1);
        break;
    default:
        if (depth < 2)
            write(m_settings.longDateFormat, depth + 1);
        break;
    }
    return std::min<size_t>(n, 6);
}

size_t Writer::amPm(std::string_view p, size_t i)
{
    // Hours from 12 to 23 count as PM.
    const bool pm = m_time.hour >= 12;
    // The letters are copied from the pattern, so their case is kept: "AM/PM" at 15:00 writes
    // "PM", and "a/p" writes "p". The form "ampm" uses the settings' texts and consumes 4 letters.
    if (startsWithNoCase(p, i, "am/pm")) {
        const char first = p[i + (pm ? 3 : 0)];
        put(first);
        put(p[i + (pm ? 4 : 1)]);
        return 5;
    }
    if (startsWithNoCase(p, i, "a/p")) {
        put(p[i + (pm ? 2 : 0)]);
        return 3;
    }
    put(pm ? m_settings.timePMString : m_settings.timeAMString);
    return 4;
}

// Writes the field at `i` and returns the index after it.
size_t Writer::field(std::string_view p, size_t i, int depth, bool twelve)
{
    const char c = lower(p[i]);
    const size_t n = runOf(p, i);
    bool hourField = false;
    size_t used = n;
    switch (c) {
    // c always consumes one letter. The time is appended only when some time part is nonzero, so
    // midnight shows the date alone.
    case 'c':
        used = 1;
        if (depth < 2) {
            write(m_settings.shortDateFormat, depth + 1);
            if (m_time.hour || m_time.minute || m_time.second || m_time.msec) {
                put(' ');
                write(m_settings.longTimeFormat, depth + 1);
            }
        }
        break;
    case 'd':
        used = dayField(n, depth);
        break;
    case 'm':
        used = std::min<size_t>(n, 4);
        // With one or two m right after an hour field, the field is minutes; with three or four it
        // is always a month name, indexed from 0 by month - 1.
        if (m_afterHour && used <= 2)
            put(used == 1 ? std::to_string(m_time.minute) : number(m_time.minute, 2));
        else if (used <= 2)
            put(used == 1 ? std::to_string(m_date.month) : number(m_date.month, 2));
        else
            put((used == 3 ? m_settings.shortMonthNames
                           : m_settings.longMonthNames)[static_cast<size_t>(m_date.month - 1)]);
        break;
    case 'y':
        used = std::min<size_t>(n, 4);
        // One or two y print year % 100 padded to two digits (2005 gives "05"); three or four
        // print the four-digit year.
        put(used <= 2 ? number(m_date.year % 100, 2) : number(m_date.year, 4));
        break;
    case 'h':
        used = std::min<size_t>(n, 2);
        put(used == 1 ? std::to_string(hour(twelve)) : number(hour(twelve), 2));
        hourField = true;
        break;
    case 'n':
        used = std::min<size_t>(n, 2);
        put(used == 1 ? std::to_string(m_time.minute) : number(m_time.minute, 2));
        break;
    case 's':
        used = std::min<size_t>(n, 2);
        put(used == 1 ? std::to_string(m_time.second) : number(m_time.second, 2));
        break;
    case 'z':
        // Only a run of three or more takes the padded form; a run of two is read as two separate
        // one-letter fields.
        used = n >= 3 ? 3 : 1;
        put(used == 1 ? std::to_string(m_time.msec) : number(m_time.msec, 3));
        break;
    case 't':
        used = std::min<size_t>(n, 2);
        if (depth < 2)
            write(used == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat, depth + 1);
        break;
    case 'a':
        // Any other word starting with a is written as a literal 'a'.
        if (startsWithNoCase(p, i, "am/pm") || startsWithNoCase(p, i, "a/p") || startsWithNoCase(p, i, "ampm"))
            return i + amPm(p, i);
        put(p[i]);
        return i + 1;
    default:
        put(p[i]);
        return i + 1;
    }
    // Only fields that reach this point update the flag; literals returned early above leave it as
    // it was.
    m_afterHour = hourField;
    return i + used;
}

bool decodeAll(double dateTime, DateParts& date, TimeParts& time)
{
    const auto d = decodeDate(dateTime);
    if (!d)
        return false;
    date = *d;
    time = decodeTime(dateTime);
    return true;
}

} // namespace

// The pattern is written twice: first to count the length and reserve exactly that much, then to
// produce the text. A day number that cannot be decoded gives nothing.
std::optional<std::string> formatDateTime(std::string_view pattern, double dateTime, const FormatSettings& settings)
{
    DateParts date;
    TimeParts time;
    if (!decodeAll(dateTime, date, time))
        return std::nullopt;
    const std::string_view shown = pattern.empty() ? std::string_view("c") : pattern;
    Writer counter(settings, date, time, nullptr);
    counter.write(shown, 0);
    std::string text;
    text.reserve(counter.length());
    Writer writer(settings, date, time, &text);
    writer.write(shown, 0);
    return text;
}

// Only the counting pass runs, so the size can be checked before any text is built.
std::optional<size_t> formattedDateTimeLength(std::string_view pattern, double dateTime, const FormatSettings& settings)
{
    DateParts date;
    TimeParts time;
    if (!decodeAll(dateTime, date, time))
        return std::nullopt;
    Writer counter(settings, date, time, nullptr);
    counter.write(pattern.empty() ? std::string_view("c") : pattern, 0);
    return counter.length();
}

std::optional<std::string> dateToText(double dateTime, const FormatSettings& settings)
{
    return formatDateTime(settings.shortDateFormat, dateTime, settings);
}

std::optional<std::string> timeToText(double dateTime, const FormatSettings& settings)
{
    return formatDateTime(settings.longTimeFormat, dateTime, settings);
}

std::optional<std::string> dateTimeToText(double dateTime, const FormatSettings& settings)
{
    // "c" gives the short date, followed by the long time unless the time is midnight.
    return formatDateTime("c", dateTime, settings);
}

} // namespace cave::qs
