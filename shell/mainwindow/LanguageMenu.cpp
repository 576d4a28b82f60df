/*
 * Reads the Setup section of each language file in the program folder into menu entries, and gets
 * a language code back from an entry's caption.
 */
#include "LanguageMenu.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace cave::shell {

QList<LanguageEntry> languageEntries(const QString& programFolder, const QString& imagesFolder)
{
    QList<LanguageEntry> out;
    const QDir dir(programFolder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.ISL")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : files) {
        const ini::IniFile file(dir.filePath(name));
        const QString setup = QStringLiteral("Setup");
        LanguageEntry entry;
        entry.code = file.readString(setup, QStringLiteral("LanguageInternationalCode"), QString()).toUpper();
        // A LanguageName "English" with the code "en" gives the caption "English (EN)". A file
        // without a code still yields an entry.
        entry.caption = file.readString(setup, QStringLiteral("LanguageName"), QString()) + QStringLiteral(" (") +
                        entry.code + QLatin1Char(')');
        const QString flag = file.readString(setup, QStringLiteral("Flag"), QString());
        // The flag name is appended straight to imagesFolder, so that folder must end in a
        // separator.
        if (!flag.isEmpty() && QFileInfo(imagesFolder + flag).isFile())
            entry.flagPath = imagesFolder + flag;
        out.append(entry);
    }
    return out;
}

QString languageCodeOfCaption(const QString& caption)
{
    const qsizetype open = caption.indexOf(QLatin1Char('('));
    if (open < 0)
        return {};
    // For "English (EN)" this takes "EN)", and chop drops the ")" to leave "EN".
    QString code = caption.mid(open + 1);
    code.chop(1);
    return code;
}

} // namespace cave::shell
