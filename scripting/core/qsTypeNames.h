// Names of QSP data types.
#pragma once

#include "qsDataType.h"

#include <QByteArray>

namespace cave::qs {

// True for a type name (case-insensitive): the built-in names, then registered enumerated types
// (Boolean for "Boolean", Enum otherwise; `enumTypeName` receives the registered spelling),
// then registered classes (Class; `enumTypeName` receives the class name).
bool qsIsType(const QByteArray& name, TqsDataType& type, QByteArray* enumTypeName = nullptr);

// The data type's name ("Integer", "String", ...); empty for an unknown number.
QByteArray qsGetDataTypeAsString(TqsDataType type);

// True when values of the two types may meet in an expression or an assignment.
bool qsTypesCompatible(TqsDataType a, TqsDataType b);

} // namespace cave::qs
