/*
 * Looks a key up in the language file and trims it, using the given fallback when the result is
 * empty. commonText fixes the section to CommonMessages.
 */
#include "OutsideText.h"

#include "Language.h"

namespace cave::outside {

QString formText(const QString& section, const QString& key, const QString& fallback)
{
    const QString text = GetLangText(key, section).trimmed();
    return text.isEmpty() ? fallback : text;
}

QString commonText(const QString& key, const QString& fallback)
{
    return formText(QStringLiteral("CommonMessages"), key, fallback);
}

} // namespace cave::outside
