// Operators, conversions, texts and clones of the value classes.
#include "ValueTestSupport.h"

#include "qsErrors.h"
#include "qsVariant.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace cave::qs;
using namespace cave::qs::test;

namespace {

// One table row. The makers build the operands only when run calls them on its own scope, and name
// is streamed with a failed expectation to identify the row. expected is matched against
// describe's "Type text", with "nil" for a null result.
struct OpCase {
    const char* name;
    std::function<TqsValue*(ValueScope&)> left;
    std::function<TqsValue*(ValueScope&)> right; // empty for unary operators
    TqsTokenType op;
    const char* expected;
};

// Each maker captures its arguments by value and returns a deferred constructor, so a table can be
// written before any ValueScope exists. The value is made and kept in a scope only when called.
template <typename... A> auto integer(A... a)
{
    return [=](ValueScope& s) -> TqsValue* { return s.integer(a...); };
}
template <typename... A> auto extended(A... a)
{
    return [=](ValueScope& s) -> TqsValue* { return s.extended(a...); };
}
template <typename... A> auto dbl(A... a)
{
    return [=](ValueScope& s) -> TqsValue* { return s.dbl(a...); };
}
template <typename... A> auto currency(A... a)
{
    return [=](ValueScope& s) -> TqsValue* { return s.currency(a...); };
}
template <typename... A> auto string(A... a)
{
    return [=](ValueScope& s) -> TqsValue* { return s.string(a...); };
}
template <typename... A> auto character(A... a)
{
    return [=](ValueScope& s) -> TqsValue* { return s.character(a...); };
}
template <typename... A> auto boolean(A... a)
{
    return [=](ValueScope& s) -> TqsValue* { return s.boolean(a...); };
}
template <typename... A> auto dateTime(A... a)
{
    return [=](ValueScope& s) -> TqsValue* { return s.dateTime(a...); };
}
auto variant(QVariant v)
{
    return [=](ValueScope& s) -> TqsValue* { return s.variant(v); };
}

// Each case gets a fresh scope, so results land in that scope's bin. The text is built by describe
// before the scope is destroyed, so no result has to outlive it. A row with no right maker passes
// nullptr, which is how unary operators are exercised.
std::string run(const OpCase& c, bool compare)
{
    ValueScope scope;
    TqsValue* left = c.left(scope);
    TqsValue* right = c.right ? c.right(scope) : nullptr;
    return describe(compare ? left->CompareValue(right, c.op) : left->CombineValue(right, c.op));
}

} // namespace

