// Locale settings that number and date texts of the scripting engine follow.
#include "qsFormatSettings.h"

#include "DisplayTexts.h"

#include <QLocale>

#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

namespace cave::qs {

namespace {

std::string utf8(const QString& text)
{
    // toStdString gives UTF-8, which all FormatSettings strings hold.
    return text.toStdString();
}

// Guards g_settings in both formatSettings and setFormatSettings.
std::mutex g_mutex;
// Built on first use; after that it is assigned in place and never replaced.
std::unique_ptr<FormatSettings> g_settings;

// Length of the run of `c` starting at `i`.
size_t runLength(const std::string& s, size_t i, char c)
{
    size_t n = 0;
    while (i + n < s.size() && s[i + n] == c)
        ++n;
    return n;
}

void appendLiteral(std::string& out, const std::string& text)
{
    for (char c : text) {
        // Letters and the engine's pattern signs are wrapped in single quotes so they stay
        // literal, e.g. "h" becomes "'h'".
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '/' || c == ':' || c == '"') {
            out += '\'';
            out += c;
            out += '\'';
        } else {
            out += c;
        }
    }
}

// A separator taken from a pattern, or `fallback` when it holds no punctuation of its own
// (empty, blanks only, or letters and digits that would not read back).
std::string usableSeparator(const std::string& text, const std::string& fallback)
{
    bool punctuation = false;
    for (const QChar c : QString::fromStdString(text)) {
        // Any letter, digit or quote mark rejects the whole text, so " de " gives the fallback.
        if (c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return fallback;
        if (!c.isSpace())
            punctuation = true;
    }
    // Empty or blank-only text also gives the fallback; ". " is kept as it is.
    return punctuation ? text : fallback;
}

// The fields of a Qt pattern in order (quoted text skipped): letter, run length, and the
// literal text after it up to the next field.
struct QtField {
    char letter;
    size_t length;
    std::string after;
};

std::vector<QtField> qtFields(const std::string& qt)
{
    std::vector<QtField> fields;
    size_t i = 0;
    while (i < qt.size()) {
        const char c = qt[i];
        // Quoted text is skipped whole and is not added to the previous field's after; an unclosed
        // quote swallows the rest.
        if (c == '\'') {
            const size_t close = qt.find('\'', i + 1);
            i = close == std::string::npos ? qt.size() : close + 1;
            continue;
        }
        // One run of a letter is one field: "dd.MM.yyyy" gives d 2 ".", M 2 "." and y 4 "".
        if (std::isalpha(static_cast<unsigned char>(c))) {
            const size_t n = runLength(qt, i, c);
            fields.push_back({c, n, std::string()});
            i += n;
            continue;
        }
        // Punctuation before the first field has no field to join and is dropped.
        if (!fields.empty())
            fields.back().after += c;
        ++i;
    }
    return fields;
}

// The short date as three numbers in the locale's order with a four-digit year, so that the
// date reader reads back what the date writer writes (month names and two-digit years do not).
void numericDate(const std::string& qt, FormatSettings& s)
{
    std::string order;
    std::string separator;
    size_t dayDigits = 1;
    size_t monthDigits = 1;
    for (const QtField& field : qtFields(qt)) {
        char kind = 0;
        // Only d and dd count as day; ddd and dddd are day names and are skipped.
        if (field.letter == 'd' && field.length <= 2) {
            kind = 'd';
            dayDigits = field.length;
        } else if (field.letter == 'M') {
            kind = 'm';
            // MMM and longer still count as month but are written as mm, turning month names into
            // numbers.
            monthDigits = std::min<size_t>(field.length, 2);
        } else if (field.letter == 'y') {
            kind = 'y';
        }
        // Other letters and repeats of a kind already seen are ignored, so the first d, M and y
        // fix the order.
        if (!kind || order.find(kind) != std::string::npos)
            continue;
        order += kind;
        // The separator is the literal after the first of the three, e.g. "." for "dd.MM.yyyy".
        if (order.size() == 1)
            separator = field.after;
    }
    // A pattern missing any of the three leaves dateSeparator and shortDateFormat as they were.
    if (order.size() != 3)
        return; // keep the settings' own
    s.dateSeparator = usableSeparator(separator, "/");
    std::string format;
    for (char kind : order) {
        if (!format.empty())
            format += '/';
        // "dd.MM.yyyy" gives order "dmy" and "dd/mm/yyyy"; the year is always written with four
        // digits.
        format += kind == 'd' ? std::string(dayDigits, 'd') : kind == 'm' ? std::string(monthDigits, 'm') : "yyyy";
    }
    s.shortDateFormat = format;
}

// Hours, minutes and (for the long form) seconds as numbers, then the AM/PM text when the
// locale counts hours to 12: the time reader reads back what the time writer writes.
void numericTime(const std::string& qt, FormatSettings& s)
{
    size_t hourDigits = 0;
    bool twelve = false;
    std::string separator;
    for (const QtField& field : qtFields(qt)) {
        // Only the first hour field, H or h, sets the digit count and the separator after it.
        if ((field.letter == 'h' || field.letter == 'H') && hourDigits == 0) {
            hourDigits = std::min<size_t>(field.length, 2);
            separator = field.after;
        } else if (field.letter == 'A' || field.letter == 'a') {
            twelve = true;
        }
    }
    // With no hour field the time settings stay as they were.
    if (hourDigits == 0)
        return;
    s.timeSeparator = usableSeparator(separator, ":");
    const std::string hour(hourDigits, 'h');
    // "h:mm:ss AP" gives short "h:nn ampm" and long "h:nn:ss ampm".
    s.shortTimeFormat = hour + ":nn" + (twelve ? " ampm" : "");
    s.longTimeFormat = hour + ":nn:ss" + (twelve ? " ampm" : "");
    // An AM/PM text must be nonempty and free of digits, ':', '.' and ',', which the time reader
    // would take as part of the time.
    auto readable = [](const std::string& text) {
        if (text.empty())
            return false;
        for (char c : text) {
            if (std::isdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.' || c == ',')
                return false;
        }
        return true;
    };
    // Equal AM and PM texts could not tell the halves of the day apart, so they are also replaced.
    if (!readable(s.timeAMString) || !readable(s.timePMString) || s.timeAMString == s.timePMString) {
        s.timeAMString = "AM";
        s.timePMString = "PM";
    }
}

} // namespace

// Fills the US English names; every other field keeps its in-class default.
FormatSettings::FormatSettings()
{
    static const char* const shortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const longMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};
    static const char* const shortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const longDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 12; ++i) {
        shortMonthNames[i] = shortMonths[i];
        longMonthNames[i] = longMonths[i];
    }
    for (int i = 0; i < 7; ++i) {
        shortDayNames[i] = shortDays[i];
        longDayNames[i] = longDays[i];
    }
}

