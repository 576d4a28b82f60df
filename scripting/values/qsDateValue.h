// Date values: days since 30 December 1899 as a 64-bit float, shown as a date (the time part is kept, not shown).
#pragma once

#include "qsConvert.h"
#include "qsDateFormat.h"
#include "qsNumericValue.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsDateValue : public TqsStoredValue<TqsDateValue, TqsNumericValue, double, dtDate> {
  public:
    using TqsStoredValue::TqsStoredValue;
    static constexpr bool kCloneConverts = false;
    static bool Convert(TqsValue* source, double& out) { return GetDateFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsDateValue"); }
    // Empty for exactly 0.
    QByteArray AsString() override { return qsDayText(m_value, dateToText); }
    void SetDateValue(double value) { setNative(value); }
};

} // namespace cave::qs
