// Each built-in called through the registry with a parameter block, as the engine calls it.
#include "values/tests/ValueTestSupport.h"

#include "qsDateUtils.h"
#include "qsErrors.h"
#include "qsFunctionRegistry.h"
#include "qsHost.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <typeinfo>

using namespace cave::qs;
using namespace cave::qs::test;

namespace {

// A fixed instant, 14:05:09.007 on a set day, built with the same encoders the built-ins use. Both
// inputs are valid, so the optionals are dereferenced directly.
double fixedNow()
{
    return *encodeDate(2024, 3, 1) + *encodeTime(14, 5, 9, 7);
}

// Runs a built-in on the given parameter values; the result value last when it has one.
class Builtins : public ::testing::Test {
  protected:
    // Installs fixedNow as the clock so the Current functions give fixed answers; TearDown clears
    // it again so later tests are not tied to this instant.
    void SetUp() override { setClock(fixedNow); }
    void TearDown() override { setClock(nullptr); }

    // "Integer 3", "String cd", or the class of the raised error.
    std::string call(const char* name, std::vector<TqsValue*> args, TqsValue* result = nullptr)
    {
        // Looks the name up through the registry as the engine would. A miss returns "not
        // registered", so the row fails on its text instead of calling through an empty info.
        TqsFunctionInfo info;
        if (!TqsFunctionRegistry::find(QByteArray(name), info))
            return "not registered";
        TqsParamList params;
        // Arguments go in unnamed and in order, each with its own data type, so list indices match
        // the built-in's parameter indices.
        for (TqsValue* arg : args)
            params.add({QByteArray(), arg->DataType(), true, arg});
        // A result value is added last and named Result, and setHasResult marks it. This matches
        // the rule that the result sits after the parameters, where setResult writes.
        if (result) {
            params.add({QByteArrayLiteral("Result"), result->DataType(), true, result});
            params.setHasResult(true);
        }
        try {
            // The built-in runs through its registered execute pointer, the same entry the engine
            // calls, and any error it throws is caught just below.
            info.execute(params);
        } catch (const EqsError& e) {
            // The raised class is mapped to a short label by its type name. Only EConvertError
            // adds its message text, and any other EqsError reads "EqsError". An exception not
            // derived from EqsError escapes and fails the test.
            return typeid(e).name() == typeid(EDivByZero).name()      ? "EDivByZero"
                   : typeid(e).name() == typeid(EInvalidOp).name()    ? "EInvalidOp"
                   : typeid(e).name() == typeid(EOverflow).name()     ? "EOverflow"
                   : typeid(e).name() == typeid(EConvertError).name() ? "EConvertError: " + std::string(e.what())
                                                                      : "EqsError";
        }
        // Functions report their result value through describe; procedures report "done", and the
        // caller inspects the var arguments itself.
        return result ? describe(result) : "done";
    }

    ValueScope s;
};

// One table row: the built-in's name, its arguments, the pre-filled result value or null, and the
// text that call should return.
struct Case {
    const char* name;
    std::vector<TqsValue*> args;
    TqsValue* result;
    const char* expected;
};

} // namespace

class BuiltinTable : public Builtins {
  protected:
    void check(const std::vector<Case>& cases)
    {
        // Each row is checked on its own, with the built-in's name streamed into the failure
        // message so a failing row can be found.
        for (const Case& c : cases)
            EXPECT_EQ(call(c.name, c.args, c.result), c.expected) << c.name;
    }
};

