// Dates and times as days since 30 December 1899, the fraction the time of day.
#include "qsDateUtils.h"

#include <QDateTime>

#include <atomic>
#include <cmath>

namespace cave::qs {

namespace {

// Milliseconds in a day; the time of day is milliseconds divided by this, so 12:00 gives 43 200
// 000 / 86 400 000 = 0.5.
constexpr int64_t kMSecsPerDay = 86400000;

// Days since 1 March of year 0 in the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    // Years are counted from March, so January and February belong to the previous year and the
    // leap day falls at the end of a counting year, which keeps the day-of-year formula below free
    // of leap cases.
    y -= m <= 2;
    // Floor division by 400 also for negative years, since C++ division truncates toward zero;
    // each 400-year era is 146097 days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil with the same origin, so civilFromDays(daysFromCivil(y, m, d)) gives
// back y, m and d.
DateParts civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    DateParts p;
    p.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.year = static_cast<int>(yoe + era * 400 + (p.month <= 2));
    return p;
}

// Every day number here is a daysFromCivil result minus kEpoch, so 30 December 1899 is day 0 and
// 31 December 1899 is day 1.
const int64_t kEpoch = daysFromCivil(1899, 12, 30);
const int64_t kFirstDay = daysFromCivil(1, 1, 1) - kEpoch;
const int64_t kLastDay = daysFromCivil(9999, 12, 31) - kEpoch;

double systemClock()
{
    return dateTimeSerial(QDateTime::currentDateTime());
}

// Read on each currentDateTime call; being atomic, a clock stored by setClock on another thread is
// picked up without a lock.
std::atomic<ClockFunction> g_clock{nullptr};

} // namespace

bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

std::optional<double> encodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return static_cast<double>(daysFromCivil(year, month, day) - kEpoch);
}

std::optional<double> encodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return std::nullopt;
    const int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    return static_cast<double>(ms) / kMSecsPerDay;
}

std::optional<DateParts> decodeDate(double dateTime)
{
    if (!std::isfinite(dateTime))
        return std::nullopt;
    const double whole = std::trunc(dateTime);
    // Compared as doubles before the int64 cast, so huge finite values are refused instead of
    // overflowing the cast.
    if (whole < static_cast<double>(kFirstDay) || whole > static_cast<double>(kLastDay))
        return std::nullopt;
    return civilFromDays(static_cast<int64_t>(whole) + kEpoch);
}

TimeParts decodeTime(double dateTime)
{
    TimeParts t;
    if (!std::isfinite(dateTime))
        return t;
    // The fraction's magnitude is used, so -1.25 gives 0.25, that is 06:00, matching
    // dateTimeSerial, which counts the time away from zero before the epoch.
    double fraction = std::fabs(dateTime - std::trunc(dateTime));
    int64_t ms = std::llround(fraction * kMSecsPerDay);
    if (ms >= kMSecsPerDay) // a fraction a hair below 1 stays on its day
        ms = kMSecsPerDay - 1;
    t.msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    t.second = static_cast<int>(ms % 60);
    ms /= 60;
    t.minute = static_cast<int>(ms % 60);
    t.hour = static_cast<int>(ms / 60);
    return t;
}

int dayOfWeek(double dateTime)
{
    if (!decodeDate(dateTime))
        return 0;
    const auto day = static_cast<int64_t>(std::trunc(dateTime));
    // The C++ remainder keeps the sign of a negative day, and adding 13 brings it into 0..6: day
    // -1 gives (-1 + 13) % 7 + 1 = 6, a Friday.
    return static_cast<int>(((day % 7) + 13) % 7) + 1; // day 0 was a Saturday
}

double currentDateTime()
{
    const ClockFunction clock = g_clock.load();
    return clock ? clock() : systemClock();
}

double dateTimeSerial(const QDateTime& moment)
{
    const QDate date = moment.date();
    const double day = static_cast<double>(daysFromCivil(date.year(), date.month(), date.day()) - kEpoch);
    const double time = moment.time().msecsSinceStartOfDay() / static_cast<double>(kMSecsPerDay);
    // Example: 29 December 1899 at 12:00 is day -1 with time 0.5, giving -1.5; decodeDate
    // truncates that to -1 and decodeTime takes back 0.5.
    return day < 0 ? day - time : day + time;
}

void setClock(ClockFunction clock)
{
    g_clock.store(clock);
}

} // namespace cave::qs
