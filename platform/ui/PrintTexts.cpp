/*
 * Looks up print texts by key, preferring the provider's answer unless it is blank or only echoes
 * the key, and otherwise taking the print-string library's text.
 */
#include "PrintTexts.h"

#include "PrintStrings.h"

namespace cave::ui {

QString PrintTexts::defaultText(const char* key)
{
    return printlocale::printSystemText(key);
}

QString PrintTexts::text(const char* key) const
{
    if (m_provider) {
        const QString k = QString::fromUtf8(key);
        const QString t = m_provider(k);
        if (!t.trimmed().isEmpty() && t != k)
            return t;
    }
    return defaultText(key);
}

} // namespace cave::ui
