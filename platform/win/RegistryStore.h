// Stand-in for the two registry roots: INI stores named after the program key.
// The user root is $XDG_CONFIG_HOME/Mirelon/Corkhaven 2.conf (read and write);
// the machine root is the same name in the first $XDG_CONFIG_DIRS folder that
// has it (read only). A registry key is a section named by its full path.
#pragma once

#include "Result.h"

#include <QString>

#include <optional>

namespace cave::win {

enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryStore {
  public:
    static QString filePath(RegistryRoot root);

    static bool keyExists(RegistryRoot root, const QString& key);
    static std::optional<QString> readString(RegistryRoot root, const QString& key, const QString& name);
    // Values that are not whole numbers read as absent.
    static std::optional<int> readInteger(RegistryRoot root, const QString& key, const QString& name);

    // Creates the key when needed; a failure keeps the old store and says why.
    // The machine root is read only: a failure.
    static Status writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value);
    static Status writeIntegers(RegistryRoot root, const QString& key, const QList<QPair<QString, int>>& values);
};

} // namespace cave::win
