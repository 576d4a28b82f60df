// Conversions on assignment, texts, clones and the exchange with variants.
#include "ValueTestSupport.h"

#include "qsErrors.h"
#include "qsVariant.h"

#include <QDate>

#include <cmath>
#include <limits>

using namespace cave::qs;
using namespace cave::qs::test;

TEST(ValueConversion, IntegerTargets)
{
    ValueScope s;
    struct Case {
        const char* name;
        TqsValue* source;
        qint32 expected;
    };
    // Each target starts at 100, so an expected 100 marks a refused conversion that left the
    // target unchanged. Floats truncate, but a variant float rounds half to even (2.5 gives 2). A
    // currency of -12.3456 truncates to -12.
    const Case cases[] = {
        {"Double truncated", s.dbl(3.99), 3},
        {"Single truncated toward zero", s.single(-2.7f), -2},
        {"low 32 bits beyond the range", s.extended(4294967297.5L), 1},
        {"beyond 64 bits refused", s.extended(1e30L), 100},
        {"NaN refused", s.dbl(NAN), 100},
        {"Currency amount truncated", s.currency(-123456), -12},
        {"variant text", s.variant(QVariant(QByteArray("42"))), 42},
        {"variant float rounds half to even", s.variant(QVariant(2.5)), 2},
        {"String refused", s.string("5"), 100},
        {"DateTime refused", s.dateTime(3), 100},
        {"Boolean refused", s.boolean(true), 100},
    };
    for (const auto& c : cases) {
        TqsIntegerValue* target = s.integer(100);
        target->SetValue(c.source);
        EXPECT_EQ(target->value(), c.expected) << c.name;
    }
    // A variant text that is not a number, or a Null variant, raises EConvertError instead of
    // being refused silently.
    EXPECT_THROW(s.integer(0)->SetValue(s.variant(QVariant(QByteArray("abc")))), EConvertError);
    EXPECT_THROW(s.integer(0)->SetValue(s.variant(nullVariant())), EConvertError);
}

TEST(ValueConversion, OtherTargets)
{
    ValueScope s;
    auto* currency = s.currency(0);
    // 1.23456 rounds to 12346. 1e20 is out of range and is ignored. The Integer 7 is scaled to
    // 70000.
    currency->SetValue(s.dbl(1.23456));
    EXPECT_EQ(currency->value(), 12346);
    currency->SetValue(s.extended(1e20L));
    EXPECT_EQ(currency->value(), 12346) << "out of range keeps the value";
    currency->SetValue(s.integer(7));
    EXPECT_EQ(currency->value(), 70000);

    auto* date = s.date(100);
    // A Date target refuses a Time but takes a DateTime whole, fraction included.
    date->SetValue(s.time(0.5));
    EXPECT_EQ(date->value(), 100) << "a Time is not a Date";
    date->SetValue(s.dateTime(45352.5));
    EXPECT_EQ(date->value(), 45352.5);

    auto* dbl = s.dbl(1);
    // A Double target refuses a Date yet accepts a DateTime, and ignores a value beyond the double
    // range.
    dbl->SetValue(s.date(5));
    EXPECT_EQ(dbl->value(), 1);
    dbl->SetValue(s.dateTime(2.5));
    EXPECT_EQ(dbl->value(), 2.5);
    dbl->SetValue(s.extended(1e4000L));
    EXPECT_EQ(dbl->value(), 2.5) << "beyond the double range";

    auto* single = s.single(1);
    // 1e300 exceeds float and is ignored. The currency 25000 is 2.5.
    single->SetValue(s.dbl(1e300));
    EXPECT_EQ(single->value(), 1);
    single->SetValue(s.currency(25000));
    EXPECT_EQ(single->value(), 2.5f);

    auto* ch = s.character('q');
    // A Character takes the first character of a text. An empty text or an Integer gives '\0', and
    // a Null variant gives a blank.
    ch->SetValue(s.string("xyz"));
    EXPECT_EQ(ch->value(), 'x');
    ch->SetValue(s.string(""));
    EXPECT_EQ(ch->value(), '\0');
    ch->SetValue(s.integer(65));
    EXPECT_EQ(ch->value(), '\0');
    ch->SetValue(s.variant(nullVariant()));
    EXPECT_EQ(ch->value(), ' ');

    auto* text = s.string("old");
    // A String takes a Character or a variant's text, ignores an Integer, and takes "" from an
    // Empty variant.
    text->SetValue(s.character('a'));
    EXPECT_EQ(text->value(), "a");
    text->SetValue(s.integer(5));
    EXPECT_EQ(text->value(), "a");
    text->SetValue(s.variant(QVariant(1.5)));
    EXPECT_EQ(text->value(), "1.5");
    text->SetValue(s.variant(QVariant()));
    EXPECT_EQ(text->value(), "");

    auto* flag = s.boolean(false);
    flag->SetValue(s.variant(QVariant(true)));
    EXPECT_TRUE(flag->value());
    flag->SetValue(s.variant(QVariant(0)));
    EXPECT_TRUE(flag->value()) << "only a Boolean variant converts";

    auto* kind = s.enumeration("TKind", 0);
    // A Boolean True sets ordinal 1, and the enumeration keeps its own type name.
    kind->SetValue(s.boolean(true));
    EXPECT_EQ(kind->ordinal(), 1);
    EXPECT_EQ(kind->typeName(), "TKind");
}