TEST(ValueArithmetic, ResultTypesAndValues)
{
    // Rows pin the result's type as well as its value. 7 / 2 gives Extended 3.5 but 6 / 3 gives
    // Integer 2, and / or div by Integer 0 yields Integer 0. Integer results wrap: 2147483647 + 1
    // gives the minimum, and 65536 * 65536 = 2^32 gives 0. div truncates toward zero (-7 div 2 =
    // -3) and mod keeps the dividend's sign (-7 mod 3 = -1). Currency 15000 plus 1 gives 2.5, i.e.
    // the amount 1.5. -3e9 lies below the Integer range and stays Extended.
    const OpCase cases[] = {
        {"7 / 2", integer(7), integer(2), ttSlash, "Extended 3.5"},
        {"6 / 3", integer(6), integer(3), ttSlash, "Integer 2"},
        {"5 / 0", integer(5), integer(0), ttSlash, "Integer 0"},
        {"Integer overflow wraps", integer(2147483647), integer(1), ttPlus, "Integer -2147483648"},
        {"product wraps", integer(65536), integer(65536), ttStar, "Integer 0"},
        {"2.5 * 2", extended(2.5L), integer(2), ttStar, "Integer 5"},
        {"1.0 * 2147483647", extended(1.0L), integer(2147483647), ttStar, "Extended 2147483647"},
        {"whole result just in range", dbl(-2147483648.0), integer(0), ttPlus, "Integer -2147483648"},
        {"below the Integer range stays Extended", dbl(-3e9), integer(0), ttPlus, "Extended -3000000000"},
        {"10 div 3", integer(10), integer(3), ttDiv, "Integer 3"},
        {"-7 div 2", integer(-7), integer(2), ttDiv, "Integer -3"},
        {"5 div 0", integer(5), integer(0), ttDiv, "Integer 0"},
        {"min div -1", integer(std::numeric_limits<qint32>::min()), integer(-1), ttDiv, "Integer -2147483648"},
        {"7.5 mod 2", dbl(7.5), integer(2), ttMod, "Integer 1"},
        {"-7 mod 3", integer(-7), integer(3), ttMod, "Integer -1"},
        {"Currency as amount", currency(15000), integer(1), ttPlus, "Extended 2.5"},
        {"DateTime as day number", dateTime(45352.0), integer(1), ttPlus, "Integer 45353"},
        {"unary minus", integer(5), nullptr, ttUnaryMinus, "Integer -5"},
        {"unary minus of the minimum wraps", integer(std::numeric_limits<qint32>::min()), nullptr, ttUnaryMinus,
         "Integer -2147483648"},
        {"unary minus of Extended", extended(2.5L), nullptr, ttUnaryMinus, "Extended -2.5"},
        {"and on numbers", integer(6), integer(3), ttAnd, "Integer 0"},
        {"Integer + String", integer(1), string("2"), ttPlus, "nil"},
        {"variant operand", integer(1), variant(QVariant(QByteArray("2.5"))), ttPlus, "Extended 3.5"},
        {"inf - inf", extended(std::numeric_limits<long double>::infinity()),
         extended(std::numeric_limits<long double>::infinity()), ttMinus, "Extended NAN"},
    };
    // EXPECT rather than ASSERT, so every row runs and each failing one is named.
    for (const auto& c : cases)
        EXPECT_EQ(run(c, false), c.expected) << c.name;
}

// Unlike / and div by Integer 0 in the table above, mod by 0 raises. div or mod by 0.5 raises
// EDivByZero as well. A quotient like 1e30 div 1 or a NaN operand of mod raises EInvalidOp, and
// unconvertible variant text raises EConvertError.
TEST(ValueArithmetic, RaisedErrors)
{
    ValueScope s;
    EXPECT_THROW(s.integer(7)->CombineValue(s.integer(0), ttMod), EDivByZero);
    EXPECT_THROW(s.integer(7)->CombineValue(s.dbl(0.5), ttDiv), EDivByZero);
    EXPECT_THROW(s.integer(7)->CombineValue(s.dbl(0.5), ttMod), EDivByZero);
    EXPECT_THROW(s.extended(1e30L)->CombineValue(s.integer(1), ttDiv), EInvalidOp);
    EXPECT_THROW(s.integer(1)->CombineValue(s.extended(NAN), ttMod), EInvalidOp);
    EXPECT_THROW(s.integer(1)->CombineValue(s.variant(QVariant(QByteArray("abc"))), ttPlus), EConvertError);
    // Not passed through keep, so it has no throw-away bin. Both operation kinds then raise
    // ECodeError before producing a result, and it is destroyed with the test's stack frame.
    TqsIntegerValue orphan(1); // no bin, no program
    EXPECT_THROW(orphan.CombineValue(s.integer(2), ttPlus), ECodeError);
    EXPECT_THROW(orphan.CompareValue(s.integer(2), ttLt), ECodeError);
}

