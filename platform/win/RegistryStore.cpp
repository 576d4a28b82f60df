/*
 * Keeps the two registry roots as INI files. Each call opens the store afresh through filePath,
 * and each write saves the file and returns the save's Status. Only the user root is written. The
 * machine root is looked for along the XDG system config folders.
 */
#include "RegistryStore.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cave::win {

namespace {
const QString kStoreName = QStringLiteral("Mirelon/Corkhaven 2.conf");
}

QString RegistryStore::filePath(RegistryRoot root)
{
    if (root == RegistryRoot::CurrentUser)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kStoreName;
    // "/opt/xdg::/etc/xdg" gives two folders, and the first that holds the file wins.
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    const QStringList folders = dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        const QString candidate = folder + QLatin1Char('/') + kStoreName;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // When no folder holds the file, this returns the path in the first folder. It is empty only
    // when the variable held nothing but colons.
    return folders.isEmpty() ? QString() : folders.first() + QLatin1Char('/') + kStoreName;
}

bool RegistryStore::keyExists(RegistryRoot root, const QString& key)
{
    return ini::IniFile(filePath(root)).sectionExists(key);
}

std::optional<QString> RegistryStore::readString(RegistryRoot root, const QString& key, const QString& name)
{
    const ini::IniFile store(filePath(root));
    if (!store.valueExists(key, name))
        return std::nullopt;
    return store.readString(key, name, QString());
}

std::optional<int> RegistryStore::readInteger(RegistryRoot root, const QString& key, const QString& name)
{
    // Going through readString makes an absent value and a non-numeric one both give nullopt, and
    // "12abc" fails toInt.
    const std::optional<QString> text = readString(root, key, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

Status RegistryStore::writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value)
{
    if (root != RegistryRoot::CurrentUser)
        return Status::failure(QStringLiteral("The machine's values are read only."));
    ini::IniFile store(filePath(root));
    store.writeString(key, name, value);
    return store.save();
}

Status RegistryStore::writeIntegers(RegistryRoot root, const QString& key, const QList<QPair<QString, int>>& values)
{
    if (root != RegistryRoot::CurrentUser)
        return Status::failure(QStringLiteral("The machine's values are read only."));
    ini::IniFile store(filePath(root));
    // All values go into one in-memory store, which is written by a single save call.
    for (const auto& [name, value] : values)
        store.writeInteger(key, name, value);
    return store.save();
}

} // namespace cave::win
