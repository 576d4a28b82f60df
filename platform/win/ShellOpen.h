// Opening a document or address with the desktop's default program, which
// keeps none of this program's open files.
#pragma once

#include <QString>

class QUrl;

namespace cave::win {

// Opens an existing local file; false when it does not exist or nothing opened it.
bool openLocalFile(const QString& path);
// Opens an http or https address; other schemes are refused.
bool openWebAddress(const QString& url);
// Opens a mailto: address with the desktop's mail program; other schemes are refused.
bool openMailAddress(const QUrl& address);

// The administrator test: the effective user is root.
bool isAdministrator();

} // namespace cave::win
