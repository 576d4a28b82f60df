/*
 * Keeps one module-wide record of the call's parameters and fills it from the block's lines. It
 * also copies the paths and the language into the shared globals. Two helpers turn a condition
 * into a WHERE line and a language code into the engine's ordinal.
 */
#include "ReportParams.h"

#include "DllParams.h"
#include "Globals.h"

#include <QFileInfo>

namespace cave::reports {

TReportParams& reportParams()
{
    // A function-local static, built on first use and shared by every caller in the module.
    static TReportParams params;
    return params;
}

bool ParseReportParams(const QStringList& lines)
{
    // The lines are joined back with CR LF into one text for DllParams to parse.
    const DllParams block = DllParams::fromText(lines.join(QStringLiteral("\r\n")).toUtf8());
    TReportParams& p = reportParams();
    // Cleared first, so a key missing from this block does not keep a value from an earlier call.
    p = TReportParams();
    p.Database = block.value(QStringLiteral("_DATABASE"));
    p.Dll = block.value(QStringLiteral("_DLL"));
    p.User = block.value(QStringLiteral("_USER"));
    p.Password = block.value(QStringLiteral("_PASSWORD"));
    p.AppPath = block.value(QStringLiteral("_CHEMIN_APP"));
    p.LanguageFile = block.value(QStringLiteral("_LANGUAGE_FILE"));
    p.Where = block.value(QStringLiteral("_WHERE"));
    p.Title = block.value(QStringLiteral("_TITRE"));
    p.SubTitle = block.value(QStringLiteral("_SOUS_TITRE"));
    p.Free = block.value(QStringLiteral("_LIBRE"));
    p.Language = block.value(QStringLiteral("_LANGUE"));
    // The trailing '/' lets names be appended directly: "/opt/app" becomes "/opt/app/", and the
    // images folder becomes "/opt/app/Images/".
    if (!p.AppPath.isEmpty() && !p.AppPath.endsWith(QLatin1Char('/')))
        p.AppPath += QLatin1Char('/');
    Globals& g = globals();
    g.applicationFolder = p.AppPath;
    g.imagesFolder = p.AppPath + QStringLiteral("Images/");
    g.languageFile = p.LanguageFile;
    g.languageCode = p.Language;
    // The language file is looked up relative to AppPath; an empty name answers false without
    // touching the disk.
    return !p.LanguageFile.isEmpty() && QFileInfo(p.AppPath + p.LanguageFile).isFile();
}

QString whereLine(const QString& condition)
{
    const QString c = condition.trimmed();
    if (c.isEmpty())
        return {};
    // Case is ignored, so "where a=1" is returned as it is, while "a=1" becomes "WHERE a=1".
    if (c.toUpper().startsWith(QLatin1String("WHERE ")))
        return c;
    return QStringLiteral("WHERE ") + c;
}

int reportLanguageOrdinal(const QString& language)
{
    const QString code = language.trimmed().toUpper();
    if (code == QLatin1String("FR"))
        return 4;
    if (code == QLatin1String("ES"))
        return 9;
    if (code == QLatin1String("BL"))
        return 2;
    if (code == QLatin1String("DE"))
        return 5;
    // A blank or unlisted code, "EN" among them, gives 3.
    return 3;
}

} // namespace cave::reports
