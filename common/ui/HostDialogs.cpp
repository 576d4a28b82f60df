/*
 * A folder picker built on QFileDialog's directory chooser, plus a form-font hook that does
 * nothing.
 */
#include "HostDialogs.h"

#include <QFileDialog>

namespace cave {

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder, bool allowNewFolders)
{
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    // ReadOnly keeps the dialog from offering to create folders.
    if (!allowNewFolders)
        options |= QFileDialog::ReadOnly;
    QString folder = QFileDialog::getExistingDirectory(owner, title, initialFolder, options);
    // The size check keeps a root "/" as it is, while "/home/x/" becomes "/home/x".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

void SetVistaFonts(QWidget*)
{
}

} // namespace cave
