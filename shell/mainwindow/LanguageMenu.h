// The entries of the language sub-menu: one per language file of the
// program folder, captioned "<name> (<code>)".
#pragma once

#include <QList>
#include <QString>

namespace cave::shell {

struct LanguageEntry {
    QString caption;  // LanguageName + " (" + code + ")"
    QString code;     // Setup/LanguageInternationalCode, upper case
    QString flagPath; // the flag picture; empty when not set or missing
};

// Every "*.ISL" of `programFolder` in name order; flags are looked up in `imagesFolder`.
QList<LanguageEntry> languageEntries(const QString& programFolder, const QString& imagesFolder);

// The code a caption selects: the text after its first "(" without the last
// character; empty when the caption has no "(".
QString languageCodeOfCaption(const QString& caption);

} // namespace cave::shell