TEST_F(BuiltinTable, Strings)
{
    // The Copy rows trace clip: index 5 past "abc" gives empty, index 0 acts as 1, a negative
    // count gives empty, and the largest count stops at the end. Results pre-filled with "x" show
    // that the old value is overwritten. Length counts the five bytes rather than characters, Pos
    // of an empty text is 0, and UpperCase leaves bytes 0x80 and above alone.
    check({
        {"Copy", {s.string("abcdef"), s.integer(3), s.integer(2)}, s.string(""), "String cd"},
        {"Copy", {s.string("abc"), s.integer(5), s.integer(1)}, s.string("x"), "String "},
        {"Copy", {s.string("abc"), s.integer(0), s.integer(2)}, s.string(""), "String ab"},
        {"Copy", {s.string("abc"), s.integer(2), s.integer(-1)}, s.string("x"), "String "},
        {"Copy", {s.string("abc"), s.integer(2), s.integer(2147483647)}, s.string(""), "String bc"},
        {"Length", {s.string("\xC3\xA9t\xC3\xA9")}, s.integer(0), "Integer 5"},
        {"Pos", {s.string("c"), s.string("abcabc")}, s.integer(0), "Integer 3"},
        {"Pos", {s.string("z"), s.string("abc")}, s.integer(9), "Integer 0"},
        {"Pos", {s.string(""), s.string("abc")}, s.integer(9), "Integer 0"},
        {"CompareText", {s.string("HELLO"), s.string("hello")}, s.integer(9), "Integer 0"},
        {"CompareText", {s.string("abc"), s.string("ABD")}, s.integer(0), "Integer -1"},
        {"CompareText", {s.string("abc"), s.string("AB")}, s.integer(0), "Integer 1"},
        {"UpperCase", {s.string("abz\xC3\xA9")}, s.string(""), "String ABZ\xC3\xA9"},
        {"LowerCase", {s.string("ABZ")}, s.string(""), "String abz"},
        {"Capitalize", {s.string("hello wORLD o'neil 2nd")}, s.string(""), "String Hello World O'neil 2nd"},
        {"Trim", {s.string(" \t x y\r\n")}, s.string(""), "String x y"},
        {"TrimLeft", {s.string("  x ")}, s.string(""), "String x "},
        {"TrimRight", {s.string("  x ")}, s.string(""), "String   x"},
    });
}

// Delete and Insert return nothing and change their var S instead, so each row names which
// argument to read afterwards: index 0 for Delete, 1 for Insert.
TEST_F(Builtins, VarParametersOfStringProcedures)
{
    const struct {
        const char* name;
        std::vector<TqsValue*> args;
        int varIndex;
        const char* expected;
    } cases[] = {
        {"Delete", {s.string("abcdef"), s.integer(2), s.integer(3)}, 0, "aef"},
        {"Delete", {s.string("abc"), s.integer(0), s.integer(1)}, 0, "abc"},
        {"Delete", {s.string("abc"), s.integer(3), s.integer(100)}, 0, "ab"},
        {"Delete", {s.string("abc"), s.integer(4), s.integer(1)}, 0, "abc"},
        {"Insert", {s.string("XY"), s.string("abc"), s.integer(2)}, 1, "aXYbc"},
        {"Insert", {s.string("XY"), s.string("abc"), s.integer(99)}, 1, "abcXY"},
        {"Insert", {s.string("XY"), s.string("abc"), s.integer(-5)}, 1, "XYabc"},
    };
    for (const auto& c : cases) {
        // No result value is passed, so a successful run returns "done" rather than a described
        // value.
        EXPECT_EQ(call(c.name, c.args), "done");
        EXPECT_EQ(c.args[size_t(c.varIndex)]->AsString(), c.expected) << c.name;
    }
}

