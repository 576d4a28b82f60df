#include "Language.h"

#include "Globals.h"
#include "IniFile.h"
#include "LangTextCache.h"
#include "ProgramLanguage.h"
#include "Settings.h"

#include <QDir>
#include <QMutex>

namespace cave {

namespace {

const QString kCommonMessages = QStringLiteral("CommonMessages");
const QString kSetup = QStringLiteral("Setup");

// Report layouts ask for a caption on every printed line: the file is read once.
QString readLangText(const QString& path, const QString& key, const QString& section)
{
    static QMutex mutex;
    static LangTextCache cache;
    const QMutexLocker lock(&mutex);
    return cache.text(path, section.isEmpty() ? kCommonMessages : section, key);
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
    return path.isEmpty() ? QString() : readLangText(path, key, section);
}

QString GetLangMessage(const QString& key, const QStringList& args, const QString& section)
{
    QString text = ExpandNewLines(GetLangText(key, section).trimmed());
    return text.isEmpty() ? text : FormatLangArgs(text, args);
}

} // namespace cave
