/*
 * Reads a key from the common section, and from the window's own section when that text is empty.
 */
#include "KnowledgeBaseText.h"

#include "Language.h"

namespace cave::winesheet {

QString commonOrOwnText(const QString& key, const QString& ownSection)
{
    const QString common = GetLangText(key);
    return common.isEmpty() ? GetLangText(key, ownSection) : common;
}

} // namespace cave::winesheet
