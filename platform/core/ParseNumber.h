// Reading numbers held as text. What a user types is read by one rule only,
// readTypedNumber; parseNumber reads values stored or sent as text.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace cave {

// A number stored or sent as text (never one a user types): blanks around
// it are ignored; "12.5" is read in every locale, and the locale's own form
// ("12,5", "1 234,5", "28,125" in French) too; a lone comma is taken as the
// decimal separator when the locale reads nothing.
std::optional<double> parseNumber(const QString& text, const QLocale& locale = QLocale());

// What the user typed in a number field, read by the conventions of the
// program language (never the process locale): an optional sign, digits,
// blanks (space, no-break spaces) between groups of three digits, and one
// decimal mark. "," and "." are both a decimal mark when only one of them
// appears; when both do, the last one is. A language that groups digits
// with one of them (English: ",") may read a text two ways ("1,500"): such a
// text is refused with both readings. Exponents, "inf" and "nan" are refused.
struct TypedNumber {
    enum class State { Blank, Number, NotANumber, TwoReadings };
    State state = State::Blank;
    double value = 0;        // Number, and the decimal reading of TwoReadings
    double otherReading = 0; // TwoReadings: the grouped reading
};

TypedNumber readTypedNumber(const QString& text, QLocale::Language language);
TypedNumber readTypedNumber(const QString& text); // in the program language

// A reading shown back to the user: no grouping, the language's decimal mark.
QString readingText(double value, QLocale::Language language);

} // namespace cave
