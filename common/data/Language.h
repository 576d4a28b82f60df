// Texts of the language file (an INI file "*.ISL" in the program folder),
// chosen at start; the boxes that show them by key are in LangMessageBox.h.
//
// Convention for keys, checked by a test over the whole source tree: write
// the key, and the section when it is fixed, as QStringLiteral("...") directly
// in the call, e.g.
//     GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait"))
//     ShowLangMessage(48, QStringLiteral("DatabaseFileNotFound"), {path})   (LangMessageBox.h)
//     AskLangQuestion(QStringLiteral("ConfirmDelete"), {}, objectName())
// A literal made only of letters, digits, '_' and '.' is a key and must be in
// every shipped language file (in the named section, or "CommonMessages" when
// none is given; in any section when the section is not a literal). Any other
// literal (spaces, punctuation) is a plain text shown as it stands.
#pragma once

#include "LangFormat.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace cave {

// Sets the language code and file from the settings, else from the system
// language and the first matching file; true when a file name is known.
bool InitLanguage();

// The code of the system's language: "FR" for every French locale, else "EN".
QString systemLanguageCode();

// The first "*.ISL" of the program folder, in name order, whose
// Setup/LanguageInternationalCode is the current language code; empty if none.
QString FindLanguageFile();

// The Setup/LanguageInternationalCode of a language file, upper case; empty
// when the file or the key is missing.
QString LanguageFileCode(const QString& path);

// Three-letter upper-case language abbreviation of a locale; "FRA" for every
// French locale.
QString GetLocaleLangAbbrev(const QLocale& locale = QLocale::system());

// The raw text of a key (section "CommonMessages" when empty). A key that the
// language file (or the lack of one) does not give is taken from the program
// folder's English file, but for section "Setup"; empty when that lacks it too.
QString GetLangText(const QString& key, const QString& section = QString());

enum class LanguageFileState {
    Whole,
    CutShort, // readable, but its closing section "EndOfFile" is missing
    Damaged,  // there, but no language code can be read from it
    Missing,
};
// What a language file's bytes allow.
LanguageFileState languageFileState(const QString& path);

// The key's text trimmed, with "%n" and "%1".."%9" filled in.
QString GetLangMessage(const QString& key, const QStringList& args = {}, const QString& section = QString());

// Full path of the current language file; empty when none is set.
QString languageFilePath();

// The code of the language in use ("FR"): the language file's own
// (Setup/LanguageInternationalCode), else the code the settings chose.
QString languageCodeInUse();

// Makes the locale numbers, money and dates show in the default one: the
// system's, or the language in use's when the system names none (C, POSIX).
void applyDisplayLocale();

} // namespace cave
