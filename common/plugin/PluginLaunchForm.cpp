// Form-plug-in launchers: RunFormDll and its wrappers.
#include "PluginLaunch.h"

#include "PluginLaunchSupport.h"
#include "PluginLibrary.h"

#include <QFileInfo>

namespace cave::plugin {

namespace {

// Read by every launcher as the first argument of a plug-in entry; it stays null until
// setApplicationWindow is called, and a plug-in's common body swaps in the host's window for its
// call and gives this one back afterwards.
QWidget* s_applicationWindow = nullptr;

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QWidget* applicationWindow()
{
    return s_applicationWindow;
}

void setApplicationWindow(QWidget* window)
{
    s_applicationWindow = window;
}

// Order matters: the file is checked before the connection is touched, so a missing library leaves
// it open, and `disconnected` is declared outside the try so the library, destroyed at the end of
// the try block, is unloaded before the connection reopens.
QString RunFormDll(QWidget* owner, const QString& libraryName, bool select, const QStringList& extraLines)
{
    WaitCursor cursor;
    const QString path = formLibraryPath(libraryName);
    if (!QFileInfo::exists(path)) {
        cursor.restore();
        reportMissingFormLibrary(libraryFileName(libraryName));
        return QStringLiteral("0");
    }
    HostDisconnection disconnected;
    if (!disconnected.ok())
        return QStringLiteral("0");
    try {
        const auto library = loadFormLibrary(path);
        DllParams block = commonFormBlock();
        // A select call sends "_DOSELECT=1" before the caller's extra lines; openListDll passes
        // false here and sends its own flag among the extra lines, so the key appears once.
        if (select)
            block.add(QStringLiteral("_DOSELECT"), QStringLiteral("1"));
        for (const QString& line : extraLines)
            block.addLine(line);
        cursor.restore();
        return callOpenFormDll(*library, path, owner, block);
    } catch (const EDLLLoadError& e) {
        cursor.restore();
        // A load or entry-point failure is shown with its own text, any other exception with the
        // "LoadLibrary error:" prefix.
        reportLaunchError(QString::fromStdString(e.what()), owner);
    } catch (const std::exception& e) {
        cursor.restore();
        reportLoadException(QString::fromStdString(e.what()), owner);
    }
    return QStringLiteral("0");
}

int OpenStockDll(QWidget* owner, int wineKey, const QString& wineName, bool exitInProgress)
{
    const QString answer = RunFormDll(owner, QStringLiteral("stock.dll"), false,
                                      {QStringLiteral("_CLE=%1").arg(wineKey), QStringLiteral("_NOMVIN=") + wineName,
                                       QStringLiteral("_SORTIEENCOURS=") + flag(exitInProgress)});
    // A failed call answers "0" and an unanswered one an empty text; both read as 0.
    return dllResultToInt(answer);
}

namespace {

int openListDll(QWidget* owner, const QString& libraryName, int recordKey, bool select)
{
    const QString answer =
        RunFormDll(owner, libraryName, false,
                   {QStringLiteral("_DOSELECT=") + flag(select), QStringLiteral("_ID=%1").arg(recordKey)});
    return dllResultToInt(answer);
}

} // namespace

int OpenRosterbookDll(QWidget* owner, int recordKey, bool select)
{
    return openListDll(owner, QStringLiteral("rosterbook.dll"), recordKey, select);
}

int OpenProducerDll(QWidget* owner, int recordKey, bool select)
{
    return openListDll(owner, QStringLiteral("prod.dll"), recordKey, select);
}

} // namespace cave::plugin