// The conversion rows pin behaviour by expected text. StrToCurr rounds to four decimals, CurrToStr
// reads 12346 as 1.2346, and StrToIntDef accepts a $ prefix, so "$10" is 16. Malformed or
// out-of-range text raises EConvertError, with the input quoted in the message.
TEST_F(BuiltinTable, Conversions)
{
    // RGB packs its three values into the low three bytes: 256, 1, 2 keeps 0 of the first and
    // gives 1*256 + 2*65536 = 131328, while -1 each gives 16777215. Chr gives 'A' for both 321 and
    // -191, since 321-256 and -191+256 are both 65.
    check({
        {"StrToCurr", {s.string("1.23456")}, s.currency(0), "Currency 1.2346"},
        {"StrToCurr", {s.string("1e20")}, s.currency(0), "EConvertError: '1e20' is not a valid floating point value"},
        {"StrToDate", {s.string("3/1/2024")}, s.date(0), "Date 3/1/2024"},
        {"StrToDate", {s.string("2/30/2024")}, s.date(0), "EConvertError: '2/30/2024' is not a valid date"},
        {"StrToDateTime", {s.string("3/1/2024 6:00 PM")}, s.dateTime(0), "DateTime 3/1/2024 6:00:00 PM"},
        {"StrToTime", {s.string("14:05")}, s.time(0), "Time 2:05:00 PM"},
        {"StrToTime", {s.string("25:00")}, s.time(0), "EConvertError: '25:00' is not a valid time"},
        {"StrToFloat", {s.string("1.5E3")}, s.extended(0), "Extended 1500"},
        {"StrToFloat", {s.string("1,5")}, s.extended(0), "EConvertError: '1,5' is not a valid floating point value"},
        {"StrToInt", {s.string("-42")}, s.integer(0), "Integer -42"},
        {"StrToInt", {s.string("4x")}, s.integer(0), "EConvertError: '4x' is not a valid integer value"},
        {"StrToInt",
         {s.string("2147483648")},
         s.integer(0),
         "EConvertError: '2147483648' is not a valid integer value"},
        {"StrToIntDef", {s.string("4x"), s.integer(7)}, s.integer(0), "Integer 7"},
        {"StrToIntDef", {s.string("$10"), s.integer(7)}, s.integer(0), "Integer 16"},
        {"CurrToStr", {s.currency(12346)}, s.string(""), "String 1.2346"},
        {"DateToStr", {s.date(45352.75)}, s.string(""), "String 3/1/2024"},
        {"DateToStr", {s.date(1e9)}, s.string(""), "EConvertError: Invalid date"},
        {"DateTimeToStr", {s.dateTime(45352.75)}, s.string(""), "String 3/1/2024 6:00:00 PM"},
        {"TimeToStr", {s.time(0.75)}, s.string(""), "String 6:00:00 PM"},
        {"FloatToStr", {s.extended(1.0L / 3)}, s.string(""), "String 0.333333333333333"},
        {"IntToStr", {s.integer(-5)}, s.string(""), "String -5"},
        {"RGB", {s.integer(255), s.integer(0), s.integer(0)}, s.integer(0), "Integer 255"},
        {"RGB", {s.integer(256), s.integer(1), s.integer(2)}, s.integer(0), "Integer 131328"},
        {"RGB", {s.integer(-1), s.integer(-1), s.integer(-1)}, s.integer(0), "Integer 16777215"},
        {"Chr", {s.integer(321)}, s.character(' '), "Char A"},
        {"Chr", {s.integer(-191)}, s.character(' '), "Char A"},
    });
}

// FormatCurr reads 123456789 as 12345.6789, shown with grouping and rounded to two places;
// FormatDateTime rejects -1e9 as an invalid date.
TEST_F(BuiltinTable, Formats)
{
    // The mask "(999) 000-0000;0;_" has ten digit slots. The seven digits fill the first seven,
    // and the remaining three are padded with '_'. FormatString shares FormatMaskText's code and
    // bound, and turns "ab" into "AB" under ">LL;0".
    check({
        {"FormatCurr", {s.string("#,##0.00"), s.currency(123456789)}, s.string(""), "String 12,345.68"},
        {"FormatDateTime",
         {s.string("yyyy-mm-dd hh:nn"), s.dateTime(45352.75)},
         s.string(""),
         "String 2024-03-01 18:00"},
        {"FormatDateTime", {s.string("yyyy"), s.dateTime(-1e9)}, s.string(""), "EConvertError: Invalid date"},
        {"FormatFloat", {s.string("0.00"), s.extended(3.14159L)}, s.string(""), "String 3.14"},
        {"FormatMaskText",
         {s.string("(999) 000-0000;0;_"), s.string("5551234")},
         s.string(""),
         "String (555) 123-4___"},
        {"FormatString", {s.string(">LL;0"), s.string("ab")}, s.string(""), "String AB"},
    });
}

// With the fixed clock, CurrentDate is the day alone and CurrentTime the fraction alone, shown on
// day 0. DayOfWeek gives 1 for 45354 and 6 for 45352.9, so the fraction does not move the day.
TEST_F(BuiltinTable, DatesAndTimes)
{
    // EncodeDate refuses day 29 of month 2 in a non-leap year, and EncodeTime refuses hour 24;
    // both raise EConvertError with their own messages.
    check({
        {"CurrentDate", {}, s.date(0), "Date 3/1/2024"},
        {"CurrentDateTime", {}, s.dateTime(0), "DateTime 3/1/2024 2:05:09 PM"},
        {"CurrentTime", {}, s.dateTime(0), "DateTime 12/30/1899 2:05:09 PM"},
        {"DayOfWeek", {s.dateTime(45354)}, s.integer(0), "Integer 1"},
        {"DayOfWeek", {s.dateTime(45352.9)}, s.integer(0), "Integer 6"},
        {"EncodeDate", {s.integer(2024), s.integer(3), s.integer(1)}, s.dateTime(0), "DateTime 3/1/2024"},
        {"EncodeDate",
         {s.integer(2023), s.integer(2), s.integer(29)},
         s.dateTime(0),
         "EConvertError: Invalid argument to date encode"},
        {"EncodeTime",
         {s.integer(18), s.integer(0), s.integer(0), s.integer(0)},
         s.dateTime(0),
         "DateTime 12/30/1899 6:00:00 PM"},
        {"EncodeTime",
         {s.integer(24), s.integer(0), s.integer(0), s.integer(0)},
         s.dateTime(0),
         "EConvertError: Invalid argument to time encode"},
    });
}

