#include "DishSearch.h"

#include "NameCollation.h"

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
    // Case, accents and ligatures are folded on both sides, so each variant
    // is one condition; what was typed is matched as text.
    const QString condition = foldedLike(QStringLiteral("PLAT_NOM"));
    forms::BoundFilter filter;
    filter.where =
        QLatin1Char('(') + QStringList{condition, condition, condition}.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    filter.values = {containsPattern(t), containsPattern(f), containsPattern(d)};
    return filter;
}

} // namespace cave::dishpairing
