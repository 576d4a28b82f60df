// The skins of the program folder's "Skins/" folder: lists them, applies
// one as the application's palette, and switches skins off again (the
// palette and style the program started with).
#pragma once

#include <QList>
#include <QString>

namespace cave::ui {

struct SkinEntry {
    int number = 0;   // running number from 1
    QString fileName; // within the skins folder
    QString skinName; // the first skin the file holds
    // The name shown in the menu: the skin name without its "MySkin_" prefix.
    QString caption() const;
};

class SkinManager {
  public:
    static constexpr const char* kPrefix = "MySkin_";

    explicit SkinManager(const QString& skinsFolder);

    // Reads every "*.skinres" of the folder (by file name); files without skins are left out.
    const QList<SkinEntry>& scan();
    const QList<SkinEntry>& entries() const { return m_entries; }
    const SkinEntry* find(const QString& skinName) const;

    // Applies the named skin; an unknown name or a file that does not load
    // switches skins off and answers false.
    bool apply(const QString& skinName);
    void switchOff();
    QString activeSkin() const { return m_active; }

    static QString skinNameOfCaption(const QString& caption);

  private:
    QString m_folder;
    QList<SkinEntry> m_entries;
    QString m_active;
};

} // namespace cave::ui
