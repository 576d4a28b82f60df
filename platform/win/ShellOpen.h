// Opening a document or address with the desktop's default program.
#pragma once

#include <QString>

namespace cave::win {

// Opens an existing local file; false when it does not exist or nothing opened it.
bool openLocalFile(const QString& path);
// Opens an http or https address; other schemes are refused.
bool openWebAddress(const QString& url);

// The administrator test: the effective user is root.
bool isAdministrator();

} // namespace cave::win
