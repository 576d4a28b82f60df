// Built-in mathematics on 80-bit floats. A result that is not a number raises an
// invalid operation, an infinite one from finite input an overflow, and a pole
// (Ln 0, Cotan 0, 0 to a negative power) division by zero.
#include "qsFunctionDefs.h"

#include "qsErrors.h"

#include <cmath>

namespace cave::qs {

namespace {

// A NaN result always raises EInvalidOp; an infinite result raises EOverflow only when the input
// was finite, so an infinite input passes through. For example, Sqr of 1e3000 gives infinity from
// a finite input and so EOverflow, while Sin of infinity gives NaN and so EInvalidOp.
long double checked(long double result, long double input)
{
    if (std::isnan(result))
        throw EInvalidOp();
    if (std::isinf(result) && std::isfinite(input))
        throw EOverflow();
    return result;
}

// F may throw on its own, as for poles, before any result is stored.
template <long double (*F)(long double)> void unary(TqsParamList& p)
{
    const long double x = extendedParam(p, 0);
    setResult(p, checked(F(x), x));
}

long double arcTan(long double x)
{
    return std::atan(x);
}
long double cosine(long double x)
{
    return std::cos(x);
}
long double hypCosine(long double x)
{
    return std::cosh(x);
}
long double exponential(long double x)
{
    return std::exp(x);
}
long double fraction(long double x)
{
    // Keeps the sign of x: -2.75 gives -2.75 - (-2) = -0.75.
    return x - std::trunc(x);
}
long double integer(long double x)
{
    return std::trunc(x);
}
long double sine(long double x)
{
    return std::sin(x);
}
long double square(long double x)
{
    return x * x;
}
long double tangent(long double x)
{
    return std::tan(x);
}
long double hypTangent(long double x)
{
    return std::tanh(x);
}

long double cotangent(long double x)
{
    const long double t = std::tan(x);
    if (t == 0)
        throw EDivByZero();
    return 1 / t;
}

long double logarithm(long double x)
{
    // Zero is tested first, so Ln 0 is a division by zero rather than an invalid operation.
    if (x == 0)
        throw EDivByZero();
    if (x < 0)
        throw EInvalidOp();
    return std::log(x);
}

long double squareRoot(long double x)
{
    if (x < 0)
        throw EInvalidOp();
    return std::sqrt(x);
}

long double intPowerOf(long double base, qint64 exponent)
{
    if (base == 0 && exponent < 0)
        throw EDivByZero();
    long double result = 1;
    long double factor = base;
    // Square-and-multiply on the absolute exponent, held in qint64 so that negating the least
    // qint32 cannot overflow. For 2 to the 10th: n=10 squares factor to 4; n=5 makes result 4 and
    // factor 16; n=2 makes factor 256; n=1 makes result 1024.
    for (qint64 n = exponent < 0 ? -exponent : exponent; n > 0; n >>= 1) {
        if (n & 1)
            result *= factor;
        factor *= factor;
    }
    // A negative exponent takes the reciprocal at the end: 2 to the -2 is 1/4 = 0.25.
    return exponent < 0 ? 1 / result : result;
}

void intPower(TqsParamList& p)
{
    const long double base = extendedParam(p, 0);
    setResult(p, checked(intPowerOf(base, integerParam(p, 1)), base));
}

void power(TqsParamList& p)
{
    const long double base = extendedParam(p, 0);
    const long double exponent = extendedParam(p, 1);
    if (base == 0 && exponent < 0)
        throw EDivByZero();
    // base + exponent is passed to checked as the input; it is finite when both operands are, so
    // only an infinite result from finite operands counts as overflow. -8 to the 1/3 gives NaN and
    // so EInvalidOp.
    setResult(p, checked(std::pow(base, exponent), base + exponent));
}

// The whole number as an Integer; outside the Integer range an invalid operation.
qint32 integerOf(long double whole)
{
    // The range test comes before the cast, because converting NaN or a value outside qint32 to
    // qint32 is undefined.
    if (!std::isfinite(whole) || whole < -2147483648.0L || whole > 2147483647.0L)
        throw EInvalidOp();
    return static_cast<qint32>(whole);
}

void round(TqsParamList& p)
{
    const long double x = extendedParam(p, 0);
    const long double floor = std::floor(x);
    const long double diff = x - floor;
    // Ties go to the even neighbour. 2.5 has floor 2 and fmod 0, so it gives 2. 3.5 has floor 3
    // and fmod 1, so it gives 4. -2.5 has floor -3 and fmod -1, so it rounds up to -2. -2.6 has
    // diff 0.4, so it stays at -3.
    const bool up = diff > 0.5L || (diff == 0.5L && std::fmod(floor, 2.0L) != 0);
    setResult(p, integerOf(up ? floor + 1 : floor));
}

void trunc(TqsParamList& p)
{
    setResult(p, integerOf(std::trunc(extendedParam(p, 0))));
}

const TqsFunctionDef kFunctions[] = {
    {"ArcTan", "function ArcTan(X: Extended): Extended;", unary<arcTan>},
    {"Cos", "function Cos(X: Extended): Extended;", unary<cosine>},
    {"Cosh", "function Cosh(X: Extended): Extended;", unary<hypCosine>},
    {"Cotan", "function Cotan(X: Extended): Extended;", unary<cotangent>},
    {"Exp", "function Exp(X: Extended): Extended;", unary<exponential>},
    {"Frac", "function Frac(X: Extended): Extended;", unary<fraction>},
    {"Int", "function Int(X: Extended): Extended;", unary<integer>},
    {"IntPower", "function IntPower(Base: Extended; Exponent: Integer): Extended;", intPower},
    {"Ln", "function Ln(X: Extended): Extended;", unary<logarithm>},
    {"Power", "function Power(Base, Exponent: Extended): Extended;", power},
    {"Round", "function Round(X: Extended): Integer;", round},
    {"Sin", "function Sin(X: Extended): Extended;", unary<sine>},
    {"Sqr", "function Sqr(X: Extended): Extended;", unary<square>},
    {"Sqrt", "function Sqrt(X: Extended): Extended;", unary<squareRoot>},
    {"Tan", "function Tan(X: Extended): Extended;", unary<tangent>},
    {"Tanh", "function Tanh(X: Extended): Extended;", unary<hypTangent>},
    {"Trunc", "function Trunc(X: Extended): Integer;", trunc},
};

} // namespace

std::span<const TqsFunctionDef> qsMathFunctions()
{
    return kFunctions;
}

} // namespace cave::qs