TEST(ValueComparison, NumbersTextsAndOrdinals)
{
    // Comparisons answer Boolean. A non-comparison operator gives False, not nil, while pairs with
    // no defined comparison (number with text, Boolean with Integer) give nil. Text order is
    // bytewise and unsigned: "B" < "a", a prefix sorts first, and bytes above 0x7F sort after
    // ASCII. A Char equals a String whose first character matches it. NaN fails >= but satisfies
    // <>, and a Null variant compares unequal to 0 rather than giving nil.
    const OpCase cases[] = {
        {"Integer <", integer(1), integer(2), ttLt, "Boolean True"},
        {"Integer = Extended", integer(2), extended(2.0L), ttEqual, "Boolean True"},
        {"Currency by amount", currency(25000), dbl(2.5), ttEqual, "Boolean True"},
        {"DateTime by day", dateTime(2.0), integer(1), ttGt, "Boolean True"},
        {"other operator", integer(1), integer(1), ttPlus, "Boolean False"},
        {"NaN is unordered", extended(NAN), integer(1), ttGe, "Boolean False"},
        {"NaN differs", extended(NAN), extended(NAN), ttNe, "Boolean True"},
        {"number and text", integer(1), string("1"), ttEqual, "nil"},
        {"abc < abd", string("abc"), string("abd"), ttLt, "Boolean True"},
        {"B < a", string("B"), string("a"), ttLt, "Boolean True"},
        {"prefix first", string("ab"), string("abc"), ttLt, "Boolean True"},
        {"high bytes after ASCII", string("\xC3\xA9"), string("z"), ttGt, "Boolean True"},
        {"String = Char", string("a"), character('a'), ttEqual, "Boolean True"},
        {"Char by code", character('A'), character('B'), ttLt, "Boolean True"},
        {"Char with String", character('a'), string("abc"), ttEqual, "Boolean True"},
        {"False < True", boolean(false), boolean(true), ttLt, "Boolean True"},
        {"Boolean with Integer", boolean(true), integer(1), ttEqual, "nil"},
        {"variant text", variant(QVariant(QByteArray("b"))), string("a"), ttGt, "Boolean True"},
        {"Null equals only Null", variant(nullVariant()), integer(0), ttEqual, "Boolean False"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c, true), c.expected) << c.name;
}

// Enums compare by ordinal whatever their type names, and arithmetic on an enum gives nullptr. A
// subrange takes its DataType from its bounds, and comparing an Integer subrange with text gives
// nullptr.
TEST(ValueComparison, EnumsAndSubranges)
{
    ValueScope s;
    EXPECT_EQ(describe(s.enumeration("TColorKind", 2)->CompareValue(s.enumeration("Other", 1), ttGt)), "Boolean True");
    EXPECT_EQ(s.enumeration("TColorKind", 2)->CombineValue(s.integer(1), ttPlus), nullptr);
    auto* range = s.keep(new TqsSubrangeValue(new TqsIntegerValue(2), new TqsIntegerValue(4)));
    EXPECT_EQ(range->DataType(), dtInteger);
    EXPECT_EQ(describe(range->CompareValue(s.integer(4), ttNe)), "Boolean True");
    EXPECT_EQ(describe(range->CompareValue(s.integer(5), ttEqual)), "Boolean False");
    EXPECT_EQ(range->CompareValue(s.string("3"), ttEqual), nullptr);
    auto* letters = s.keep(new TqsSubrangeValue(new TqsCharValue('a'), new TqsCharValue('f')));
    EXPECT_EQ(describe(letters->CompareValue(s.character('c'), ttEqual)), "Boolean True");
    // The clone is kept so the scope frees it; equal text but a different pointer shows
    // qsCloneValue duplicates the bounds rather than sharing them.
    auto* copy = static_cast<TqsSubrangeValue*>(s.keep(qsCloneValue(range)));
    EXPECT_EQ(copy->high()->AsString(), "4");
    EXPECT_NE(copy->high(), range->high());
}

