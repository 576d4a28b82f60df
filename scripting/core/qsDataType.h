// Data types exchanged by values, tokens and the type registry. Numbers are stored: keep them.
#pragma once

#include <QtGlobal>

namespace cave::qs {

enum TqsDataType : quint8 {
    dtNone = 0, // none or unknown
    dtInteger = 1,
    dtSingle = 2,
    dtDouble = 3,
    dtExtended = 4,
    dtCurrency = 5,
    dtChar = 6,
    dtString = 7,
    dtDateTime = 8,
    dtDate = 9,
    dtTime = 10,
    dtBoolean = 11,
    dtVariant = 12,
    dtObject = 13, // object value (an instance)
    dtClass = 14,  // a class registered with the class registry
    dtEnum = 15,
};

constexpr int qsDataTypeCount = 16;

inline bool qsIsFloatType(TqsDataType t)
{
    return t >= dtSingle && t <= dtExtended;
}
inline bool qsIsClassType(TqsDataType t)
{
    return t == dtObject || t == dtClass;
}

} // namespace cave::qs
