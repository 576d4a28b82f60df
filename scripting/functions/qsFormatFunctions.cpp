// Built-in formatting by number patterns, date patterns and edit masks.
//
// A pattern may make a text many times its own size: each function measures its text first
// (its output bound, before the call makes anything), then writes it.
#include "qsFunctionDefs.h"

#include "qsDateFormat.h"
#include "qsEditMask.h"
#include "qsErrors.h"
#include "qsFormatSettings.h"
#include "qsNumberFormat.h"

namespace cave::qs {

namespace {

std::string_view text(const TqsParamList& p, int i)
{
    const QByteArray& s = stringParam(p, i);
    return std::string_view(s.constData(), size_t(s.size()));
}

// The text is made as a std::string, then copied into the result: both live for a moment.
qint64 madeTwice(size_t length)
{
    return 2 * qint64(length);
}

void formatCurr(TqsParamList& p)
{
    setResult(p, QByteArray::fromStdString(formatCurrency(text(p, 0), currencyParam(p, 1), formatSettings())));
}

qint64 formatCurrBound(const TqsParamList& p)
{
    return madeTwice(formattedCurrencyLength(text(p, 0), currencyParam(p, 1), formatSettings()));
}

void formatDateTimeText(TqsParamList& p)
{
    const auto value = formatDateTime(text(p, 0), dayParam(p, 1), formatSettings());
    if (!value)
        throw EConvertError(QStringLiteral("Invalid date"));
    setResult(p, QByteArray::fromStdString(*value));
}

qint64 formatDateTimeBound(const TqsParamList& p)
{
    return madeTwice(formattedDateTimeLength(text(p, 0), dayParam(p, 1), formatSettings()).value_or(0));
}

void formatFloatText(TqsParamList& p)
{
    setResult(p, QByteArray::fromStdString(formatFloat(text(p, 0), extendedParam(p, 1), formatSettings())));
}

qint64 formatFloatBound(const TqsParamList& p)
{
    return madeTwice(formattedFloatLength(text(p, 0), extendedParam(p, 1), formatSettings()));
}

void formatMask(TqsParamList& p)
{
    setResult(p, QByteArray::fromStdString(formatMaskText(text(p, 0), text(p, 1), formatSettings())));
}

qint64 formatMaskBound(const TqsParamList& p)
{
    return madeTwice(formattedMaskTextLength(text(p, 0), text(p, 1), formatSettings()));
}

const TqsFunctionDef kFunctions[] = {
    {"FormatCurr", "function FormatCurr(const Format: String; Value: Currency): String;", formatCurr, formatCurrBound},
    {"FormatDateTime", "function FormatDateTime(const Format: String; aDateTime: DateTime): String;",
     formatDateTimeText, formatDateTimeBound},
    {"FormatFloat", "function FormatFloat(const Format: String; Value: Extended): String;", formatFloatText,
     formatFloatBound},
    {"FormatMaskText", "function FormatMaskText(const EditMask: String; const Value: String): String;", formatMask,
     formatMaskBound},
    {"FormatString", "function FormatString(const EditMask: String; const Value: String): String;", formatMask,
     formatMaskBound},
};

} // namespace

std::span<const TqsFunctionDef> qsFormatFunctions()
{
    return kFunctions;
}

} // namespace cave::qs
