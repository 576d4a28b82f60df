// The length a format measures before it makes its text (what the engine makes room for) is the
// length of the text it then makes: number patterns, date patterns and edit masks, short and
// long, under separators and names of several bytes.
#include "ValueTestSupport.h"

#include "qsDateFormat.h"
#include "qsDateUtils.h"
#include "qsEditMask.h"
#include "qsFormatSettings.h"
#include "qsNumberFormat.h"

#include <gtest/gtest.h>

using namespace cave::qs;

namespace {

// Concatenates `part` `times` times. Zero or fewer gives "".
std::string repeated(const std::string& part, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

} // namespace

TEST(TextLength, WhatIsMeasuredIsWhatIsMade)
{
    const double when = *encodeDate(2024, 3, 1) + *encodeTime(9, 5, 7, 45);
    // Every case runs under both the default settings and the wide ones.
    for (const FormatSettings& settings : {FormatSettings(), test::wideSettings()}) {
        // The patterns include an empty one, thousands of digits, hundreds of sections, literals
        // with exponent letters, and an unclosed quote.
        for (const std::string& pattern :
             {std::string(), std::string("#,##0.00"), std::string("0.0E+00;(0);'zero'"), repeated("0", 5000) + ",",
              repeated("#,##0.00;", 300), repeated("\"lit\" E-0 .#", 400), std::string("'unclosed")}) {
            SCOPED_TRACE(pattern.substr(0, 40));
            // 0, a negative value with thousands, and 1e30, which takes the E form.
            for (const long double value : {0.0L, -1234567.891L, 1e30L}) {
                EXPECT_EQ(formattedFloatLength(pattern, value, settings), formatFloat(pattern, value, settings).size());
                EXPECT_EQ(formattedCurrencyLength(pattern, -98765432, settings),
                          formatCurrency(pattern, -98765432, settings).size());
            }
        }
        for (const std::string& pattern :
             {std::string(), std::string("c"), std::string("dddd, d mmmm yyyy hh:nn:ss.zzz ampm"), repeated("c", 3000),
              repeated("dddddd", 500), repeated("mmmm/yy t tt a/p am/pm '\"' ", 200), repeated("z", 4001)}) {
            SCOPED_TRACE(pattern.substr(0, 40));
            // When formatting refuses, the measured length falls to 0 and the text to empty, so
            // the two still compare equal.
            EXPECT_EQ(formattedDateTimeLength(pattern, when, settings).value_or(0),
                      formatDateTime(pattern, when, settings).value_or(std::string()).size());
        }
        // The masks include runs of 1000 ";" and 999 "\", so the last escape has nothing after it.
        for (const std::string& mask : {std::string("!00/00/0000;0;*"), std::string(">LL<ll:\\A_cc"),
                                        repeated(":/0a9#Ll", 2000), repeated(";", 1000), repeated("\\", 999)}) {
            SCOPED_TRACE(mask.substr(0, 40));
            // The values are empty, one holding several-byte UTF-8, and one of 10 000 bytes.
            for (const std::string& value : {std::string(), std::string("12ab\xc3\xa9-"), repeated("x1", 5000)})
                EXPECT_EQ(formattedMaskTextLength(mask, value, settings), formatMaskText(mask, value, settings).size());
        }
    }
}
