/*
 * Routes data-layer failure reports to message boxes, copying any refused statement to the
 * clipboard first. installDataErrorBoxes registers showReport as the data error sink and also
 * installs the settings write-failure box. A report raised on another thread is passed to the
 * application object's thread with a blocking queued call, so the reporting thread waits until the
 * box is closed.
 */
#include "DataErrorBoxes.h"

#include "DataErrorSink.h"
#include "FileErrorBox.h"
#include "LangMessageBox.h"
#include "MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QThread>

namespace cave::ui {

namespace {

// True only when a QGuiApplication exists, not a bare QCoreApplication, and the caller runs on
// that application's thread, where boxes and the clipboard can be used.
bool onGuiThread()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

void showReport(const DataErrorReport& report)
{
    // With no GUI application the report is dropped without being shown.
    if (!onGuiThread()) {
        // Work read beside the window's thread: that thread shows the box
        // (it handles events while it waits for the work).
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [report] { showReport(report); }, Qt::BlockingQueuedConnection);
        return;
    }
    // An empty statement leaves the clipboard as it was.
    if (!report.statement.isEmpty()) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(report.statement);
    }
    // Every severity other than Warning gets the error icon.
    const bool warning = report.severity == DataErrorReport::Severity::Warning;
    ShowLangMessage(warning ? mb::IconWarning : mb::IconError, report.message);
}

} // namespace

void installDataErrorBoxes()
{
    setDataErrorSink(showReport);
    installSettingsErrorBox();
}

} // namespace cave::ui