TEST_F(Builtins, DecodeWritesTheVarParameters)
{
    // Fresh Integer values serve as the var arguments; call writes them, and the test reads them
    // back.
    auto* year = s.integer(0);
    auto* month = s.integer(0);
    auto* day = s.integer(0);
    // Half a day added to the date still decodes to the same year, month and day, so the fraction
    // is ignored. 1e12 lies outside what decodeDate accepts and raises instead.
    EXPECT_EQ(call("DecodeDate", {s.dateTime(*encodeDate(2024, 3, 1) + 0.5), year, month, day}), "done");
    // All three parts are compared at once, so a mismatch shows the whole decoded triple.
    EXPECT_EQ(std::make_tuple(year->value(), month->value(), day->value()), std::make_tuple(2024, 3, 1));
    EXPECT_EQ(call("DecodeDate", {s.dateTime(1e12), year, month, day}),
              "EConvertError: Invalid argument to date decode");

    auto* hour = s.integer(0);
    auto* minute = s.integer(0);
    auto* second = s.integer(0);
    auto* msec = s.integer(0);
    // Decoding fixedNow returns exactly the parts it was built from, milliseconds included, so
    // encode and decode round-trip.
    EXPECT_EQ(call("DecodeTime", {s.dateTime(fixedNow()), hour, minute, second, msec}), "done");
    EXPECT_EQ(std::make_tuple(hour->value(), minute->value(), second->value(), msec->value()),
              std::make_tuple(14, 5, 9, 7));
}

