// Locale settings that number and date texts of the scripting engine follow.
#include "qsFormatSettings.h"

#include <QLocale>

#include <cctype>
#include <memory>
#include <mutex>

namespace cave::qs {

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

std::mutex g_mutex;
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
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '/' || c == ':' || c == '"') {
            out += '\'';
            out += c;
            out += '\'';
        } else {
            out += c;
        }
    }
}

} // namespace

FormatSettings::FormatSettings()
{
    static const char* const shortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const longMonths[12] = {"January", "February", "March",     "April",
                                               "May",     "June",     "July",      "August",
                                               "September", "October", "November", "December"};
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

std::string patternFromQt(const std::string& qt, const std::string& dateSep,
                          const std::string& timeSep)
{
    std::string out;
    size_t i = 0;
    while (i < qt.size()) {
        const char c = qt[i];
        if (c == '\'') {
            const size_t close = qt.find('\'', i + 1);
            const size_t end = close == std::string::npos ? qt.size() : close;
            if (end == i + 1)
                appendLiteral(out, "'");
            else
                appendLiteral(out, qt.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        const size_t n = runLength(qt, i, c);
        switch (c) {
        case 'd': out.append(std::min<size_t>(n, 4), 'd'); break;
        case 'M': out.append(std::min<size_t>(n, 4), 'm'); break;
        case 'y': out += n >= 3 ? "yyyy" : "yy"; break;
        case 'h':
        case 'H': out.append(std::min<size_t>(n, 2), 'h'); break;
        case 'm': out.append(std::min<size_t>(n, 2), 'n'); break;
        case 's': out.append(std::min<size_t>(n, 2), 's'); break;
        case 'z': out += n >= 2 ? "zzz" : "z"; break;
        case 'A':
        case 'a':
            out += "ampm";
            if (i + 1 < qt.size() && (qt[i + 1] == 'P' || qt[i + 1] == 'p'))
                ++i;
            i += 1;
            continue;
        case 't':
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            break;
        default: {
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
        i += n;
    }
    return out;
}

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    FormatSettings s;
    s.decimalSeparator = utf8(locale.decimalPoint());
    s.thousandSeparator = utf8(locale.groupSeparator());
    const std::string qtShortDate = utf8(locale.dateFormat(QLocale::ShortFormat));
    const std::string qtShortTime = utf8(locale.timeFormat(QLocale::ShortFormat));
    // The separator is the first run of non-letters between two fields.
    auto separatorOf = [](const std::string& pattern, const std::string& fallback) {
        size_t i = 0;
        while (i < pattern.size() && std::isalpha(static_cast<unsigned char>(pattern[i])))
            ++i;
        size_t j = i;
        while (j < pattern.size() && !std::isalpha(static_cast<unsigned char>(pattern[j]))
               && pattern[j] != '\'')
            ++j;
        return j > i ? pattern.substr(i, j - i) : fallback;
    };
    s.dateSeparator = separatorOf(qtShortDate, "/");
    s.timeSeparator = separatorOf(qtShortTime, ":");
    s.shortDateFormat = patternFromQt(qtShortDate, s.dateSeparator, s.timeSeparator);
    s.longDateFormat = patternFromQt(utf8(locale.dateFormat(QLocale::LongFormat)),
                                     s.dateSeparator, s.timeSeparator);
    s.shortTimeFormat = patternFromQt(qtShortTime, s.dateSeparator, s.timeSeparator);
    s.longTimeFormat = patternFromQt(utf8(locale.timeFormat(QLocale::LongFormat)),
                                     s.dateSeparator, s.timeSeparator);
    s.timeAMString = utf8(locale.amText());
    s.timePMString = utf8(locale.pmText());
    for (int i = 0; i < 12; ++i) {
        s.shortMonthNames[i] = utf8(locale.monthName(i + 1, QLocale::ShortFormat));
        s.longMonthNames[i] = utf8(locale.monthName(i + 1, QLocale::LongFormat));
    }
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i; // Qt counts Monday as 1
        s.shortDayNames[i] = utf8(locale.dayName(qtDay, QLocale::ShortFormat));
        s.longDayNames[i] = utf8(locale.dayName(qtDay, QLocale::LongFormat));
    }
    return s;
}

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
    if (g_settings)
        *g_settings = settings;
    else
        g_settings = std::make_unique<FormatSettings>(settings);
}

} // namespace cave::qs