TEST(ValueConversion, VariantTargets)
{
    ValueScope s;
    auto* v = s.variant(QVariant());
    // An enumeration is stored as a Byte, a Date as the Date kind, a Character as text, and a
    // Currency as a VariantCurrency with the same scaled amount.
    v->SetValue(s.enumeration("TKind", 3));
    EXPECT_EQ(variantKind(v->value()), VariantKind::Byte);
    v->SetValue(s.date(45352));
    EXPECT_EQ(variantKind(v->value()), VariantKind::Date);
    v->SetValue(s.character('c'));
    EXPECT_EQ(v->value().toByteArray(), "c");
    v->SetValue(s.currency(5));
    EXPECT_EQ(v->value().value<VariantCurrency>().scaled, 5);
}

TEST(ValueText, EachClass)
{
    ValueScope s;
    EXPECT_EQ(s.integer(-42)->AsString(), "-42");
    EXPECT_EQ(s.single(0.1f)->AsString(), "0.1");
    EXPECT_EQ(s.dbl(1.0 / 3)->AsString(), "0.333333333333333");
    EXPECT_EQ(s.extended(1.0L / 3)->AsString(), "0.333333333333333333");
    EXPECT_EQ(s.currency(12346)->AsString(), "1.2346");
    EXPECT_EQ(s.character('z')->AsString(), "z");
    EXPECT_EQ(s.boolean(true)->AsString(), "True");
    // A DateTime of 0 shows "". A number beyond the date range shows as plain digits, and an
    // enumeration of an unknown type shows its ordinal.
    EXPECT_EQ(s.dateTime(0)->AsString(), "");
    EXPECT_EQ(s.dateTime(45352.75)->AsString(), "3/1/2024 6:00:00 PM");
    EXPECT_EQ(s.date(45352.75)->AsString(), "3/1/2024");
    EXPECT_EQ(s.time(0.25)->AsString(), "6:00:00 AM");
    EXPECT_EQ(s.dateTime(1e9)->AsString(), "1000000000");
    EXPECT_EQ(s.variant(QVariant(true))->AsString(), "True");
    EXPECT_EQ(s.enumeration("Boolean", 1)->AsString(), "True");
    EXPECT_EQ(s.enumeration("NoSuchType", 7)->AsString(), "7");
}

TEST(ValueClone, ConvertingAndCopyingClasses)
{
    ValueScope s;
    auto clone = [&](TqsValue* target, TqsValue* source) {
        target->Clone(source);
        return target->AsString().toStdString();
    };
    EXPECT_EQ(clone(s.integer(0), s.dbl(3.7)), "3");
    EXPECT_EQ(clone(s.time(0), s.dateTime(0.5)), "12:00:00 PM");
    EXPECT_EQ(clone(s.string(""), s.character('k')), "k");
    EXPECT_EQ(clone(s.single(1), s.integer(5)), "1") << "copies only from a Single";
    EXPECT_EQ(clone(s.single(1), s.single(2.5f)), "2.5");
    // The Date target keeps its day 1 (31 December 1899), so it does not take the DateTime's value
    // in a clone.
    EXPECT_EQ(clone(s.date(1), s.dateTime(45352)), "12/31/1899");
    EXPECT_EQ(clone(s.currency(0), s.currency(50000)), "5");
    // An enumeration with an empty type name takes both the type name and the ordinal of its
    // source.
    auto* kind = s.enumeration("", 0);
    kind->Clone(s.enumeration("TKind", 4));
    EXPECT_EQ(kind->typeName(), "TKind");
    EXPECT_EQ(kind->ordinal(), 4);
    auto* copy = s.keep(qsCloneValue(s.variant(QVariant(QByteArray("v")))));
    EXPECT_EQ(describe(copy), "Variant v");
}

TEST(ValueVariantExchange, BothWays)
{
    ValueScope s;
    QVariant v;
    // A Single becomes a Double and a Time a Date kind. An enumeration or a value beyond the
    // double range is refused, leaving `v` as it was.
    EXPECT_TRUE(qsValueToVariant(s.single(0.5f), v));
    EXPECT_EQ(v.metaType().id(), QMetaType::Double);
    EXPECT_TRUE(qsValueToVariant(s.time(0.5), v));
    EXPECT_EQ(variantKind(v), VariantKind::Date);
    v = QVariant(7);
    EXPECT_FALSE(qsValueToVariant(s.enumeration("TKind", 1), v));
    EXPECT_EQ(v, QVariant(7)) << "left as it was";
    EXPECT_FALSE(qsValueToVariant(s.extended(1e4000L), v));

    // Empty and Null both become an empty String, short and uchar become Integer, and QDate
    // becomes DateTime. A QString becomes a String holding its UTF-8 bytes.
    const struct {
        QVariant in;
        const char* expected;
    } cases[] = {
        {QVariant(), "String "},
        {nullVariant(), "String "},
        {QVariant(short(3)), "Integer 3"},
        {QVariant::fromValue(uchar(200)), "Integer 200"},
        {QVariant(1.5f), "Single 1.5"},
        {QVariant(2.5), "Double 2.5"},
        {QVariant::fromValue(VariantCurrency{12345}), "Currency 1.2345"},
        {QVariant::fromValue(VariantDate{45352}), "DateTime 3/1/2024"},
        {QVariant(QDate(2024, 3, 1)), "DateTime 3/1/2024"},
        {QVariant(true), "Boolean True"},
        {QVariant(QStringLiteral("é")), "String \xC3\xA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(s.keep(qsVariantToValue(c.in))), c.expected) << c.expected;
    // A qlonglong has no value class here, so nullptr comes back.
    EXPECT_EQ(qsVariantToValue(QVariant(qlonglong(5))), nullptr);
}