// Round ties to even, so 2147483647.5 rounds up to 2147483648 and is out of Integer range, and
// 4294967301.2 raises rather than wrapping. Trunc keeps -2147483648.9 because its whole part,
// -2147483648, is the least Integer.
TEST_F(BuiltinTable, Mathematics)
{
    // IntPower of -1 to the least qint32 gives 1, which relies on the negation in qint64. -8 to
    // the 1/3 is NaN and so EInvalidOp. Sqr of 1e3000 and Exp of 1e6 overflow from finite input,
    // while Sin of infinity yields NaN.
    check({
        {"Round", {s.extended(2.5L)}, s.integer(9), "Integer 2"},
        {"Round", {s.extended(-2.5L)}, s.integer(9), "Integer -2"},
        {"Round", {s.extended(3.5L)}, s.integer(9), "Integer 4"},
        {"Round", {s.extended(-2.6L)}, s.integer(9), "Integer -3"},
        {"Round", {s.extended(2147483647.4L)}, s.integer(9), "Integer 2147483647"},
        {"Round", {s.extended(2147483647.5L)}, s.integer(9), "EInvalidOp"},
        {"Round", {s.extended(4294967301.2L)}, s.integer(9), "EInvalidOp"},
        {"Round", {s.extended(1e30L)}, s.integer(9), "EInvalidOp"},
        {"Trunc", {s.extended(-2.7L)}, s.integer(9), "Integer -2"},
        {"Trunc", {s.extended(-2147483648.9L)}, s.integer(9), "Integer -2147483648"},
        {"Trunc", {s.extended(2147483648.5L)}, s.integer(9), "EInvalidOp"},
        {"Trunc", {s.extended(-2147483649.0L)}, s.integer(9), "EInvalidOp"},
        {"Trunc", {s.extended(NAN)}, s.integer(9), "EInvalidOp"},
        {"Int", {s.extended(-2.75L)}, s.extended(0), "Extended -2"},
        {"Frac", {s.extended(-2.75L)}, s.extended(0), "Extended -0.75"},
        {"Sqr", {s.extended(3)}, s.extended(0), "Extended 9"},
        {"Sqr", {s.extended(1e3000L)}, s.extended(0), "EOverflow"},
        {"Sqrt", {s.extended(16)}, s.extended(0), "Extended 4"},
        {"Sqrt", {s.extended(-1)}, s.extended(0), "EInvalidOp"},
        {"Ln", {s.extended(1)}, s.extended(9), "Extended 0"},
        {"Ln", {s.extended(0)}, s.extended(0), "EDivByZero"},
        {"Ln", {s.extended(-1)}, s.extended(0), "EInvalidOp"},
        {"Exp", {s.extended(0)}, s.extended(0), "Extended 1"},
        {"Exp", {s.extended(1e6L)}, s.extended(0), "EOverflow"},
        {"IntPower", {s.extended(2), s.integer(10)}, s.extended(0), "Extended 1024"},
        {"IntPower", {s.extended(2), s.integer(-2)}, s.extended(0), "Extended 0.25"},
        {"IntPower", {s.extended(0), s.integer(-1)}, s.extended(0), "EDivByZero"},
        {"IntPower", {s.extended(-1), s.integer(std::numeric_limits<qint32>::min())}, s.extended(0), "Extended 1"},
        {"Power", {s.extended(2), s.extended(0.5L)}, s.extended(0), "Extended 1.41421356237309505"},
        {"Power", {s.extended(-8), s.extended(1.0L / 3)}, s.extended(0), "EInvalidOp"},
        {"Power", {s.extended(0), s.extended(-1)}, s.extended(0), "EDivByZero"},
        {"ArcTan", {s.extended(1)}, s.extended(0), "Extended 0.78539816339744831"},
        {"Cos", {s.extended(0)}, s.extended(9), "Extended 1"},
        {"Cosh", {s.extended(0)}, s.extended(9), "Extended 1"},
        {"Sin", {s.extended(0)}, s.extended(9), "Extended 0"},
        {"Sin", {s.extended(std::numeric_limits<long double>::infinity())}, s.extended(9), "EInvalidOp"},
        {"Tan", {s.extended(0)}, s.extended(9), "Extended 0"},
        {"Tanh", {s.extended(0)}, s.extended(9), "Extended 0"},
        {"Cotan", {s.extended(0)}, s.extended(9), "EDivByZero"},
    });
}

namespace {

// Records each host call into log in call order, so one string shows both what was called and in
// which sequence.
class RecordingHost : public TqsHost {
  public:
    void showMessage(const QByteArray& text) override { log += "message:" + text.toStdString() + ";"; }
    void messageBeep() override { log += "beep;"; }
    std::string log;
};

} // namespace

TEST_F(Builtins, UserInterfaceGoesThroughTheHost)
{
    RecordingHost host;
    // The host is a local object, so it is cleared again before it goes out of scope, and the log
    // is checked after the reset.
    qsSetHost(&host);
    EXPECT_EQ(call("ShowMessage", {s.string("Hello")}), "done");
    EXPECT_EQ(call("MessageBeep", {}), "done");
    qsSetHost(nullptr);
    // Both calls reached the host in order, and the message text arrived unchanged.
    EXPECT_EQ(host.log, "message:Hello;beep;");
}

