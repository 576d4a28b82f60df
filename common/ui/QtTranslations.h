// Qt's own texts (the buttons of every question, the file and print dialogs)
// in the program's language, from the translations Qt ships (Debian package
// qt6-translations-l10n). The program installs them at start-up for its
// life; every plug-in call holds them for its length, so that a plug-in
// called in another language than the program's (or with no program
// around it) speaks its call's language.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class QTranslator;

namespace cave::ui {

// Qt's name of the language of a language-file code ("FR" gives "fr");
// empty for English and for no code.
QString qtLanguageOf(const QString& code);

// The program keeps Qt's texts in the language of `code` until it ends.
void useQtTranslations(const QString& code);

// While it lives, Qt's texts are in the language of `code`; nothing changes
// when they already are.
class QtTranslations {
  public:
    explicit QtTranslations(const QString& code);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

  private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    QString m_previous; // the language the application spoke before
    bool m_changed = false;
};

} // namespace cave::ui
