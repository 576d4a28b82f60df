// Currency values: a 64-bit amount times 10 000, shown with 18 significant digits.
#pragma once

#include "qsConvert.h"
#include "qsNumericValue.h"
#include "qsStoredValue.h"

namespace cave::qs {

class TqsCurrencyValue : public TqsStoredValue<TqsCurrencyValue, TqsFloatValue, qint64, dtCurrency> {
  public:
    using TqsStoredValue::TqsStoredValue;
    static constexpr bool kCloneConverts = false;
    static bool Convert(TqsValue* source, qint64& out) { return GetCurrencyFromValue(source, out); }

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsCurrencyValue"); }
    QByteArray AsString() override;
    // The amount times 10 000.
    void SetCurrencyValue(qint64 scaled) { setNative(scaled); }
};

} // namespace cave::qs
