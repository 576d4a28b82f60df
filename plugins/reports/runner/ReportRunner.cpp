/*
 * Loads a report library from the reports folder, resolves its ImprimeEtat entry and calls it with
 * a parameter block built from a ReportCall, as the host would pass it. While the entry runs, a
 * DialogAnswerer polls for modal dialogs, counts each new one into the result and accepts or
 * rejects it through the call's dialog callback. reportsFolderOf gives both the folder the library
 * loads from and, through its parent, the _CHEMIN_APP path. The answerer is destroyed before the
 * library is unloaded.
 */
#include "ReportRunner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

namespace cave::reports {

namespace {

using Entry = bool (*)(QWidget*, const char*);

// Answers every modal dialog that opens while the entry runs; one that stays
// open after its answer (a refused OK) is cancelled a moment later, so that a
// call never waits for a hand that is not there.
class DialogAnswerer {
  public:
    // The call is held by reference, so it must outlive the answerer. The timer only fires while
    // an event loop turns, so polls happen while the entry is inside a dialog's own loop.
    explicit DialogAnswerer(const ReportCall& call, int* count) : m_call(call), m_count(count)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }

  private:
    void poll()
    {
        // A modal widget that is not a QDialog casts to null and is left alone.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialog == m_last) {
            // Counts up to exactly kPatience, so a dialog that stays open is rejected once, not on
            // every later poll.
            if (++m_pollsSinceAnswer == kPatience)
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            return;
        }
        m_last = dialog;
        m_pollsSinceAnswer = 0;
        ++*m_count;
        // With no callback every dialog is accepted. The answer is queued so it runs from the
        // dialog's event loop after poll returns.
        const bool ok = !m_call.dialog || m_call.dialog(*dialog);
        QMetaObject::invokeMethod(dialog, ok ? "accept" : "reject", Qt::QueuedConnection);
    }

    const ReportCall& m_call;
    int* m_count;
    QTimer m_timer;
    QDialog* m_last = nullptr;
    // 50 polls of 20 ms give a refused dialog about one second before it is cancelled.
    static constexpr int kPatience = 50; // polls of 20 ms
    int m_pollsSinceAnswer = 0;
};

QString reportsFolderOf(const ReportCall& call)
{
    return call.reportsFolder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/Reports")
                                        : call.reportsFolder;
}

} // namespace

QString languageFileOf(const QString& language)
{
    // The match ignores case, so "fr" also selects French. Any other code, including an empty one,
    // gets English.
    return language.compare(QLatin1String("FR"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Francais.ISL")
                                                                           : QStringLiteral("English.ISL");
}

QByteArray reportBlock(const ReportCall& call)
{
    // The parent of the reports folder with a trailing slash: "/opt/cave/Reports" gives
    // "/opt/cave/".
    const QString appFolder =
        QDir::cleanPath(QDir(reportsFolderOf(call)).absoluteFilePath(QStringLiteral(".."))) + QLatin1Char('/');
    QStringList lines{QStringLiteral("_DATABASE=") + call.database,
                      QStringLiteral("_DLL=fbembed.dll"),
                      QStringLiteral("_USER=") + call.user,
                      QStringLiteral("_PASSWORD=") + call.password,
                      QStringLiteral("_CHEMIN_APP=") + appFolder,
                      QStringLiteral("_CHEMIN_DATA=") + QFileInfo(call.database).absolutePath() + QLatin1Char('/'),
                      QStringLiteral("_LANGUAGE_FILE=") + languageFileOf(call.language),
                      QStringLiteral("_LANGUE=") + call.language};
    // The optional lines are left out entirely when empty rather than sent with no value.
    if (!call.where.isEmpty())
        lines << QStringLiteral("_WHERE=") + call.where;
    if (!call.free.isEmpty())
        lines << QStringLiteral("_LIBRE=") + call.free;
    // Every line, the last included, ends in CRLF.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

ReportCallResult callReport(const ReportCall& call)
{
    ReportCallResult result;
    const QString folder = reportsFolderOf(call);
    QLibrary library(QDir(folder).filePath(call.library + QStringLiteral(".so")));
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        result.error = library.errorString();
        return result;
    }
    // In either failure, loaded stays false and error holds QLibrary's message.
    auto entry = reinterpret_cast<Entry>(library.resolve("ImprimeEtat"));
    if (!entry) {
        result.error = library.errorString();
        return result;
    }
    result.loaded = true;
    const QByteArray block = reportBlock(call);
    {
        // The inner scope destroys the answerer and stops its timer before unload.
        DialogAnswerer answerer(call, &result.dialogs);
        result.answer = entry(nullptr, block.constData());
    }
    library.unload();
    return result;
}

} // namespace cave::reports
