// Dates and times as days since 30 December 1899, the fraction the time of day.
#pragma once

#include <QDateTime>

#include <cstdint>
#include <optional>

namespace cave::qs {

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct TimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Years 1 to 9999 only; nothing for an invalid date or time.
std::optional<double> encodeDate(int year, int month, int day);
std::optional<double> encodeTime(int hour, int minute, int second, int msec);
// The date of the whole days (truncated toward zero); nothing outside years 1 to 9999.
std::optional<DateParts> decodeDate(double dateTime);
// The time of day of the fraction (its magnitude, as for dates before 1899).
TimeParts decodeTime(double dateTime);
// 1 = Sunday to 7 = Saturday; 0 when the value is not a valid date.
int dayOfWeek(double dateTime);

// The current local date and time; a test may put a fixed clock in place.
double currentDateTime();
// The day number of a moment: its date, and its local time of day as the
// fraction (counting away from zero before the epoch).
double dateTimeSerial(const QDateTime& moment);
using ClockFunction = double (*)();
void setClock(ClockFunction clock); // nullptr restores the system clock

} // namespace cave::qs
