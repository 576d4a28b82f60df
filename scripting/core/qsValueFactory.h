// Creation of concrete values by data type. The qsNew* functions are implemented beside the
// concrete value classes (scripting/values); the engine core creates values only through them.
#pragma once

#include "qsDataType.h"

#include <QByteArray>
#include <QVariant>

namespace cave::qs {

class TqsValue;

TqsValue* qsNewIntegerValue(qint32 value);
TqsValue* qsNewSingleValue(float value);
TqsValue* qsNewDoubleValue(double value);
TqsValue* qsNewExtendedValue(long double value);
TqsValue* qsNewCurrencyValue(qint64 amountTimes10000);
TqsValue* qsNewCharValue(char value);
TqsValue* qsNewStringValue(const QByteArray& value);
TqsValue* qsNewDateTimeValue(double value);
TqsValue* qsNewDateValue(double value);
TqsValue* qsNewTimeValue(double value);
TqsValue* qsNewBooleanValue(bool value);
TqsValue* qsNewVariantValue(const QVariant& value);
TqsValue* qsNewEnumValue(const QByteArray& typeName, quint8 ordinal);
// Takes ownership of both bounds.
TqsValue* qsNewSubrangeValue(TqsValue* low, TqsValue* high);

// Implemented by the core: a fresh value of the type (Integer 0, String empty, DateTime now,
// Date today, Time now, Boolean false, Variant integer 0, Enum ordinal 0 without type name);
// false for an unknown type and for the class types, which need a class (see the class values).
bool qsDataTypeToValue(TqsDataType type, TqsValue*& value);

// Implemented by the object values (scripting/objects).
// True for a registered class name; `canonical` receives its spelling.
bool qsIsClassName(const QByteArray& name, QByteArray* canonical);
// An object value of the class without instance (variables of a class type).
TqsValue* qsNewObjectValue(const QByteArray& className);
// The object value "nil" (no object).
TqsValue* qsNewNilValue();
// A class reference: builds its typecast and property chain from the tokens.
TqsValue* qsNewClassValue(const QByteArray& className);
// A value that reads the object of `source` (a variable, not owned) and builds the chain
// after it.
TqsValue* qsNewObjectAccess(TqsValue* source);
// True for an object or class value followed by a property chain, which an assignment reaches
// ("TFont(F).Bold", "TStringList(L[0])[0]").
bool qsHasObjectChain(TqsValue* value);

} // namespace cave::qs
