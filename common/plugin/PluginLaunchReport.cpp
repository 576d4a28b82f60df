// The report launcher: runs ImprimeEtat of a library in "Reports/" while this
// module's own connection stays as it is.
#include "PluginLaunch.h"

#include "DllCommon.h"
#include "Globals.h"
#include "PluginLaunchSupport.h"
#include "PluginLibrary.h"

#include <QFileInfo>

namespace cave::plugin {

namespace {

// The optional texts go in the fixed order _WHERE, _TITRE, _SOUS_TITRE, _LIBRE, not the order of
// the arguments, and only when non-empty: title "T" with subTitle "S" ends the block with
// "_TITRE=T" then "_SOUS_TITRE=S".
DllParams reportBlock(const QString& where, const QString& title, const QString& freeText, const QString& subTitle)
{
    const Globals& g = globals();
    DllParams block;
    addDatabaseLines(block);
    block.add(QStringLiteral("_CHEMIN_DATA"), g.dataFolder);
    block.add(QStringLiteral("_LANGUAGE_FILE"), g.languageFile);
    block.add(QStringLiteral("_LANGUE"), g.languageCode);
    const auto addWhenSet = [&block](const char* name, const QString& value) {
        if (!value.isEmpty())
            block.add(QLatin1String(name), value);
    };
    addWhenSet("_WHERE", where);
    addWhenSet("_TITRE", title);
    addWhenSet("_SOUS_TITRE", subTitle);
    addWhenSet("_LIBRE", freeText);
    return block;
}

// Every failure leaves as EDLLLoadReportError naming the path, and the library is unloaded when
// this returns or throws, after ImprimeEtat has finished.
void runReport(const QString& path, const DllParams& block)
{
    const PluginLibrary library(path);
    if (!library.isLoaded())
        throw EDLLLoadReportError((QStringLiteral("Error loading Report Engine DLL:") + path).toStdString());
    const auto entry = library.resolve<ImprimeEtatFn>("ImprimeEtat");
    if (!entry)
        throw EDLLLoadReportError(
            (QStringLiteral("Impossible d'exécuter la fonction ImprimeEtat pour la DLL ") + path).toStdString());
    // The entry only reads the block, so the text is passed as it is, kept alive by this local for
    // the length of the call.
    const QByteArray text = block.toText();
    try {
        entry(applicationWindow(), text.constData());
    } catch (...) {
        throw EDLLLoadReportError((QStringLiteral("Exception in ImprimeEtat of the DLL ") + path).toStdString());
    }
}

} // namespace

// Unlike the form launchers there is no HostDisconnection: the report runs with this module's
// connection in whatever state it is. An empty name returns 0 without a message.
int OpenReportDll(const QString& libraryName, const QString& where, const QString& title, const QString& freeText,
                  const QString& subTitle)
{
    if (libraryName.isEmpty())
        return 0;
    // Reports live in "Reports/" under the application folder, with the name mapped to its file
    // ("rep_labels.dll" to "rep_labels.so").
    const QString path = globals().applicationFolder + QStringLiteral("Reports/") + libraryFileName(libraryName);
    if (!QFileInfo::exists(path)) {
        reportMissingReportLibrary(path);
        return 0;
    }
    try {
        runReport(path, reportBlock(where, title, freeText, subTitle));
    } catch (const std::exception& e) {
        reportLaunchError(QString::fromStdString(e.what()), applicationWindow());
        return 0;
    }
    return 1;
}

} // namespace cave::plugin
