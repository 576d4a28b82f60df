/*
 * Keeps up to four recent layout paths in one INI section. The file is re-read on every call and
 * nothing is cached. push() rewrites the whole section, numbering the keys again from 0.
 */
#include "RecentGrids.h"

#include "IniFile.h"

#include <QFileInfo>

namespace cave::shell {

namespace {
const QString kSection = QStringLiteral("Fichiers");
}

RecentGrids::RecentGrids(const QString& iniPath) : m_iniPath(iniPath)
{
}

bool RecentGrids::exists() const
{
    return QFileInfo(m_iniPath).isFile();
}

QStringList RecentGrids::entries() const
{
    const ini::IniFile ini(m_iniPath);
    QStringList paths;
    // Values come back in the order ini.keys() yields the keys.
    for (const QString& key : ini.keys(kSection))
        paths << ini.readString(kSection, key, QString());
    return paths;
}

Status RecentGrids::push(const QString& path) const
{
    QStringList paths = entries();
    if (!path.isEmpty()) {
        // Example: pushing "B" onto [A, b, C, D] removes "b" and prepends "B", giving [B, A, C,
        // D]. Pushing E onto [A, B, C, D] gives [E, A, B, C] once cut to kMaxEntries.
        paths.removeIf([&](const QString& p) { return p.compare(path, Qt::CaseInsensitive) == 0; });
        paths.prepend(path);
        paths = paths.mid(0, kMaxEntries);
    }
    ini::IniFile ini(m_iniPath);
    // Erasing the section first removes keys beyond the new count, so a shorter list leaves no old
    // entries behind.
    ini.eraseSection(kSection);
    for (int i = 0; i < paths.size(); ++i)
        ini.writeString(kSection, QString::number(i), paths[i]);
    return ini.save();
}

QString RecentGrids::menuCaption(const QString& path)
{
    QString caption = QFileInfo(path).completeBaseName();
    // "Rock & Roll.ini" becomes "Rock && Roll", which a menu shows as a literal ampersand.
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace cave::shell