TEST(BuiltinRegistry, OrderCategoriesAndSignatures)
{
    const QList<QByteArray> names = TqsFunctionRegistry::names();
    // The same 59 names, in the same order, as kOrder in qsFunc.cpp.
    const QList<QByteArray> expected = {"Capitalize",
                                        "Copy",
                                        "Delete",
                                        "Insert",
                                        "Length",
                                        "Pos",
                                        "CompareText",
                                        "UpperCase",
                                        "LowerCase",
                                        "Trim",
                                        "TrimLeft",
                                        "TrimRight",
                                        "StrToCurr",
                                        "StrToDate",
                                        "StrToDateTime",
                                        "StrToFloat",
                                        "StrToInt",
                                        "StrToIntDef",
                                        "StrToTime",
                                        "CurrToStr",
                                        "DateToStr",
                                        "DateTimeToStr",
                                        "FloatToStr",
                                        "IntToStr",
                                        "RGB",
                                        "TimeToStr",
                                        "Chr",
                                        "FormatCurr",
                                        "FormatDateTime",
                                        "FormatFloat",
                                        "FormatMaskText",
                                        "FormatString",
                                        "CurrentDate",
                                        "DayOfWeek",
                                        "CurrentDateTime",
                                        "CurrentTime",
                                        "EncodeTime",
                                        "DecodeTime",
                                        "EncodeDate",
                                        "DecodeDate",
                                        "ArcTan",
                                        "Cos",
                                        "Cosh",
                                        "Cotan",
                                        "Exp",
                                        "Frac",
                                        "Int",
                                        "IntPower",
                                        "Ln",
                                        "Power",
                                        "Round",
                                        "Sin",
                                        "Sqr",
                                        "Sqrt",
                                        "Tan",
                                        "Tanh",
                                        "Trunc",
                                        "MessageBeep",
                                        "ShowMessage"};
    // Only the head is compared, so names registered after the built-ins do not fail the test.
    EXPECT_EQ(names.mid(0, expected.size()), expected);
    const struct {
        const char* name;
        const char* category;
        const char* signature;
    } cases[] = {
        {"Copy", "String", "function Copy(S: String; Index, Count: Integer): String;"},
        {"StrToIntDef", "Conversion", "function StrToIntDef(const S: String; Default: Integer): Integer;"},
        {"FormatString", "Format", "function FormatString(const EditMask: String; const Value: String): String;"},
        {"CurrentTime", "DateTime", "function CurrentTime: DateTime;"},
        {"IntPower", "Math", "function IntPower(Base: Extended; Exponent: Integer): Extended;"},
        {"MessageBeep", "Utility", "procedure MessageBeep;"},
    };
    // Spot checks one built-in from each of the six categories for category text and signature.
    for (const auto& c : cases) {
        TqsFunctionInfo info;
        ASSERT_TRUE(TqsFunctionRegistry::find(c.name, info)) << c.name;
        // The category is text, either loaded for the category's message or the fixed Utility
        // text, and is compared as Latin-1.
        EXPECT_EQ(info.category, QString::fromLatin1(c.category)) << c.name;
        EXPECT_EQ(info.signature, c.signature) << c.name;
        // The class name is derived from the built-in's name as Tqs, then the name, then Function.
        EXPECT_EQ(info.className(), "Tqs" + QByteArray(c.name) + "Function");
    }
}

