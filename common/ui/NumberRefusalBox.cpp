/*
 * Turns a refused number entry into a warning box. typedNumber trims the edit's text and fits it
 * to the column with fitNumber. On refusal it calls ShowNumberRefusal, which picks the
 * language-file message for the reason and fills in the typed text plus the bounds, the scale or
 * the two readings.
 */
#include "NumberRefusalBox.h"

#include "LangMessageBox.h"
#include "MessageBox.h"

#include <QLineEdit>

namespace cave {

namespace {

// A bound as money is shown: two decimals, more only when the bound has them.
QString bound(double value, const NumberColumn& column)
{
    // Whole columns show no decimals. Otherwise the minimum passed is two, capped by the scale:
    // scale 4 passes 2, scale 1 passes 1. Separators follow the default locale.
    const int decimals = column.whole ? 0 : decimalsToShow(value, qMin(2, column.scale), column.scale);
    return QLocale().toString(value, 'f', decimals);
}

} // namespace

void ShowNumberRefusal(const QString& text, NumberRefusal reason, const NumberColumn& column)
{
    switch (reason) {
    // No refusal shows nothing.
    case NumberRefusal::None:
        return;
    case NumberRefusal::NotANumber:
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("NumberInvalid"), {text});
        return;
    case NumberRefusal::NotWhole:
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("NumberNotWhole"), {text});
        return;
    case NumberRefusal::OutOfRange:
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("NumberOutOfRange"),
                        {text, bound(column.minimum, column), bound(column.maximum, column)});
        return;
    case NumberRefusal::TooManyDecimals:
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("NumberTooManyDecimals"),
                        {text, QString::number(column.scale)});
        return;
    // fitNumber runs again to get the readings back. value(0) and value(1) give empty strings when
    // fewer readings come back.
    case NumberRefusal::TwoReadings: {
        const QStringList readings = fitNumber(text, column).readings;
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("NumberTwoReadings"),
                        {text, readings.value(0), readings.value(1)});
        return;
    }
    }
}

std::optional<QVariant> typedNumber(const QLineEdit* edit, const NumberColumn& column)
{
    const QString text = edit->text().trimmed();
    const NumberFit fit = fitNumber(text, column);
    // The box is shown before nullopt is returned, so callers need not report the refusal
    // themselves.
    if (!fit.ok()) {
        ShowNumberRefusal(text, fit.refusal, column);
        return std::nullopt;
    }
    return fit.value;
}

} // namespace cave
