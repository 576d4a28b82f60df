// Fresh values by data type.
#include "qsValueFactory.h"

#include "qsDateUtils.h"

#include <QDateTime>

namespace cave::qs {

bool qsDataTypeToValue(TqsDataType type, TqsValue*& value)
{
    value = nullptr;
    // Only date and time values read the clock (it reads the time zone: slow when every
    // declared variable does it).
    const auto now = [] { return QDateTime::currentDateTime(); };
    switch (type) {
    case dtInteger:
        value = qsNewIntegerValue(0);
        break;
    case dtSingle:
        value = qsNewSingleValue(0);
        break;
    case dtDouble:
        value = qsNewDoubleValue(0);
        break;
    case dtExtended:
        value = qsNewExtendedValue(0);
        break;
    case dtCurrency:
        value = qsNewCurrencyValue(0);
        break;
    case dtChar:
        value = qsNewCharValue(' ');
        break;
    case dtString:
        value = qsNewStringValue(QByteArray());
        break;
    case dtDateTime:
        value = qsNewDateTimeValue(dateTimeSerial(now()));
        break;
    case dtDate:
        value = qsNewDateValue(double(qint64(dateTimeSerial(now()))));
        break;
    case dtTime:
        value = qsNewTimeValue(double(now().time().msecsSinceStartOfDay()) / 86400000.0);
        break;
    case dtBoolean:
        value = qsNewBooleanValue(false);
        break;
    case dtVariant:
        value = qsNewVariantValue(QVariant(qint32(0)));
        break;
    case dtEnum:
        value = qsNewEnumValue(QByteArray(), 0);
        break;
    default:
        break; // none, and the class types (they need a class)
    }
    return value != nullptr;
}

} // namespace cave::qs
