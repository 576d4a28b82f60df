/*
 * Chooses the language file and reads its texts. InitLanguage fills the globals from the settings
 * or from the system language. GetLangText reads the file at languageFilePath through a cached,
 * mutex-guarded lookup and falls back to the program folder's English file, which englishFilePath
 * finds once for each application folder. GetLangMessage adds line breaks and arguments, and a
 * static initializer registers languageCodeInUse as the language code source at load time.
 */
#include "Language.h"

#include "Globals.h"
#include "IniFile.h"
#include "LangTextCache.h"
#include "ProgramLanguage.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace cave {

namespace {

const QString kCommonMessages = QStringLiteral("CommonMessages");
const QString kSetup = QStringLiteral("Setup");

const QString kEndOfFile = QStringLiteral("EndOfFile");

// Report layouts ask for a caption on every printed line: each file is read once.
QString readLangText(LangTextCache& cache, const QString& path, const QString& key, const QString& section)
{
    // One mutex serves both callers, so the language cache and the English cache are never read at
    // the same time.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    return cache.text(path, section.isEmpty() ? kCommonMessages : section, key);
}

QString readLangText(const QString& path, const QString& key, const QString& section)
{
    static LangTextCache cache;
    return readLangText(cache, path, key, section);
}

// The program folder's English file, where a text the language file lacks
// is taken from; empty when there is none.
QString englishFilePath()
{
    static QMutex mutex;
    static QString folder;
    static QString path;
    const QMutexLocker lock(&mutex);
    const QString& current = globals().applicationFolder;
    // The folder is scanned again when the application folder has changed or the English file
    // found before is gone; when none was found, it is not looked for again until the folder
    // changes.
    if (current != folder || (!path.isEmpty() && !QFileInfo::exists(path))) {
        folder = current;
        path.clear();
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.ISL")}, QDir::Files, QDir::Name)) {
            if (LanguageFileCode(dir.filePath(name)) == QLatin1String("EN")) {
                path = dir.filePath(name);
                break;
            }
        }
    }
    // With no application folder set, no English file is returned.
    return folder.isEmpty() ? QString() : path;
}

QString englishText(const QString& key, const QString& section)
{
    static LangTextCache cache;
    const QString path = englishFilePath();
    return path.isEmpty() ? QString() : readLangText(cache, path, key, section);
}

// Typed numbers and, under a locale that names none, shown ones follow the
// language in use.
[[maybe_unused]] const bool kLanguageSourceSet = (setLanguageCodeSource(&languageCodeInUse), true);

} // namespace

void applyDisplayLocale()
{
    QLocale::setDefault(displayLocale());
}

bool InitLanguage()
{
    Globals& g = globals();
    g.languageCode = settings::GetLanguage();
    g.languageFile = settings::GetLanguageFile();
    if (g.languageCode.isEmpty())
        g.languageCode = systemLanguageCode();
    // FindLanguageFile matches against the code set just above, so it must run after that step.
    if (g.languageFile.isEmpty())
        g.languageFile = FindLanguageFile();
    return !g.languageFile.isEmpty();
}

QString systemLanguageCode()
{
    return GetLocaleLangAbbrev() == QLatin1String("FRA") ? QStringLiteral("FR") : QStringLiteral("EN");
}

QString FindLanguageFile()
{
    const QDir folder(globals().applicationFolder);
    // Hidden and system files are listed too, in name order, so the first matching name wins.
    const QStringList files =
        folder.entryList({QStringLiteral("*.ISL")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : files) {
        if (LanguageFileCode(folder.filePath(name)) == globals().languageCode)
            return name;
    }
    return {};
}

QString LanguageFileCode(const QString& path)
{
    const ini::IniFile file(path);
    return file.readString(kSetup, QStringLiteral("LanguageInternationalCode"), QString()).toUpper().trimmed();
}

QString GetLocaleLangAbbrev(const QLocale& locale)
{
    if (locale.language() == QLocale::French)
        return QStringLiteral("FRA");
    const QString code = QLocale::languageToCode(locale.language(), QLocale::ISO639Part2T);
    // A German locale gives "DEU"; a language with no three-letter code gives "ENU".
    return code.isEmpty() ? QStringLiteral("ENU") : code.toUpper();
}

QString languageFilePath()
{
    const Globals& g = globals();
    return g.languageFile.isEmpty() ? QString() : g.applicationFolder + g.languageFile;
}

QString languageCodeInUse()
{
    const QString code = GetLangText(QStringLiteral("LanguageInternationalCode"), kSetup).trimmed().toUpper();
    return code.isEmpty() ? globals().languageCode : code;
}

QString GetLangText(const QString& key, const QString& section)
{
    const QString path = languageFilePath();
    QString text = path.isEmpty() ? QString() : readLangText(path, key, section);
    // A text the file lacks (cut short, older, none chosen) shows in English
    // rather than as its key; the file's own description is never borrowed.
    if (text.isEmpty() && section.compare(kSetup, Qt::CaseInsensitive) != 0)
        text = englishText(key, section);
    return text;
}

LanguageFileState languageFileState(const QString& path)
{
    // The checks go from worst to best: no file, then no language code, then a missing closing
    // section.
    if (!QFileInfo(path).isFile())
        return LanguageFileState::Missing;
    const ini::IniFile file(path);
    if (file.readString(kSetup, QStringLiteral("LanguageInternationalCode"), QString()).trimmed().isEmpty())
        return LanguageFileState::Damaged;
    return file.sectionExists(kEndOfFile) ? LanguageFileState::Whole : LanguageFileState::CutShort;
}

QString GetLangMessage(const QString& key, const QStringList& args, const QString& section)
{
    QString text = ExpandNewLines(GetLangText(key, section).trimmed());
    // Trimming happens before the "%n" expansion, so breaks written as "%n" at either end survive;
    // an empty text is returned without formatting.
    return text.isEmpty() ? text : FormatLangArgs(text, args);
}

} // namespace cave
