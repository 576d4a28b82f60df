// Tables of the built-in functions of each category, registered in a fixed order by qsFunc.cpp.
#pragma once

#include "qsFunctionRegistry.h"

#include <span>

namespace cave::qs {

struct TqsFunctionDef {
    const char* name;
    const char* signature; // QSP header text, exactly as the editor shows it
    void (*execute)(TqsParamList& params);
    TqsOutputBound outputBound = nullptr; // see TqsFunctionInfo; none: qsDefaultOutputBound
};

std::span<const TqsFunctionDef> qsStringFunctions();     // category "String"
std::span<const TqsFunctionDef> qsConversionFunctions(); // "Conversion"
std::span<const TqsFunctionDef> qsFormatFunctions();     // "Format"
std::span<const TqsFunctionDef> qsDateTimeFunctions();   // "DateTime"
std::span<const TqsFunctionDef> qsMathFunctions();       // "Math"
std::span<const TqsFunctionDef> qsUtilityFunctions();    // "Utility"

// Parameter access by index (parameters first, the result last).
inline QByteArray& stringParam(const TqsParamList& p, int i)
{
    return p.ref<QByteArray>(i);
}
inline qint32& integerParam(const TqsParamList& p, int i)
{
    return p.ref<qint32>(i);
}
inline long double& extendedParam(const TqsParamList& p, int i)
{
    return p.ref<long double>(i);
}
inline double& dayParam(const TqsParamList& p, int i)
{
    return p.ref<double>(i);
}
inline qint64& currencyParam(const TqsParamList& p, int i)
{
    return p.ref<qint64>(i);
}

// Stores into the parameter or result at `index` and tells its listeners.
template <typename T> void setParam(TqsParamList& p, int index, const T& value)
{
    p.ref<T>(index) = value;
    p.changed(index);
}

template <typename T> void setResult(TqsParamList& p, const T& value)
{
    setParam(p, p.resultIndex(), value);
}

} // namespace cave::qs
