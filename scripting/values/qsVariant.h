// The variant of QSP, held in a QVariant: kinds, conversions, operators.
//
// Kinds: an invalid QVariant is Empty; one holding nullptr is Null; short is
// SmallInt, int Integer, uchar Byte, qlonglong Int64, float Single, double
// Double, VariantCurrency Currency, VariantDate (and QDateTime, QDate, QTime)
// Date, QByteArray (UTF-8) and QString String, bool Boolean.
//
// Rules chosen for the operators (* - + / div mod and or, unary - +):
// - Empty counts as 0 next to a number and as "" next to a string; a Null
//   operand makes the result Null.
// - String + String concatenates; any other operator, or a string beside a
//   number, reads the string as a number by the locale (refused: error).
// - Boolean counts as -1 (True) or 0 in arithmetic.
// - "/" gives a Double; "div" and "mod" truncate both operands to 64-bit
//   integers and give an Integer (mod by 0 and div by 0 raise division by zero).
// - Integral kinds combine exactly: the result is an Integer when it fits 32
//   bits, else a Double. A Currency with integral kinds or Currency gives a
//   Currency for + - * (a Double beyond its range); with a float, a Double.
// - A Date plus or minus a number is a Date; Date - Date is a Double.
// - "and" and "or" are logical on two Booleans, bitwise on integers (floats
//   and strings first converted to 64-bit integers).
// Comparisons: two strings compare byte by byte; a string and a number compare
// as numbers when the string reads as one, else as texts; Null equals only
// Null and orders before everything else; Empty is 0 or "".
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QVariant>

#include "qsTokenType.h"

namespace cave::qs {

struct VariantCurrency {
    qint64 scaled = 0; // amount times 10 000
    bool operator==(const VariantCurrency& o) const { return scaled == o.scaled; }
};

struct VariantDate {
    double days = 0; // since 30 December 1899
    bool operator==(const VariantDate& o) const { return days == o.days; }
};

enum class VariantKind {
    Empty,
    Null,
    SmallInt,
    Integer,
    Byte,
    Int64,
    Single,
    Double,
    Currency,
    Date,
    String,
    Boolean,
    Other
};

VariantKind variantKind(const QVariant& v);
QVariant nullVariant();
inline bool isNullOrEmpty(const QVariant& v)
{
    const VariantKind k = variantKind(v);
    return k == VariantKind::Empty || k == VariantKind::Null;
}
bool isNumericKind(VariantKind kind);
bool isIntegralKind(VariantKind kind);

// Conversions; a refused one raises EConvertError.
long double variantToFloat(const QVariant& v);
qint64 variantToInt64(const QVariant& v);   // floats rounded half to even
qint32 variantToInteger(const QVariant& v); // the same, within 32 bits
qint64 variantToCurrency(const QVariant& v);
double variantToDate(const QVariant& v);
bool variantToBoolean(const QVariant& v);
// The text; Null and Empty give "".
QByteArray variantToText(const QVariant& v);
const char* variantKindName(VariantKind kind);

// Binary operators of the list above; `right` is ignored for unary ones.
QVariant variantCombine(const QVariant& left, const QVariant& right, TqsTokenType op);
// = <> < > <= >=; other operators give false.
bool variantCompare(const QVariant& left, const QVariant& right, TqsTokenType op);
// The zero of a kind: 0, "", false, or the date 0.
QVariant variantZeroLike(const QVariant& v);

} // namespace cave::qs

Q_DECLARE_METATYPE(cave::qs::VariantCurrency)
Q_DECLARE_METATYPE(cave::qs::VariantDate)
