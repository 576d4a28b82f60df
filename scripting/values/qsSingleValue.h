// Single values: 32-bit float, shown with 8 significant digits.
#pragma once

#include "qsConvert.h"
#include "qsNumericValue.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsSingleValue : public TqsStoredValue<TqsSingleValue, TqsFloatValue, float, dtSingle> {
  public:
    using TqsStoredValue::TqsStoredValue;
    // Clone copies only from another Single, while SetValue still converts any source through
    // GetSingleFromValue.
    static constexpr bool kCloneConverts = false;
    static bool Convert(TqsValue* source, float& out) { return GetSingleFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsSingleValue"); }
    // The float widens exactly to long double before it is formatted with eight significant
    // digits.
    QByteArray AsString() override { return qsFloatText(m_value, 8); }
    void SetSingleValue(float value) { setNative(value); }
};

} // namespace cave::qs
