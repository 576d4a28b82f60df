// Date and time texts: FormatDateTime patterns and reading dates and times.
//
// Pattern letters (case-insensitive):
//   c       short date, then a blank and the long time unless the time is 0:00
//   d dd    day; ddd dddd short and long day name; ddddd short date; dddddd long date
//   m mm    month, or the minute when it comes right after an hour field
//           (literal text in between allowed); mmm mmmm short and long month name
//   yy yyyy two- and four-digit year (y alone as yy, yyy as yyyy)
//   h hh    hour, 1 to 12 when the pattern has an am/pm field
//   n nn    minute;  s ss  second;  z zzz  milliseconds
//   t tt    short and long time
//   am/pm a/p  as written, "am"/"pm" or "a"/"p" in the case of the pattern
//   ampm    the settings' AM and PM texts
//   /  :    the settings' date and time separators
//   "x" 'x' literal text; any other character is literal as well
// An empty pattern is "c". Nested formats (ddddd, t, c inside the settings'
// formats) expand two levels deep at most.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cave::qs {

struct FormatSettings;

// Nothing when the date part lies outside years 1 to 9999. Time and memory are in proportion to
// the pattern and the text; formattedDateTimeLength measures the text without making it.
std::optional<std::string> formatDateTime(std::string_view pattern, double dateTime, const FormatSettings& settings);
std::optional<size_t> formattedDateTimeLength(std::string_view pattern, double dateTime,
                                              const FormatSettings& settings);
std::optional<std::string> dateToText(double dateTime, const FormatSettings& settings);
std::optional<std::string> timeToText(double dateTime, const FormatSettings& settings);
std::optional<std::string> dateTimeToText(double dateTime, const FormatSettings& settings);

// Dates are one to three numbers separated by the date separator, in the
// order of the short date format (day-month-year, month-day-year or
// year-month-day); a missing year is the current one; a year of one or two
// digits follows the two-digit year window. Times are hour[:minute[:second
// [.msec]]] with the settings' separators, then an optional AM or PM text
// (the settings' or "AM"/"PM"); an hour alone needs AM or PM. Blanks around
// are allowed.
std::optional<double> textToDate(std::string_view text, const FormatSettings& settings);
std::optional<double> textToTime(std::string_view text, const FormatSettings& settings);
// A date, a date followed by blanks and a time, or a time alone.
std::optional<double> textToDateTime(std::string_view text, const FormatSettings& settings);

} // namespace cave::qs
