// Variant values: a QVariant by the rules of qsVariant.h.
#include "qsVariantValue.h"

#include "qsBooleanValue.h"
#include "qsErrors.h"
#include "qsVariant.h"

namespace cave::qs {

namespace {

// Reports whether a variant reads as the number 0. A variant that cannot be converted, such as a
// text that is not a number, counts as not zero, so CombineValue hands it on to variantCombine
// instead of short-circuiting.
bool isZero(const QVariant& v)
{
    try {
        return variantToFloat(v) == 0;
    } catch (const EConvertError&) {
        return false;
    }
}

// The bytes of the text a variant holds (0 for other kinds).
qint64 textBytes(const QVariant& v)
{
    // Switches on the stored type: a QByteArray counts its bytes, and a QString counts its UTF-16
    // units times sizeof(QChar), which is 2. So "abc" held as a QString counts 6.
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->size();
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->size() * qint64(sizeof(QChar));
    default:
        return 0;
    }
}

} // namespace

qint64 TqsVariantValue::heldBytes() const
{
    return textBytes(m_value);
}

QByteArray TqsVariantValue::AsString()
{
    return variantToText(m_value);
}

TqsValue* TqsVariantValue::CombineValue(TqsValue* right, TqsTokenType op)
{
    // Unary operators are handled before `right` is read, so a null `right` is fine for them.
    if (op == ttUnaryMinus || op == ttUnaryPlus)
        return AddToThrowAwayBin(new TqsVariantValue(variantCombine(m_value, QVariant(), op)));
    QVariant other;
    if (op == ttNot || !right || !GetVariantFromValue(right, other))
        return AddToThrowAwayBin(new TqsVariantValue(QVariant(0)));
    // `other` is replaced first, so when m_value is also Null or Empty, `left` takes the zero of
    // the already replaced `other`.
    if (isNullOrEmpty(other))
        other = variantZeroLike(m_value);
    const QVariant left = isNullOrEmpty(m_value) ? variantZeroLike(other) : m_value;
    // The check comes after the replacement, so an Empty or Null divisor also yields Integer 0
    // rather than the division-by-zero error of variantCombine.
    if ((op == ttSlash || op == ttDiv) && isZero(other))
        return AddToThrowAwayBin(new TqsVariantValue(QVariant(0)));
    if (op == ttPlus) // two texts may be joined: room for both before the result is made
        TqsRunControl::roomFor(textBytes(m_value) + textBytes(other));
    return AddToThrowAwayBin(new TqsVariantValue(variantCombine(left, other, op)));
}

TqsValue* TqsVariantValue::CompareValue(TqsValue* right, TqsTokenType op)
{
    QVariant other;
    // When the right operand has no variant form, no Boolean is made and the caller gets nullptr.
    if (!GetVariantFromValue(right, other))
        return nullptr;
    return AddToThrowAwayBin(new TqsBooleanValue(variantCompare(m_value, other, op)));
}

} // namespace cave::qs
