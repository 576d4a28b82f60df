// DateTime values: days since 30 December 1899 as a 64-bit float, shown as a date and time.
#pragma once

#include "qsConvert.h"
#include "qsDateFormat.h"
#include "qsNumericValue.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsDateTimeValue : public TqsStoredValue<TqsDateTimeValue, TqsNumericValue, double, dtDateTime> {
  public:
    using TqsStoredValue::TqsStoredValue;
    static constexpr bool kCloneConverts = false;
    static bool Convert(TqsValue* source, double& out) { return GetDateTimeFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsDateTimeValue"); }
    // Empty for exactly 0.
    QByteArray AsString() override { return qsDayText(m_value, dateTimeToText); }
    void SetDateTimeValue(double value) { setNative(value); }
};

} // namespace cave::qs
