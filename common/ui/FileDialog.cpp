/*
 * Wraps QFileDialog for open and save. It converts the pipe-separated filter into Qt's name-filter
 * syntax and hands the chosen path back with native separators.
 */
#include "FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace cave {

// Parts are read in description/pattern pairs, and a trailing part with no patterns is dropped:
// "Text|*.txt|Extra" gives "Text (*.txt)". An empty filter gives an empty result.
QString convertDialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // A description that already shows its patterns keeps only its text.
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)$")));
        // Empty entries between semicolons are skipped: "*.a;;*.b" becomes "*.a *.b".
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // "Images (*.png)|*.png" becomes "Images (*.png)", not "Images (*.png) (*.png)".
        out << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

bool FileDialog(QWidget* owner, const QString& defaultExt, const QString& filter, bool open, QString& fileName,
                const QString& title, const QString& initialFolder)
{
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(convertDialogFilter(filter));
    if (!defaultExt.isEmpty())
        dialog.setDefaultSuffix(defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt);
    if (!initialFolder.isEmpty())
        dialog.setDirectory(initialFolder);
    // An absolute proposal overrides initialFolder with its own folder. A relative one only fills
    // in the name field.
    if (!fileName.isEmpty()) {
        const QFileInfo proposal(fileName);
        if (proposal.isAbsolute())
            dialog.setDirectory(proposal.absolutePath());
        dialog.selectFile(proposal.fileName());
    }
    // Acceptance alone is not enough: an empty selection also counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return true;
}

} // namespace cave
