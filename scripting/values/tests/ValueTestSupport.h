// Helpers for value tests: values that own their temporaries' bin, and short makers.
#pragma once

#include "qsFormatSettings.h"
#include "qsThrowAwayBin.h"
#include "qsValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace cave::qs::test {

// Owns the values made by a test and the bin their operations fill.
class ValueScope {
  public:
    ValueScope() { setFormatSettings(FormatSettings()); }
    ~ValueScope() { m_bin.Clear(); }

    template <typename T> T* keep(T* value)
    {
        value->SetThrowAwayBin(&m_bin);
        m_values.emplace_back(value);
        return value;
    }
    TqsIntegerValue* integer(qint32 v) { return keep(new TqsIntegerValue(v)); }
    TqsSingleValue* single(float v) { return keep(new TqsSingleValue(v)); }
    TqsDoubleValue* dbl(double v) { return keep(new TqsDoubleValue(v)); }
    TqsExtendedValue* extended(long double v) { return keep(new TqsExtendedValue(v)); }
    TqsCurrencyValue* currency(qint64 scaled) { return keep(new TqsCurrencyValue(scaled)); }
    TqsStringValue* string(const char* v) { return keep(new TqsStringValue(QByteArray(v))); }
    TqsCharValue* character(char v) { return keep(new TqsCharValue(v)); }
    TqsBooleanValue* boolean(bool v) { return keep(new TqsBooleanValue(v)); }
    TqsDateTimeValue* dateTime(double v) { return keep(new TqsDateTimeValue(v)); }
    TqsDateValue* date(double v) { return keep(new TqsDateValue(v)); }
    TqsTimeValue* time(double v) { return keep(new TqsTimeValue(v)); }
    TqsVariantValue* variant(const QVariant& v) { return keep(new TqsVariantValue(v)); }
    TqsEnumValue* enumeration(const char* type, quint8 ordinal)
    {
        return keep(new TqsEnumValue(QByteArray(type), ordinal));
    }
    TqsThrowAwayBin& bin() { return m_bin; }

  private:
    std::vector<std::unique_ptr<TqsValue>> m_values; // freed after the bin's temporaries
    TqsThrowAwayBin m_bin;
};

// Settings whose separators, names and day-time texts take more than one byte.
inline FormatSettings wideSettings()
{
    FormatSettings s;
    s.thousandSeparator = "\u202f";
    s.decimalSeparator = ",,";
    s.dateSeparator = "\u2044";
    s.timeSeparator = "h";
    s.timeAMString = "du matin";
    s.longDayNames[5] = "vendredi\u00b7";
    return s;
}

// "Integer 5", "Extended 3.5", "Boolean True", "String ab", "nil": type and text of a result.
inline std::string describe(TqsValue* value)
{
    if (!value)
        return "nil";
    static const char* const names[] = {"None",    "Integer", "Single",   "Double", "Extended", "Currency",
                                        "Char",    "String",  "DateTime", "Date",   "Time",     "Boolean",
                                        "Variant", "Object",  "Class",    "Enum"};
    return std::string(names[value->DataType()]) + " " + value->AsString().toStdString();
}

} // namespace cave::qs::test
