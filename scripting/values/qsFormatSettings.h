// Locale settings that number and date texts of the scripting engine follow.
#pragma once

#include <array>
#include <string>

class QLocale;

namespace cave::qs {

// Patterns use the engine's own letters: d day, m month (minutes after h),
// n minutes, y year, h hour, s second, z milliseconds, ampm / am/pm / a/p,
// '/' the date separator and ':' the time separator.
struct FormatSettings {
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDateFormat = "m/d/yyyy";
    std::string longDateFormat = "dddd, mmmm d, yyyy";
    std::string shortTimeFormat = "h:nn ampm";
    std::string longTimeFormat = "h:nn:ss ampm";
    std::string timeAMString = "AM";
    std::string timePMString = "PM";
    std::array<std::string, 12> shortMonthNames;
    std::array<std::string, 12> longMonthNames;
    std::array<std::string, 7> shortDayNames; // Sunday first
    std::array<std::string, 7> longDayNames;
    // A two-digit year read from text lies within this many years before the
    // current year or after it; 0 puts it in the current century.
    int twoDigitYearCenturyWindow = 50;

    FormatSettings(); // US English
    static FormatSettings fromLocale(const QLocale& locale);
};

// The settings in force for the engine; taken from the default QLocale on
// first use until someone sets them.
const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

// Converts a Qt date/time pattern ("dd.MM.yyyy HH:mm") to the engine's letters.
std::string patternFromQt(const std::string& qtPattern, const std::string& dateSeparator,
                          const std::string& timeSeparator);

} // namespace cave::qs
