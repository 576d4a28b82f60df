/*
 * Orders cell values for sorting and grouping, and derives join keys. compareValues checks in turn
 * for nulls, two numeric types and two date types. Otherwise it compares texts without regard to
 * case, so a number against a text compares as two texts. keyText gives whole numbers and integer
 * texts the same spelling, so equal keys of different types join.
 */
#include "ValueCompare.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace cave::ui {

namespace {

bool isDateValue(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

QDateTime asDateTime(const QVariant& v)
{
    // A date counts as its start of day, so it equals a datetime at midnight of that day.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

template <typename T> int threeWay(const T& a, const T& b)
{
    // Uses only operator<, so for doubles a NaN compares equal to every value.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

bool isNumericValue(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    // Booleans count as numbers: true compares as 1 and false as 0.
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

int compareValues(const QVariant& a, const QVariant& b)
{
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    if (aNull || bNull)
        return threeWay(int(!aNull), int(!bNull));
    if (isNumericValue(a) && isNumericValue(b))
        return threeWay(a.toDouble(), b.toDouble());
    if (isDateValue(a) && isDateValue(b))
        return threeWay(asDateTime(a), asDateTime(b));
    // Mixed kinds, such as a date against a number, fall back to their texts.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

bool valuesEqual(const QVariant& a, const QVariant& b)
{
    return compareValues(a, b) == 0;
}

bool allTexts(const std::vector<QVariant>& values)
{
    // Stays false for an empty list or one holding only nulls.
    bool any = false;
    for (const QVariant& v : values) {
        if (v.isNull())
            continue;
        if (v.metaType().id() != QMetaType::QString)
            return false;
        any = true;
    }
    return any;
}

QString keyText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (isNumericValue(v)) {
        const double d = v.toDouble();
        // Whole values below 9e15 in magnitude print without a fraction, so 1 and 1.0 both give
        // "1"; other values print with 17 significant digits.
        if (std::floor(d) == d && std::fabs(d) < 9.0e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 17);
    }
    // Texts are trimmed and, when they read as an integer, respelled: " 007 " gives "7", matching
    // the number 7.
    const QString s = v.toString().trimmed();
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    return ok ? QString::number(n) : s;
}

} // namespace cave::ui
