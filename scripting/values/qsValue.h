// The value classes of QSP and their exchange with variants.
#pragma once

#include "qsBooleanValue.h"
#include "qsCharValue.h"
#include "qsCurrencyValue.h"
#include "qsDateTimeValue.h"
#include "qsDateValue.h"
#include "qsDoubleValue.h"
#include "qsEnumValue.h"
#include "qsExtendedValue.h"
#include "qsIntegerValue.h"
#include "qsSingleValue.h"
#include "qsStringValue.h"
#include "qsSubrangeValue.h"
#include "qsTimeValue.h"
#include "qsVariantValue.h"

namespace cave::qs {

// Boolean, Char (a one-character string), Currency, Double, DateTime, Date and
// Time (date variants), Extended and Single (as doubles), Integer, String and
// Variant (copied); false, with `out` unchanged, for any other value and for
// an Extended beyond the double range.
bool qsValueToVariant(TqsValue* value, QVariant& out);
// A new value: Empty and Null give an empty String; SmallInt, Integer and
// Byte an Integer; Single, Double, Currency, Date (DateTime), Boolean and
// String their own classes; nullptr for any other kind.
TqsValue* qsVariantToValue(const QVariant& variant);

} // namespace cave::qs
