/*
 * Hands the engine's error formatter a translator, so each error key and its arguments become the
 * language file's text, or the engine's own message when that text comes back empty.
 */
#include "TemplateErrorText.h"

#include "Language.h"
#include "TemplateMessages.h"

namespace cave::reports {

QString templateErrorText(const report::TemplateLoadError& error)
{
    return report::templateErrorsText(error.file(), error.errors(), [](const QString& key, const QStringList& args) {
        const QString translated = GetLangMessage(key, args, QStringLiteral("TemplateErrors"));
        return translated.isEmpty() ? report::templateMessage(key, args) : translated;
    });
}

} // namespace cave::reports
