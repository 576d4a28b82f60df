// Stored dates as day numbers: days since 30 December 1899.
#pragma once

#include <QDate>

namespace cave {

inline QDate dateSerialEpoch()
{
    return QDate(1899, 12, 30);
}

inline int dateSerial(const QDate& date)
{
    return int(dateSerialEpoch().daysTo(date));
}

inline QDate dateFromSerial(int days)
{
    return dateSerialEpoch().addDays(days);
}

} // namespace cave
