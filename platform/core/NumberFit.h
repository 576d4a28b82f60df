// Whether a number typed by the user fits the column that will hold it:
// whole numbers within the column's bounds, decimals with no more places
// than the column keeps. What does not fit is refused, never rounded.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <limits>

namespace cave {

struct NumberColumn {
    bool whole = true;
    double minimum = std::numeric_limits<std::int32_t>::min();
    double maximum = std::numeric_limits<std::int32_t>::max();
    int scale = 0; // decimal places a decimal column keeps

    // An INTEGER column, or a narrower range of it.
    static NumberColumn integer(double minimum = std::numeric_limits<std::int32_t>::min(),
                                double maximum = std::numeric_limits<std::int32_t>::max());
    // A NUMERIC(precision, scale) column, limited to the 15 digits a double
    // carries exactly, so that what is stored is what was typed.
    static NumberColumn numeric(int precision, int scale);
    // A price of one bottle (NUMERIC(18,4)): from 0 to kMaxBottlePrice, so
    // that every sum of prices fits the column (CellarLimits.h).
    static NumberColumn money();
    // Bottles bought or taken out at once: whole, 1 to 999 999, so that a
    // wine's sums of bottles stay far within INTEGER.
    static NumberColumn quantity();
    // The same with bounds of its own inside the column's.
    NumberColumn bounded(double low, double high) const;
};

enum class NumberRefusal { None, NotANumber, NotWhole, OutOfRange, TooManyDecimals, TwoReadings };

struct NumberFit {
    NumberRefusal refusal = NumberRefusal::None;
    QVariant value;       // qlonglong for a whole column, double otherwise; null for a blank text
    QStringList readings; // TwoReadings: the two ways the text reads, as shown to the user

    bool ok() const { return refusal == NumberRefusal::None; }
};

// Reads `text` as typed in `language` (readTypedNumber) and checks it
// against `column`. A whole-number column reads a text that reads two ways
// by its grouped reading: in English "1,500" is 1500 bottles, never 1.5.
NumberFit fitNumber(const QString& text, const NumberColumn& column, QLocale::Language language);
NumberFit fitNumber(const QString& text, const NumberColumn& column); // in the program language
// Checks a number read elsewhere (a value from outside) against `column`.
NumberFit fitValue(double value, const NumberColumn& column);

// The fewest decimals from `least` up to the column's scale that show `value` exactly.
int decimalsToShow(double value, int least, int scale);

} // namespace cave
