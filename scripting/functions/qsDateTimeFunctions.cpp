// Built-in date and time functions on day numbers (days since 30 December 1899).
#include "qsFunctionDefs.h"

#include "qsDateUtils.h"
#include "qsErrors.h"

#include <cmath>

namespace cave::qs {

namespace {

// Truncating the day number drops the time fraction, so the result is midnight of the current day;
// for example, 45352.587 becomes 45352.
void currentDate(TqsParamList& p)
{
    setResult(p, std::trunc(currentDateTime()));
}

void currentDateTimeFn(TqsParamList& p)
{
    setResult(p, currentDateTime());
}

void currentTime(TqsParamList& p)
{
    // The clock is read once, so the whole day that is removed and the fraction that is kept come
    // from the same instant. A second read could fall on the other side of midnight.
    const double now = currentDateTime();
    setResult(p, now - std::trunc(now));
}

void dayOfWeekFn(TqsParamList& p)
{
    // The result slot is an Integer, so the value from dayOfWeek is cast to qint32 before it is
    // stored.
    setResult(p, static_cast<qint32>(dayOfWeek(dayParam(p, 0))));
}

void encodeTimeFn(TqsParamList& p)
{
    // An empty result from encodeTime, as for hour 24, becomes an EConvertError, and the result is
    // left unwritten.
    const auto value = encodeTime(integerParam(p, 0), integerParam(p, 1), integerParam(p, 2), integerParam(p, 3));
    if (!value)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    setResult(p, *value);
}

void decodeTimeFn(TqsParamList& p)
{
    // Each part goes to its var parameter at indices 1 to 4 through setParam, which also tells
    // that parameter's listeners.
    const TimeParts t = decodeTime(dayParam(p, 0));
    setParam<qint32>(p, 1, t.hour);
    setParam<qint32>(p, 2, t.minute);
    setParam<qint32>(p, 3, t.second);
    setParam<qint32>(p, 4, t.msec);
}

void encodeDateFn(TqsParamList& p)
{
    const auto value = encodeDate(integerParam(p, 0), integerParam(p, 1), integerParam(p, 2));
    if (!value)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    setResult(p, *value);
}

void decodeDateFn(TqsParamList& p)
{
    const auto d = decodeDate(dayParam(p, 0));
    // On failure none of the three var parameters is written, because the throw comes before the
    // first setParam.
    if (!d)
        throw EConvertError(QStringLiteral("Invalid argument to date decode"));
    setParam<qint32>(p, 1, d->year);
    setParam<qint32>(p, 2, d->month);
    setParam<qint32>(p, 3, d->day);
}

// The order here does not set registration order; kOrder in qsFunc.cpp does, matching on these
// exact names.
const TqsFunctionDef kFunctions[] = {
    {"CurrentDate", "function CurrentDate: Date;", currentDate},
    {"DayOfWeek", "function DayOfWeek(aDate: DateTime): Integer;", dayOfWeekFn},
    {"CurrentDateTime", "function CurrentDateTime: DateTime;", currentDateTimeFn},
    {"CurrentTime", "function CurrentTime: DateTime;", currentTime},
    {"EncodeTime", "function EncodeTime(Hour, Min, Sec, MSec: Integer): DateTime;", encodeTimeFn},
    {"DecodeTime", "procedure DecodeTime(aTime: DateTime; var Hour, Min, Sec, MSec: Integer);", decodeTimeFn},
    {"EncodeDate", "function EncodeDate(Year, Month, Day: Integer): DateTime;", encodeDateFn},
    {"DecodeDate", "procedure DecodeDate(aDate: DateTime; var Year, Month, Day: Integer);", decodeDateFn},
};

} // namespace

std::span<const TqsFunctionDef> qsDateTimeFunctions()
{
    return kFunctions;
}

} // namespace cave::qs