TEST(ValueStrings, CombineRules)
{
    // Only + joins texts. Other operators on two Strings or two Chars give an empty String, not
    // nil, while String + Integer gives nil. Char + String uses just the String's first character
    // ('x' + "abc" is "xa"), and a Variant operand is added as its text. Boolean operators accept
    // a Boolean variant but not an Integer, and a non-logical operator gives False.
    const OpCase cases[] = {
        {"concatenation", string("ab"), string("cd"), ttPlus, "String abcd"},
        {"String + Char", string("ab"), character('c'), ttPlus, "String abc"},
        {"String + Variant", string("n="), variant(QVariant(5)), ttPlus, "String n=5"},
        {"other operator", string("ab"), string("cd"), ttMinus, "String "},
        {"String + Integer", string("ab"), integer(1), ttPlus, "nil"},
        {"Char + Char", character('a'), character('b'), ttPlus, "String ab"},
        {"Char + String", character('x'), string("abc"), ttPlus, "String xa"},
        {"Char * Char", character('x'), character('y'), ttStar, "String "},
        {"not", boolean(true), nullptr, ttNot, "Boolean False"},
        {"and", boolean(true), boolean(false), ttAnd, "Boolean False"},
        {"or with a Boolean variant", boolean(false), variant(QVariant(true)), ttOr, "Boolean True"},
        {"and with an Integer", boolean(true), integer(1), ttAnd, "nil"},
        {"other Boolean operator", boolean(true), boolean(true), ttPlus, "Boolean False"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c, false), c.expected) << c.name;
}

// Variant results stay Variant. Null is neutral on either side of +, and numeric text converts
// ("2" * 3 is 6). Overflow widens instead of wrapping: 2147483647 + 1 gives 2147483648. Currency
// 15000 times 2 gives 3, and or on integers is bitwise (6 or 3 = 7). A non-variant right operand
// such as an empty subrange yields Variant 0 rather than nil.
TEST(ValueVariants, CombineRules)
{
    const OpCase cases[] = {
        {"Null + 5", variant(nullVariant()), integer(5), ttPlus, "Variant 5"},
        {"5 + Null", variant(QVariant(5)), variant(nullVariant()), ttPlus, "Variant 5"},
        {"text + Null", variant(QVariant(QByteArray("a"))), variant(QVariant()), ttPlus, "Variant a"},
        {"texts concatenate", variant(QVariant(QByteArray("a"))), string("b"), ttPlus, "Variant ab"},
        {"number text", variant(QVariant(QByteArray("2"))), integer(3), ttStar, "Variant 6"},
        {"/ by 0", variant(QVariant(5)), integer(0), ttSlash, "Variant 0"},
        {"div by 0", variant(QVariant(5)), integer(0), ttDiv, "Variant 0"},
        {"/", variant(QVariant(7)), integer(2), ttSlash, "Variant 3.5"},
        {"Integer overflow to Double", variant(QVariant(2147483647)), integer(1), ttPlus, "Variant 2147483648"},
        {"Currency", variant(QVariant::fromValue(VariantCurrency{15000})), integer(2), ttStar, "Variant 3"},
        {"Date + 1", variant(QVariant::fromValue(VariantDate{45352})), integer(1), ttPlus, "Variant 3/2/2024"},
        {"or on integers", variant(QVariant(6)), integer(3), ttOr, "Variant 7"},
        {"and on Booleans", variant(QVariant(true)), boolean(false), ttAnd, "Variant False"},
        {"unary minus", variant(QVariant(2.5)), nullptr, ttUnaryMinus, "Variant -2.5"},
        {"right side not a variant", variant(QVariant(1)),
         [](ValueScope& s) -> TqsValue* { return s.keep(new TqsSubrangeValue()); }, ttPlus, "Variant 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c, false), c.expected) << c.name;
    // Unlike / and div by 0 above, mod by 0 raises. Non-numeric text that + concatenates makes -
    // raise EConvertError.
    ValueScope s;
    EXPECT_THROW(s.variant(QVariant(1))->CombineValue(s.integer(0), ttMod), EDivByZero);
    EXPECT_THROW(s.variant(QVariant(QByteArray("x")))->CombineValue(s.integer(1), ttMinus), EConvertError);
}
