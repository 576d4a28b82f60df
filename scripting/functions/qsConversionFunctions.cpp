// Built-in conversions between texts and values, by the engine's locale.
#include "qsFunctionDefs.h"

#include "qsCurrency.h"
#include "qsDateFormat.h"
#include "qsDecimal.h"
#include "qsErrors.h"
#include "qsFormatSettings.h"

namespace cave::qs {

namespace {

// Every failed parse reports the text and the kind of value that was expected, as an
// EConvertError.
[[noreturn]] void notValid(const QByteArray& text, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(qsQuoted(text), QLatin1String(what)));
}

// The text parsers take std::string views, so the string parameter is converted first.
std::string text(TqsParamList& p, int i)
{
    return stringParam(p, i).toStdString();
}

// The text is read as a float by the locale and then scaled into currency. A failure in either
// step gives the same floating point message.
void strToCurr(TqsParamList& p)
{
    const auto value = textToFloat(text(p, 0), formatSettings());
    const auto scaled = value ? currencyFromFloat(*value) : std::nullopt;
    if (!scaled)
        notValid(stringParam(p, 0), "floating point value");
    setResult(p, *scaled);
}

// The template argument picks the parser at compile time, so date, date-time and time share one
// body; what names the kind in the error message.
template <std::optional<double> (*Read)(std::string_view, const FormatSettings&)>
void strToDay(TqsParamList& p, const char* what)
{
    const auto value = Read(text(p, 0), formatSettings());
    if (!value)
        notValid(stringParam(p, 0), what);
    setResult(p, *value);
}

void strToDate(TqsParamList& p)
{
    strToDay<textToDate>(p, "date");
}
void strToDateTime(TqsParamList& p)
{
    strToDay<textToDateTime>(p, "date and time");
}
void strToTime(TqsParamList& p)
{
    strToDay<textToTime>(p, "time");
}

void strToFloat(TqsParamList& p)
{
    const auto value = textToFloat(text(p, 0), formatSettings());
    if (!value)
        notValid(stringParam(p, 0), "floating point value");
    setResult(p, *value);
}

void strToInt(TqsParamList& p)
{
    const auto value = textToInteger(text(p, 0));
    if (!value)
        notValid(stringParam(p, 0), "integer value");
    setResult(p, *value);
}

// Unreadable text returns the second parameter instead of raising an error.
void strToIntDef(TqsParamList& p)
{
    setResult(p, textToInteger(text(p, 0)).value_or(integerParam(p, 1)));
}

void currToStr(TqsParamList& p)
{
    setResult(p, QByteArray::fromStdString(currencyToText(currencyParam(p, 0), formatSettings())));
}

// A value the writer cannot format raises "Invalid date", for times as well as dates.
template <std::optional<std::string> (*Write)(double, const FormatSettings&)> void dayToStr(TqsParamList& p)
{
    const auto value = Write(dayParam(p, 0), formatSettings());
    if (!value)
        throw EConvertError(QStringLiteral("Invalid date"));
    setResult(p, QByteArray::fromStdString(*value));
}

void floatToStr(TqsParamList& p)
{
    setResult(p, QByteArray::fromStdString(floatToText(extendedParam(p, 0), 15, formatSettings())));
}

void intToStr(TqsParamList& p)
{
    setResult(p, QByteArray::number(integerParam(p, 0)));
}

// Each part is masked to 0..255, with red in the low byte: RGB(255, 128, 0) gives 255 + 128 * 256
// = 33023, and a part of 256 counts as 0.
void rgb(TqsParamList& p)
{
    const qint32 value =
        (integerParam(p, 0) & 255) + (integerParam(p, 1) & 255) * 256 + (integerParam(p, 2) & 255) * 65536;
    setResult(p, value);
}

// Only the low 8 bits are kept, so Chr(321) gives the same character as Chr(65).
void chr(TqsParamList& p)
{
    setResult(p, static_cast<char>(integerParam(p, 0) & 255));
}

// Each entry pairs a built-in's name with its declaration text and the function that carries it
// out.
const TqsFunctionDef kFunctions[] = {
    {"StrToCurr", "function StrToCurr(const S: String): Currency;", strToCurr},
    {"StrToDate", "function StrToDate(const S: String): Date;", strToDate},
    {"StrToDateTime", "function StrToDateTime(const S: String): DateTime;", strToDateTime},
    {"StrToFloat", "function StrToFloat(const S: String): Extended;", strToFloat},
    {"StrToInt", "function StrToInt(const S: String): Integer;", strToInt},
    {"StrToIntDef", "function StrToIntDef(const S: String; Default: Integer): Integer;", strToIntDef},
    {"StrToTime", "function StrToTime(const S: String): Time;", strToTime},
    {"CurrToStr", "function CurrToStr(Value: Currency): String;", currToStr},
    {"DateToStr", "function DateToStr(aDate: Date): String;", dayToStr<dateToText>},
    {"DateTimeToStr", "function DateTimeToStr(aDateTime: DateTime): String;", dayToStr<dateTimeToText>},
    {"FloatToStr", "function FloatToStr(Value: Extended): String;", floatToStr},
    {"IntToStr", "function IntToStr(Value: Integer): String;", intToStr},
    {"RGB", "function RGB(aRed, aGreen, aBlue: Integer): Integer;", rgb},
    {"TimeToStr", "function TimeToStr(aTime: Time): String;", dayToStr<timeToText>},
    {"Chr", "function Chr(Value: Integer): Char;", chr},
};

} // namespace

std::span<const TqsFunctionDef> qsConversionFunctions()
{
    return kFunctions;
}

} // namespace cave::qs
