/*
 * Shows a file-write failure through the language file's "FileNotWritten" message. It also hooks
 * that message into the settings layer's write-failure callback.
 */
#include "FileErrorBox.h"

#include "LangMessageBox.h"
#include "MessageBox.h"
#include "Settings.h"

#include <QGuiApplication>
#include <QThread>

namespace cave::ui {

void showFileNotWritten(const QString& path, const QString& reason)
{
    ShowLangMessage(mb::IconError, QStringLiteral("FileNotWritten"), {path, reason});
}

void installSettingsErrorBox()
{
    settings::setWriteFailureHandler([](const QString& path, const QString& reason) {
        // Failures outside the GUI thread, or with no GUI application, are dropped here rather
        // than passed to the GUI thread.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
            QThread::currentThread() == QCoreApplication::instance()->thread())
            showFileNotWritten(path, reason);
    });
}

} // namespace cave::ui
