// The language the program speaks sets how a typed number is read and, when
// the system names no locale (C, POSIX), how numbers, money and dates show.
// Each module asks the language module it links (see Language.cpp).
#pragma once

#include <QLocale>
#include <QString>

namespace cave {

using LanguageCodeSource = QString (*)();

// Where the program language's code ("FR", "EN") is read from.
void setLanguageCodeSource(LanguageCodeSource source);

// The program language; English when no source answers.
QLocale::Language programLanguage();

// The language of a code such as "FR" or "EN"; English for an unknown one.
QLocale::Language languageOfCode(const QString& code);

// True for the locales that name none: C and POSIX.
bool namesNoLocale(const QLocale& locale);

// The locale numbers, money and dates show in: `system`, or the program
// language's own when `system` names none (English: of no country, see
// DisplayTexts.h).
QLocale displayLocale(const QLocale& system = QLocale::system());

} // namespace cave
