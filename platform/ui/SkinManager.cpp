/*
 * Lists the skin files of one folder and switches the application's style and palette between a
 * skin and the look it had before any skin. scan fills the entry list that find and apply search,
 * so apply only knows skins found by the last scan. Before the first skin is applied, the starting
 * style name and palette are saved once in a process-wide record. switchOff restores that record;
 * if no skin was ever applied, it only clears the active name.
 */
#include "SkinManager.h"

#include "SkinFile.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace cave::ui {

namespace {

// What the application looked like before the first skin.
struct Unskinned {
    QString style;
    QPalette palette;
    // Set by the first saveUnskinned call. Later calls keep that first record, so switching from
    // skin to skin never saves a skinned look.
    bool saved = false;
};

Unskinned& unskinned()
{
    // A function-local static: one record shared by every SkinManager, created on first use.
    static Unskinned state;
    return state;
}

void saveUnskinned()
{
    Unskinned& u = unskinned();
    if (u.saved)
        return;
    u.style = QApplication::style()->name();
    u.palette = QApplication::palette();
    u.saved = true;
}

} // namespace

QString SkinEntry::caption() const
{
    // Drops as many leading characters as the prefix has, without checking that they are the
    // prefix: "MySkin_Dark" gives "Dark".
    const QLatin1String prefix(SkinManager::kPrefix);
    return skinName.mid(prefix.size());
}

SkinManager::SkinManager(const QString& skinsFolder) : m_folder(skinsFolder)
{
}

QString SkinManager::skinNameOfCaption(const QString& caption)
{
    return QLatin1String(kPrefix) + caption;
}

const QList<SkinEntry>& SkinManager::scan()
{
    // Clearing first leaves dangling any pointer an earlier find returned.
    m_entries.clear();
    const QDir dir(m_folder);
    // Files are taken in name order, so entry numbers follow file names.
    const QStringList files = dir.entryList({QStringLiteral("*.skinres")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QStringList names = SkinFile::skinNames(dir.filePath(file));
        // Only the first skin of each file becomes an entry; files without sections are skipped.
        if (!names.isEmpty())
            m_entries.append({int(m_entries.size()) + 1, file, names.first()});
    }
    return m_entries;
}

const SkinEntry* SkinManager::find(const QString& skinName) const
{
    for (const SkinEntry& e : m_entries) {
        // Names match without regard to case, and the first match in scan order wins.
        if (e.skinName.compare(skinName, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

bool SkinManager::apply(const QString& skinName)
{
    // An empty name, or one the last scan did not find, switches skins off.
    const SkinEntry* entry = skinName.isEmpty() ? nullptr : find(skinName);
    if (!entry) {
        switchOff();
        return false;
    }
    const SkinRead read = SkinFile::palette(QDir(m_folder).filePath(entry->fileName), entry->skinName);
    if (!read.ok()) {
        switchOff();
        return false;
    }
    // The look is saved before the style or palette changes, so the record holds the look from
    // before any skin.
    saveUnskinned();
    // Fusion is created only when another style is active, so reapplying a skin under Fusion keeps
    // the current style object.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(read.palette);
    m_active = entry->skinName;
    return true;
}

void SkinManager::switchOff()
{
    m_active.clear();
    const Unskinned& u = unskinned();
    if (!u.saved)
        return;
    // The saved style is recreated by name only when it differs from the current one.
    if (QApplication::style()->name().compare(u.style, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(u.style));
    QApplication::setPalette(u.palette);
}

} // namespace cave::ui
