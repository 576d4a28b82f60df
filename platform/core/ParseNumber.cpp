#include "ParseNumber.h"

#include <QRegularExpression>

namespace cave {

std::optional<double> parseNumber(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // '.' is a decimal point in every locale, but a ',' read as the C
    // locale's thousands separator would turn a French "28,125" into 28125.
    static const QLocale dotOnly = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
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

std::optional<double> parseTypedNumber(const QString& text)
{
    // Blanks between digit groups: space, no-break and narrow no-break space.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}([ \\x{a0}\\x{202f}]\\d{3})*([.,]\\d*)?$"));
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+[.,]?\\d*|[.,]\\d+)$"));
    static const QRegularExpression blanks(QStringLiteral("[ \\x{a0}\\x{202f}]"));
    QString t = text.trimmed();
    if (!plain.match(t).hasMatch() && !grouped.match(t).hasMatch())
        return std::nullopt;
    t.remove(blanks);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace cave
