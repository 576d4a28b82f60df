// Three-way comparison helpers shared by the value classes and variants.
#pragma once

#include "qsTokenType.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace cave::qs {

// The result of a comparison operator on an ordering (`c` < 0, 0, > 0);
// false for any other operator.
inline bool qsCompareResult(int c, TqsTokenType op)
{
    switch (op) {
    case ttEqual:
        return c == 0;
    case ttNe:
        return c != 0;
    case ttLt:
        return c < 0;
    case ttGt:
        return c > 0;
    case ttLe:
        return c <= 0;
    case ttGe:
        return c >= 0;
    default:
        return false;
    }
}

// Ordinal comparison of bytes, a shorter prefix first: negative, 0 or positive.
inline int qsCompareBytes(const QByteArray& a, const QByteArray& b)
{
    const size_t n = static_cast<size_t>(std::min(a.size(), b.size()));
    const int c = n ? std::memcmp(a.constData(), b.constData(), n) : 0; // as unsigned char
    if (c != 0)
        return c;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace cave::qs
