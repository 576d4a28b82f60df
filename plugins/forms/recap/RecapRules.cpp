/*
 * The summary's window-free rules: half-even rounding with a small tie tolerance, rack places per
 * layout, currency text for stored sums, and period dates read in several forms and written in
 * one.
 */
#include "RecapRules.h"

#include "DisplayTexts.h"
#include "ParseNumber.h"

#include <QLocale>

#include <cmath>

namespace cave::recap {

double roundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    double whole = std::floor(scaled);
    const double rest = scaled - whole;
    // A rest within 1e-9 of 0.5 counts as a tie; fmod keeps the sign, so -2.5 floors to -3, which
    // is odd, and rounds to -2.
    constexpr double kTie = 1e-9;
    if (rest > 0.5 + kTie || (std::abs(rest - 0.5) <= kTie && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return whole / scale;
}

int rackPlaces(const QString& layout, int x, int y)
{
    if (layout == QLatin1String("CRXINVERSE"))
        return y * (x - 1) + int(std::floor(roundHalfEven(y / 2.0)));
    if (layout == QLatin1String("CROIX"))
        return y * (x - 1) + int(std::ceil(y / 2.0));
    return x * y;
}

QString currencyText(const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return QString();
    const std::optional<double> value = parseNumber(text, QLocale::c());
    if (!value)
        return QString();
    return moneyText(roundHalfEven(*value, 4));
}

QDate readPeriodDate(const QString& text)
{
    const QString t = text.trimmed();
    // The formats are tried in this order, and the first one that yields a valid date wins.
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return QDate();
}

QString writePeriodDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace cave::recap
