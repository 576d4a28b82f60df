// The numbers a user types, tried in every kind of number field: each text
// in each program language gives the value stored or the key of the
// refusal shown, whatever the process locale. The process locales stand for
// LANG=C.UTF-8, en_GB.UTF-8 and fr_FR.UTF-8 as the program sets them up.
#pragma once

#include <QLocale>
#include <QString>

#include <array>

namespace cave::test {

// An outcome: a number is the value stored, anything else the refusal key.
struct TypedNumberCase {
    const char* text;
    std::array<const char*, 2> price;    // English, French program: money, 0 to 9,000,000
    std::array<const char*, 2> quantity; // bottles moved at once: whole, 1 to 999,999
    std::array<const char*, 2> litres;   // NUMERIC(9,4), never below 0
    std::array<const char*, 2> whole;    // INTEGER
};

inline constexpr const char* kTwo = "NumberTwoReadings";
inline constexpr const char* kNotWhole = "NumberNotWhole";
inline constexpr const char* kRange = "NumberOutOfRange";
inline constexpr const char* kInvalid = "NumberInvalid";
inline constexpr const char* kQty = "QtyRequired";

// A whole-number field offers no fractional reading: in English "1,500" is
// 1500 there, where a decimal field asks which was meant.
inline constexpr std::array<TypedNumberCase, 13> kTypedNumbers{{
    {"28,125", {kTwo, "28.125"}, {"28125", kNotWhole}, {kTwo, "28.125"}, {"28125", kNotWhole}},
    {"28,12", {"28.12", "28.12"}, {kNotWhole, kNotWhole}, {"28.12", "28.12"}, {kNotWhole, kNotWhole}},
    {"28.125", {"28.125", "28.125"}, {kNotWhole, kNotWhole}, {"28.125", "28.125"}, {kNotWhole, kNotWhole}},
    {"1,500", {kTwo, "1.5"}, {"1500", kNotWhole}, {kTwo, "1.5"}, {"1500", kNotWhole}},
    {"1 500", {"1500", "1500"}, {"1500", "1500"}, {"1500", "1500"}, {"1500", "1500"}},
    {"1.234,56", {"1234.56", "1234.56"}, {kNotWhole, kNotWhole}, {"1234.56", "1234.56"}, {kNotWhole, kNotWhole}},
    {"-5", {kRange, kRange}, {kQty, kQty}, {kRange, kRange}, {"-5", "-5"}},
    {"1e3", {kInvalid, kInvalid}, {kInvalid, kInvalid}, {kInvalid, kInvalid}, {kInvalid, kInvalid}},
    {"99999999999", {kRange, kRange}, {kRange, kRange}, {kRange, kRange}, {kRange, kRange}},
    // The largest price, and a cent more.
    {"9 000 000", {"9000000", "9000000"}, {kRange, kRange}, {kRange, kRange}, {"9000000", "9000000"}},
    {"9000000.01", {kRange, kRange}, {kNotWhole, kNotWhole}, {kRange, kRange}, {kNotWhole, kNotWhole}},
    {"2.0", {"2", "2"}, {"2", "2"}, {"2", "2"}, {"2", "2"}},
    {"abc", {kInvalid, kInvalid}, {kInvalid, kInvalid}, {kInvalid, kInvalid}, {kInvalid, kInvalid}},
}};

struct ProcessLocale {
    const char* name;
    QLocale locale; // what QLocale::system() answers under it
};

inline std::array<ProcessLocale, 3> processLocales()
{
    return {{{"C.UTF-8", QLocale::c()},
             {"en_GB", QLocale(QLocale::English, QLocale::UnitedKingdom)},
             {"fr_FR", QLocale(QLocale::French, QLocale::France)}}};
}

// True when an outcome is a value stored (else it is a refusal key).
inline bool isStoredValue(const char* outcome)
{
    return outcome[0] == '-' || (outcome[0] >= '0' && outcome[0] <= '9');
}

} // namespace cave::test