// Checks every built-in both by position and by lookup, so an order change and a wrong category or
// signature fail separately.
TEST(BuiltinRegistry, EveryNameCategoryAndSignature)
{
    const struct {
        const char* name;
        const char* category;
        const char* signature;
    } expected[] = {
        {"Capitalize", "String", "function Capitalize(const S: String): String;"},
        {"Copy", "String", "function Copy(S: String; Index, Count: Integer): String;"},
        {"Delete", "String", "procedure Delete(var S: String; Index, Count: Integer);"},
        {"Insert", "String", "procedure Insert(Source: String; var S: String; Index: Integer);"},
        {"Length", "String", "function Length(S: String): Integer;"},
        {"Pos", "String", "function Pos(Substr: String; S: String): Integer;"},
        {"CompareText", "String", "function CompareText(const S1, S2: string): Integer;"},
        {"UpperCase", "String", "function UpperCase(const S: String): String;"},
        {"LowerCase", "String", "function LowerCase(const S: String): String;"},
        {"Trim", "String", "function Trim(const S: String): String;"},
        {"TrimLeft", "String", "function TrimLeft(const S: String): String;"},
        {"TrimRight", "String", "function TrimRight(const S: String): String;"},
        {"StrToCurr", "Conversion", "function StrToCurr(const S: String): Currency;"},
        {"StrToDate", "Conversion", "function StrToDate(const S: String): Date;"},
        {"StrToDateTime", "Conversion", "function StrToDateTime(const S: String): DateTime;"},
        {"StrToFloat", "Conversion", "function StrToFloat(const S: String): Extended;"},
        {"StrToInt", "Conversion", "function StrToInt(const S: String): Integer;"},
        {"StrToIntDef", "Conversion", "function StrToIntDef(const S: String; Default: Integer): Integer;"},
        {"StrToTime", "Conversion", "function StrToTime(const S: String): Time;"},
        {"CurrToStr", "Conversion", "function CurrToStr(Value: Currency): String;"},
        {"DateToStr", "Conversion", "function DateToStr(aDate: Date): String;"},
        {"DateTimeToStr", "Conversion", "function DateTimeToStr(aDateTime: DateTime): String;"},
        {"FloatToStr", "Conversion", "function FloatToStr(Value: Extended): String;"},
        {"IntToStr", "Conversion", "function IntToStr(Value: Integer): String;"},
        {"RGB", "Conversion", "function RGB(aRed, aGreen, aBlue: Integer): Integer;"},
        {"TimeToStr", "Conversion", "function TimeToStr(aTime: Time): String;"},
        {"Chr", "Conversion", "function Chr(Value: Integer): Char;"},
        {"FormatCurr", "Format", "function FormatCurr(const Format: String; Value: Currency): String;"},
        {"FormatDateTime", "Format", "function FormatDateTime(const Format: String; aDateTime: DateTime): String;"},
        {"FormatFloat", "Format", "function FormatFloat(const Format: String; Value: Extended): String;"},
        {"FormatMaskText", "Format", "function FormatMaskText(const EditMask: String; const Value: String): String;"},
        {"FormatString", "Format", "function FormatString(const EditMask: String; const Value: String): String;"},
        {"CurrentDate", "DateTime", "function CurrentDate: Date;"},
        {"DayOfWeek", "DateTime", "function DayOfWeek(aDate: DateTime): Integer;"},
        {"CurrentDateTime", "DateTime", "function CurrentDateTime: DateTime;"},
        {"CurrentTime", "DateTime", "function CurrentTime: DateTime;"},
        {"EncodeTime", "DateTime", "function EncodeTime(Hour, Min, Sec, MSec: Integer): DateTime;"},
        {"DecodeTime", "DateTime", "procedure DecodeTime(aTime: DateTime; var Hour, Min, Sec, MSec: Integer);"},
        {"EncodeDate", "DateTime", "function EncodeDate(Year, Month, Day: Integer): DateTime;"},
        {"DecodeDate", "DateTime", "procedure DecodeDate(aDate: DateTime; var Year, Month, Day: Integer);"},
        {"ArcTan", "Math", "function ArcTan(X: Extended): Extended;"},
        {"Cos", "Math", "function Cos(X: Extended): Extended;"},
        {"Cosh", "Math", "function Cosh(X: Extended): Extended;"},
        {"Cotan", "Math", "function Cotan(X: Extended): Extended;"},
        {"Exp", "Math", "function Exp(X: Extended): Extended;"},
        {"Frac", "Math", "function Frac(X: Extended): Extended;"},
        {"Int", "Math", "function Int(X: Extended): Extended;"},
        {"IntPower", "Math", "function IntPower(Base: Extended; Exponent: Integer): Extended;"},
        {"Ln", "Math", "function Ln(X: Extended): Extended;"},
        {"Power", "Math", "function Power(Base, Exponent: Extended): Extended;"},
        {"Round", "Math", "function Round(X: Extended): Integer;"},
        {"Sin", "Math", "function Sin(X: Extended): Extended;"},
        {"Sqr", "Math", "function Sqr(X: Extended): Extended;"},
        {"Sqrt", "Math", "function Sqrt(X: Extended): Extended;"},
        {"Tan", "Math", "function Tan(X: Extended): Extended;"},
        {"Tanh", "Math", "function Tanh(X: Extended): Extended;"},
        {"Trunc", "Math", "function Trunc(X: Extended): Integer;"},
        {"MessageBeep", "Utility", "procedure MessageBeep;"},
        {"ShowMessage", "Utility", "procedure ShowMessage(const Msg: string);"},
    };
    const QList<QByteArray> names = TqsFunctionRegistry::names();
    // Asserted first so that the indexed reads below stay within names.
    ASSERT_GE(names.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Position i must hold the i-th expected name, which pins the whole registration order.
        EXPECT_EQ(names[qsizetype(i)], expected[i].name);
        TqsFunctionInfo info;
        // A missing name stops the test here, so info is never read unfilled.
        ASSERT_TRUE(TqsFunctionRegistry::find(expected[i].name, info)) << expected[i].name;
        EXPECT_EQ(info.category, QString::fromLatin1(expected[i].category)) << expected[i].name;
        EXPECT_EQ(info.signature, expected[i].signature);
    }
}
