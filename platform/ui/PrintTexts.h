// Texts of the grid printout and its preview, by the print system's keys
// ("sdxPrint", "sdxBtnOK"...). The owner's provider answers them; without one,
// or for blank answers, the print-string library's current texts are used.
#pragma once

#include <QString>

#include <functional>

namespace cave::ui {

using TextProvider = std::function<QString(const QString& key)>;

class PrintTexts {
  public:
    explicit PrintTexts(TextProvider provider = {}) : m_provider(std::move(provider)) {}

    QString text(const char* key) const;
    // The print-string library's current text; the key itself when unknown.
    static QString defaultText(const char* key);

  private:
    TextProvider m_provider;
};

} // namespace cave::ui
