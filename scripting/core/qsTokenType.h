// Token kinds and token sets. From ttUpArrow on, the order follows the reserved-word table.
#pragma once

#include <QtGlobal>

#include <initializer_list>

namespace cave::qs {

// Each value doubles as a bit position in TqsTokens, so every kind must stay below 64. Adding a
// kind anywhere before ttWhile shifts every later value and breaks the static_assert below.
enum TqsTokenType : quint8 {
    ttUnknown,
    ttIdentifier,
    ttNumber,
    ttString,
    ttComment,
    ttType,
    ttError,
    ttUnary,
    ttOperator,
    ttUnaryPlus,
    ttUnaryMinus,
    ttUpArrow, // 11
    ttStar,
    ttLParen,
    ttRParen,
    ttMinus,
    ttPlus,
    ttEqual,
    ttLBracket,
    ttRBracket,
    ttColon, // 20
    ttSemiColon,
    ttLt,
    ttGt,
    ttComma,
    ttPeriod,
    ttSlash,
    ttColonEqual,
    ttLe,
    ttGe,
    ttNe, // 30
    ttDotDot,
    ttAnd,
    ttAs,
    ttBegin,
    ttCase,
    ttConst,
    ttDiv,
    ttDo,
    ttDownTo,
    ttElse, // 40
    ttEnd,
    ttFor,
    ttFunction,
    ttIf,
    ttIn,
    ttIs,
    ttMod,
    ttNot,
    ttOf,
    ttOr, // 50
    ttProcedure,
    ttRepeat,
    ttThen,
    ttTo,
    ttUntil,
    ttVar,
    ttWhile, // 57
};

// This is 58 kinds, counting ttUnknown (0) through ttWhile (57); every number in between is a
// kind.
constexpr int qsTokenTypeCount = ttWhile + 1;
static_assert(ttUpArrow == 11 && ttColon == 20 && ttNe == 30 && ttElse == 40 && ttOr == 50 && ttWhile == 57);

// A set of token kinds: bit n for kind n.
class TqsTokens {
  public:
    constexpr TqsTokens() = default;
    // Duplicates set the same bit only once, so {ttPlus, ttPlus} equals {ttPlus}, and an empty
    // list gives the empty set.
    constexpr TqsTokens(std::initializer_list<TqsTokenType> kinds)
    {
        for (TqsTokenType k : kinds)
            m_bits |= bit(k);
    }
    // The kind's number is the bit tested: ttColon (20) checks bit 1 << 20.
    constexpr bool contains(TqsTokenType k) const { return (m_bits & bit(k)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr quint64 bits() const { return m_bits; }
    // Union of the two sets.
    constexpr TqsTokens& operator+=(TqsTokens o)
    {
        m_bits |= o.m_bits;
        return *this;
    }
    // Difference: kinds absent from this set are left as they are.
    constexpr TqsTokens& operator-=(TqsTokens o)
    {
        m_bits &= ~o.m_bits;
        return *this;
    }
    constexpr TqsTokens& operator+=(TqsTokenType k)
    {
        m_bits |= bit(k);
        return *this;
    }
    constexpr TqsTokens& operator-=(TqsTokenType k)
    {
        m_bits &= ~bit(k);
        return *this;
    }
    friend constexpr TqsTokens operator+(TqsTokens a, TqsTokens b) { return a += b; }
    friend constexpr TqsTokens operator-(TqsTokens a, TqsTokens b) { return a -= b; }
    friend constexpr bool operator==(TqsTokens a, TqsTokens b) { return a.m_bits == b.m_bits; }

  private:
    // Valid only for kinds below 64; the largest kind, ttWhile at 57, fits.
    static constexpr quint64 bit(TqsTokenType k) { return quint64(1) << k; }
    quint64 m_bits = 0;
};

} // namespace cave::qs
