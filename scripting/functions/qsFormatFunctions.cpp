// Built-in formatting by number patterns, date patterns and edit masks.
#include "qsFunctionDefs.h"

#include "qsDateFormat.h"
#include "qsEditMask.h"
#include "qsErrors.h"
#include "qsFormatSettings.h"
#include "qsNumberFormat.h"

namespace cave::qs {

namespace {

std::string text(TqsParamList& p, int i)
{
    return stringParam(p, i).toStdString();
}

void formatCurr(TqsParamList& p)
{
    setResult(p, QByteArray::fromStdString(formatCurrency(text(p, 0), currencyParam(p, 1), formatSettings())));
}

void formatDateTimeText(TqsParamList& p)
{
    const auto value = formatDateTime(text(p, 0), dayParam(p, 1), formatSettings());
    if (!value)
        throw EConvertError(QStringLiteral("Invalid date"));
    setResult(p, QByteArray::fromStdString(*value));
}

void formatFloatText(TqsParamList& p)
{
    setResult(p, QByteArray::fromStdString(formatFloat(text(p, 0), extendedParam(p, 1), formatSettings())));
}

void formatMask(TqsParamList& p)
{
    setResult(p, QByteArray::fromStdString(formatMaskText(text(p, 0), text(p, 1), formatSettings())));
}

const TqsFunctionDef kFunctions[] = {
    {"FormatCurr", "function FormatCurr(const Format: String; Value: Currency): String;", formatCurr},
    {"FormatDateTime", "function FormatDateTime(const Format: String; aDateTime: DateTime): String;",
     formatDateTimeText},
    {"FormatFloat", "function FormatFloat(const Format: String; Value: Extended): String;", formatFloatText},
    {"FormatMaskText", "function FormatMaskText(const EditMask: String; const Value: String): String;", formatMask},
    {"FormatString", "function FormatString(const EditMask: String; const Value: String): String;", formatMask},
};

} // namespace

std::span<const TqsFunctionDef> qsFormatFunctions()
{
    return kFunctions;
}

} // namespace cave::qs
