// Currency values: a 64-bit amount times 10 000.
#include "qsCurrencyValue.h"

#include "qsDecimal.h"
#include "qsFormatSettings.h"

namespace cave::qs {

QByteArray TqsCurrencyValue::AsString()
{
    return QByteArray::fromStdString(currencyToText(m_value, formatSettings()));
}

} // namespace cave::qs
