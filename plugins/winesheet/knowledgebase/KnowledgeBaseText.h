// Texts of the knowledge-base windows. Keys the common section lacks are in
// the windows' own sections of the language file.
#pragma once

#include <QString>

namespace cave::winesheet {

inline const QString kSearchSection = QStringLiteral("F_web_GetWineList");
inline const QString kUploadSection = QStringLiteral("F_FtpAsyncForm");

// The key's text from "CommonMessages", else from `ownSection`.
QString commonOrOwnText(const QString& key, const QString& ownSection);

} // namespace cave::winesheet
