/*
 * Lists the label-sheet templates of a folder that suit a paper. Each file is paired with its
 * caption from the language file, or else with a name derived from the file name.
 */
#include "LabelSheets.h"

#include "Language.h"

#include <QDir>
#include <QFileInfo>

namespace cave::reports {

QString labelSheetDisplayName(const QString& fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    name.remove(QLatin1String(".rtm"));
    // The cut of five characters relies on every listed name starting with "etiq_", which the
    // listing's filter guarantees.
    return name.mid(5).trimmed();
}

QList<LabelSheet> labelSheets(const QString& folder, const QString& paperWord)
{
    QList<LabelSheet> sheets;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("etiq_*.rtm")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& file : files) {
        // The paper word may stand anywhere in the file name. Hidden files are skipped as well.
        if (file.isHidden() || !file.fileName().contains(paperWord, Qt::CaseSensitive))
            continue;
        // The shipped sheets have a caption in each language; others show their file's words.
        const QString caption = GetLangText(file.completeBaseName(), QStringLiteral("LabelSheets")).trimmed();
        sheets.append({caption.isEmpty() ? labelSheetDisplayName(file.fileName()) : caption, file.fileName()});
    }
    return sheets;
}

} // namespace cave::reports
