// Conversion operations of the value classes: a value to a native of each type.
//
// The source is first replaced by its GetValue (a variable converts through its
// inner value). Each returns false when the source's type is not accepted or
// its value does not fit; a variant that the platform refuses to convert
// raises EConvertError. Floats truncate toward zero to Integer and keep the
// low 32 bits of their 64-bit truncation; Currency rounds to the nearest
// (halves to even).
#pragma once

#include "qsDataType.h"

#include <QByteArray>
#include <QVariant>

namespace cave::qs {

class TqsValue;

bool GetIntegerFromValue(TqsValue* value, qint32& out);
bool GetSingleFromValue(TqsValue* value, float& out);
bool GetDoubleFromValue(TqsValue* value, double& out);
bool GetExtendedFromValue(TqsValue* value, long double& out);
bool GetCurrencyFromValue(TqsValue* value, qint64& out);
bool GetDateTimeFromValue(TqsValue* value, double& out);
bool GetDateFromValue(TqsValue* value, double& out);
bool GetTimeFromValue(TqsValue* value, double& out);
bool GetStringFromValue(TqsValue* value, QByteArray& out);
bool GetCharFromValue(TqsValue* value, char& out);
bool GetBooleanFromValue(TqsValue* value, bool& out);
bool GetByteFromValue(TqsValue* value, quint8& out); // an enum's ordinal
bool GetVariantFromValue(TqsValue* value, QVariant& out);
// Any numeric value (Currency as its amount, dates as day numbers, a variant
// through its conversion) as an 80-bit float.
bool GetNumericFromValue(TqsValue* value, long double& out);

// The resolved source: its GetValue, its data type and native storage
// (nullptr when it has none).
struct NativeSource {
    TqsValue* value = nullptr;
    TqsDataType type = dtNone;
    void* data = nullptr;

    explicit NativeSource(TqsValue* source);
    template <typename T> const T& as() const { return *static_cast<const T*>(data); }
    bool valid() const { return data != nullptr; }
};

} // namespace cave::qs
