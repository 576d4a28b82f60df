// Extended values: 80-bit float (long double), shown with 18 significant digits.
#pragma once

#include "qsConvert.h"
#include "qsNumericValue.h"
#include "qsStoredValue.h"

namespace cave::qs {

// Keeps a long double in m_value; other values are read into it through GetExtendedFromValue.
class TqsExtendedValue : public TqsStoredValue<TqsExtendedValue, TqsFloatValue, long double, dtExtended> {
  public:
    using TqsStoredValue::TqsStoredValue;
    // Set false here, where TqsIntegerValue sets it true.
    static constexpr bool kCloneConverts = false;
    static bool Convert(TqsValue* source, long double& out) { return GetExtendedFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsExtendedValue"); }
    // Written through qsFloatText with 18 significant digits.
    QByteArray AsString() override { return qsFloatText(m_value, 18); }
    void SetExtendedValue(long double value) { setNative(value); }
};

} // namespace cave::qs
