#include "ParseNumber.h"

namespace cave {

std::optional<double> parseNumber(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // '.' is a decimal point in every locale, but a ',' read as the C
    // locale's thousands separator would turn a French "28,125" into 28125.
    QLocale dotOnly = QLocale::c();
    dotOnly.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double d = dotOnly.toDouble(t, &ok);
    if (ok)
        return d;
    d = locale.toDouble(t, &ok);
    if (ok)
        return d;
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) {
        d = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

} // namespace cave
