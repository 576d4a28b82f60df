// Time values: days since 30 December 1899 as a 64-bit float, shown as a time of day.
#pragma once

#include "qsConvert.h"
#include "qsDateFormat.h"
#include "qsNumericValue.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsTimeValue : public TqsStoredValue<TqsTimeValue, TqsNumericValue, double, dtTime> {
  public:
    using TqsStoredValue::TqsStoredValue;
    static constexpr bool kCloneConverts = true;
    static bool Convert(TqsValue* source, double& out) { return GetTimeFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsTimeValue"); }
    // Empty for exactly 0.
    QByteArray AsString() override { return qsDayText(m_value, timeToText); }
    void SetTimeValue(double value) { setNative(value); }
};

} // namespace cave::qs
