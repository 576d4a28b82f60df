// Host side of the plug-in protocol: loads a plug-in library for one call,
// hands it the parameter block and reads its answer. Compiled into the
// program and into the plug-ins that open other plug-ins.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

class QWidget;

namespace cave::plugin {

// A form or wine-record library that does not load or lacks "OpenFormDLL".
class EDLLLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A report library that does not load or lacks "ImprimeEtat".
class EDLLLoadReportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The window this module's plug-in calls pass as the application window:
// the program's main window, or inside a plug-in the host's window it adopted.
QWidget* applicationWindow();
void setApplicationWindow(QWidget* window);

// Runs a form library of the application folder. The module's database
// connection is closed for the call and opened again afterwards, whatever
// happens. Returns the trimmed "_RESULT" answer (empty when the plug-in
// answered nothing), or "0" when the plug-in could not be called.
QString RunFormDll(QWidget* owner, const QString& libraryName, bool select = false, const QStringList& extraLines = {});

// "stock.dll": cellar places of a wine; its integer answer (0 when none).
int OpenStockDll(QWidget* owner, int wineKey, const QString& wineName, bool exitInProgress);
// "rosterbook.dll": contacts; with select, the chosen key (0 when none).
int OpenRosterbookDll(QWidget* owner, int recordKey, bool select);
// "prod.dll": producers; with select, the chosen key (0 when none).
int OpenProducerDll(QWidget* owner, int recordKey, bool select);

// Runs a report library of "Reports/" with the module's connection left as
// it is. 1 when the report ran, 0 when the name is empty or the file missing
// or the library could not be run (reported to the user).
int OpenReportDll(const QString& libraryName, const QString& where = {}, const QString& title = {},
                  const QString& freeText = {}, const QString& subTitle = {});

// Runs "winesheet.dll" in an open mode (0 edit, 1 new wine, 2 consume) on a
// wine; its answer as an integer (0 when none).
int OpenWineRecordDll(QWidget* owner, int mode, int wineKey);
// While OpenWineRecordDll runs: the library's GotoRecord(wineKey); else false.
bool WineRecordGoto(int wineKey);

} // namespace cave::plugin
