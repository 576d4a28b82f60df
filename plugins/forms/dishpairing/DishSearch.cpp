#include "DishSearch.h"

#include <optional>

namespace cave::dishpairing {

namespace {
// Each character of `from` becomes the letter at the same place in `to`.
const QString kFrom = QStringLiteral(" -àáâãäåæçèéêëìíîïñòóôõöøšùúûüýžþÿœÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØŠÙÚÛÜÝŽÞßŒ€£$¥");
const QString kTo = QStringLiteral("??aaaaaaaceeeeiiiinoooooosuuuuyztyeAAAAAAACEEEEIIIINOOOOOOSUUUUYZTSEELSY");
} // namespace

QString foldDishText(const QString& text)
{
    Q_ASSERT(kFrom.size() == kTo.size());
    QString folded = text;
    for (QChar& c : folded) {
        const qsizetype at = kFrom.indexOf(c);
        if (at >= 0)
            c = kTo[at];
    }
    return folded;
}

std::optional<forms::BoundFilter> dishSearchFilter(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.size() < 3)
        return std::nullopt;
    const QString f = foldDishText(t);
    QString d = t;
    d.replace(QLatin1Char(' '), QLatin1Char('-'));
    const auto like = [](const QString& s) { return QLatin1Char('%') + s + QLatin1Char('%'); };
    forms::BoundFilter filter;
    const QString upper = QStringLiteral("UPPER(PLAT_NOM) LIKE ?");
    const QString plain = QStringLiteral("PLAT_NOM LIKE ?");
    filter.where = QStringList{upper, plain, upper, plain, plain, upper}.join(QStringLiteral(" OR "));
    filter.where = QLatin1Char('(') + filter.where + QLatin1Char(')');
    filter.values = {like(t.toUpper()), like(t), like(f.toUpper()), like(f), like(d), like(d.toUpper())};
    return filter;
}

} // namespace cave::dishpairing
