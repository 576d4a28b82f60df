// Double values: 64-bit float, shown with 15 significant digits.
#pragma once

#include "qsConvert.h"
#include "qsNumericValue.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsDoubleValue : public TqsStoredValue<TqsDoubleValue, TqsFloatValue, double, dtDouble> {
  public:
    using TqsStoredValue::TqsStoredValue;
    static constexpr bool kCloneConverts = false;
    // Passes on GetDoubleFromValue's answer and out unchanged.
    static bool Convert(TqsValue* source, double& out) { return GetDoubleFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsDoubleValue"); }
    // Fifteen significant digits are fewer than the 17 some doubles need, so the text need not
    // read back as the identical value.
    QByteArray AsString() override { return qsFloatText(m_value, 15); }
    void SetDoubleValue(double value) { setNative(value); }
};

} // namespace cave::qs
