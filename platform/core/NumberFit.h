// Whether a number typed by the user fits the column that will hold it:
// whole numbers within the column's bounds, decimals with no more places
// than the column keeps. What does not fit is refused, never rounded.
#pragma once

#include <QLocale>
#include <QString>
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
    // The same with bounds of its own inside the column's.
    NumberColumn bounded(double low, double high) const;
};

enum class NumberRefusal { None, NotANumber, NotWhole, OutOfRange, TooManyDecimals };

struct NumberFit {
    NumberRefusal refusal = NumberRefusal::None;
    QVariant value; // qlonglong for a whole column, double otherwise; null for a blank text

    bool ok() const { return refusal == NumberRefusal::None; }
};

// Reads `text` by the one number rule (parseNumber) and checks it against `column`.
NumberFit fitNumber(const QString& text, const NumberColumn& column, const QLocale& locale = QLocale());

// The fewest decimals from `least` up to the column's scale that show `value` exactly.
int decimalsToShow(double value, int least, int scale);

} // namespace cave