// Walks the Qt pattern one run of equal characters at a time; known letters map to engine letters,
// everything else goes through appendLiteral.
std::string patternFromQt(const std::string& qt, const std::string& dateSep, const std::string& timeSep)
{
    std::string out;
    size_t i = 0;
    while (i < qt.size()) {
        const char c = qt[i];
        if (c == '\'') {
            const size_t close = qt.find('\'', i + 1);
            const size_t end = close == std::string::npos ? qt.size() : close;
            // Two quotes together stand for one quote mark.
            if (end == i + 1)
                appendLiteral(out, "'");
            else
                appendLiteral(out, qt.substr(i + 1, end - i - 1));
            // For an unclosed quote end is qt.size(), so i passes the end and the loop stops.
            i = end + 1;
            continue;
        }
        const size_t n = runLength(qt, i, c);
        switch (c) {
        case 'd':
            out.append(std::min<size_t>(n, 4), 'd');
            break;
        case 'M':
            out.append(std::min<size_t>(n, 4), 'm');
            break;
        case 'y':
            // y and yy give yy; yyy and longer give yyyy.
            out += n >= 3 ? "yyyy" : "yy";
            break;
        case 'h':
        case 'H':
            out.append(std::min<size_t>(n, 2), 'h');
            break;
        // Qt's minutes become 'n', because 'm' means month in the engine.
        case 'm':
            out.append(std::min<size_t>(n, 2), 'n');
            break;
        case 's':
            out.append(std::min<size_t>(n, 2), 's');
            break;
        case 'z':
            // z gives z; zz and zzz give zzz.
            out += n >= 2 ? "zzz" : "z";
            break;
        case 'A':
        case 'a':
            // AP, ap, Ap or a lone A all become one ampm; at most one following P or p is
            // consumed.
            out += "ampm";
            if (i + 1 < qt.size() && (qt[i + 1] == 'P' || qt[i + 1] == 'p'))
                ++i;
            i += 1;
            continue;
        case 't':
            // The time zone is dropped together with the blanks written just before it.
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            break;
        default: {
            // The separators found by fromLocale may be several characters; the date separator is
            // tried first, so it wins when both match.
            const std::string rest = qt.substr(i);
            if (!dateSep.empty() && rest.compare(0, dateSep.size(), dateSep) == 0) {
                out += '/';
                i += dateSep.size();
                continue;
            }
            if (!timeSep.empty() && rest.compare(0, timeSep.size(), timeSep) == 0) {
                out += ':';
                i += timeSep.size();
                continue;
            }
            appendLiteral(out, std::string(1, c));
            i += 1;
            continue;
        }
        }
        // Mapped runs advance past the whole run, e.g. "dddd" moves i by 4.
        i += n;
    }
    return out;
}

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    FormatSettings s;
    s.decimalSeparator = utf8(locale.decimalPoint());
    s.thousandSeparator = utf8(locale.groupSeparator());
    const std::string qtShortDate = utf8(datePattern(locale));
    const std::string qtShortTime = utf8(timePattern(locale));
    // The separator is the first run of non-letters between two fields.
    auto separatorOf = [](const std::string& pattern, const std::string& fallback) {
        size_t i = 0;
        while (i < pattern.size() && std::isalpha(static_cast<unsigned char>(pattern[i])))
            ++i;
        size_t j = i;
        while (j < pattern.size() && !std::isalpha(static_cast<unsigned char>(pattern[j])) && pattern[j] != '\'')
            ++j;
        return j > i ? pattern.substr(i, j - i) : fallback;
    };
    // Separators come first because patternFromQt needs them to turn them into '/' and ':'.
    s.dateSeparator = separatorOf(qtShortDate, "/");
    s.timeSeparator = separatorOf(qtShortTime, ":");
    s.shortDateFormat = patternFromQt(qtShortDate, s.dateSeparator, s.timeSeparator);
    s.longDateFormat = patternFromQt(utf8(locale.dateFormat(QLocale::LongFormat)), s.dateSeparator, s.timeSeparator);
    s.shortTimeFormat = patternFromQt(qtShortTime, s.dateSeparator, s.timeSeparator);
    s.longTimeFormat = patternFromQt(utf8(locale.timeFormat(QLocale::LongFormat)), s.dateSeparator, s.timeSeparator);
    s.timeAMString = utf8(locale.amText());
    s.timePMString = utf8(locale.pmText());
    // The short forms are what DateToStr, TimeToStr and DateTimeToStr write and StrToDate,
    // StrToTime and StrToDateTime read: numeric, so that every locale reads back its own text.
    if (locale.language() == QLocale::C) {
        // shortDateFormat keeps '/', which stands for this "-" separator when written.
        s.dateSeparator = "-";
        s.timeSeparator = ":";
        s.shortDateFormat = "yyyy/mm/dd";
        s.shortTimeFormat = "hh:nn";
        s.longTimeFormat = "hh:nn:ss";
    } else {
        numericDate(qtShortDate, s);
        // The long time pattern is read so that seconds and the AM/PM field are seen; numericTime
        // sets both short and long time formats from it.
        numericTime(utf8(locale.timeFormat(QLocale::LongFormat)), s);
    }
    for (int i = 0; i < 12; ++i) {
        s.shortMonthNames[i] = utf8(locale.monthName(i + 1, QLocale::ShortFormat));
        s.longMonthNames[i] = utf8(locale.monthName(i + 1, QLocale::LongFormat));
    }
    for (int i = 0; i < 7; ++i) {
        // Index 0 is Sunday here and Qt's Sunday is 7, so only i = 0 needs mapping.
        const int qtDay = i == 0 ? 7 : i; // Qt counts Monday as 1
        s.shortDayNames[i] = utf8(locale.dayName(qtDay, QLocale::ShortFormat));
        s.longDayNames[i] = utf8(locale.dayName(qtDay, QLocale::LongFormat));
    }
    return s;
}

// References returned here stay valid after setFormatSettings, which assigns into the same object.
const FormatSettings& formatSettings()
{
    std::lock_guard lock(g_mutex);
    if (!g_settings)
        g_settings = std::make_unique<FormatSettings>(FormatSettings::fromLocale(QLocale()));
    return *g_settings;
}

void setFormatSettings(const FormatSettings& settings)
{
    std::lock_guard lock(g_mutex);
    // Assigning in place keeps earlier references from formatSettings pointing at the object that
    // now holds the new settings.
    if (g_settings)
        *g_settings = settings;
    else
        g_settings = std::make_unique<FormatSettings>(settings);
}

} // namespace cave::qs
