// Pictures of what a report call shows around its pages, in one language:
// the wait window of the cellar book on a large cellar (then Cancel), and
// from the preview of the cellar book on the sample cellar: the print
// dialog, the Save as PDF file dialog and its question before it replaces
// an existing file. Saved as <out>/<picture>-<language>.png.
// For the screenshots only: run it under the sandbox of shot-sandbox.sh.
// Usage: report_shot_harness <out folder> <EN|FR> <large cellar> <sample cellar>
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLibrary>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using Entry = bool (*)(QWidget*, const char*);

QString g_out;
QString g_language;

void shoot(const char* name)
{
    const QString path = QStringLiteral("%1/%2-%3.png").arg(g_out, QLatin1String(name), g_language.toLower());
    QApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s\n", qPrintable(path));
}

void press(QAbstractButton* button)
{
    if (button)
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

QAbstractButton* roleButton(QWidget* window, QDialogButtonBox::ButtonRole role)
{
    for (QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>()) {
        if (box->window() != window)
            continue;
        for (QAbstractButton* b : box->buttons()) {
            if (box->buttonRole(b) == role)
                return b;
        }
    }
    return nullptr;
}

// Each step waits for the window it acts on; its action is queued.
class Script : public QObject {
  public:
    using Step = std::function<bool(QWidget* facing)>;
    explicit Script(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* facing = QApplication::activeModalWidget();
            if (!m_steps.isEmpty() && facing && m_steps.first()(facing))
                m_steps.removeFirst();
        });
        m_timer.start(100);
    }

  private:
    QList<Step> m_steps;
    QTimer m_timer;
};

bool callReport(const QString& library, const QString& database)
{
    cave::reports::ReportCall call;
    call.library = library;
    call.database = database;
    call.language = g_language;
    call.reportsFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports");
    call.user = QStringLiteral("GQBTCRQABBMX");
    call.password = QStringLiteral("Calice");
    QLibrary lib(QDir(call.reportsFolder).filePath(library + QStringLiteral(".so")));
    auto entry = reinterpret_cast<Entry>(lib.resolve("ImprimeEtat"));
    if (!entry) {
        std::fprintf(stderr, "%s\n", qPrintable(lib.errorString()));
        return false;
    }
    const QByteArray block = cave::reports::reportBlock(call);
    return entry(nullptr, block.constData());
}

// Waits `ms` once the window of type T faces the user, then acts on it.
template <typename T> Script::Step on(int ms, std::function<void(T*)> act)
{
    auto since = std::make_shared<QElapsedTimer>();
    return [since, ms, act](QWidget* w) {
        auto* t = qobject_cast<T*>(w);
        if (!t)
            return false;
        if (!since->isValid())
            since->start();
        if (since->elapsed() < ms)
            return false;
        // From the event loop: an action may open a modal window of its own.
        QTimer::singleShot(0, t, [act, t] { act(t); });
        return true;
    };
}

void waitWindow(const QString& database)
{
    const Script script({
        on<QDialog>(300, [](QDialog* d) { press(roleButton(d, QDialogButtonBox::AcceptRole)); }), // options
        // Only when the pages were made before the picture was taken.
        on<cave::report::ReportPreview>(0, [](cave::report::ReportPreview* p) { p->reject(); }),
    });
    // The wait window: a moment after it shows, its picture, then Cancel.
    QTimer shot;
    int seen = 0;
    QObject::connect(&shot, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("ReportWait") && w->isVisible() && ++seen == 20) {
                shoot("wait");
                press(w->findChild<QAbstractButton*>(QStringLiteral("Cancel")));
            }
        }
    });
    shot.start(100);
    callReport(QStringLiteral("rep_cellarlog"), database);
}

void previewDialogs(const QString& database)
{
    using cave::report::ReportPreview;
    using cave::report::ReportText;
    const Script script({
        on<QDialog>(300, [](QDialog* d) { press(roleButton(d, QDialogButtonBox::AcceptRole)); }), // options
        on<ReportPreview>(500, [](ReportPreview* p) { p->action(ReportText::Print)->trigger(); }),
        on<QPrintDialog>(600,
                         [](QPrintDialog* d) {
                             shoot("printdialog");
                             press(roleButton(d, QDialogButtonBox::RejectRole));
                         }),
        on<ReportPreview>(300, [](ReportPreview* p) { p->action(ReportText::SaveAsPdf)->trigger(); }),
        on<QFileDialog>(800,
                        [](QFileDialog* d) {
                            shoot("filedialog");
                            press(roleButton(d, QDialogButtonBox::AcceptRole));
                        }),
        on<QMessageBox>(500,
                        [](QMessageBox* b) {
                            shoot("question");
                            press(b->button(QMessageBox::No));
                        }),
        on<QFileDialog>(300, [](QFileDialog* d) { press(roleButton(d, QDialogButtonBox::RejectRole)); }),
        on<ReportPreview>(300, [](ReportPreview* p) { p->reject(); }),
    });
    callReport(QStringLiteral("rep_cellarlog"), database);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 5)
        return 2;
    g_out = QString::fromLocal8Bit(argv[1]);
    g_language = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(g_out);
    // An earlier cellar book: Save as PDF asks before it replaces it.
    const QString documents = QDir::homePath() + QStringLiteral("/Documents");
    QDir().mkpath(documents);
    for (const char* name : {"Cellar book.pdf", "Livre de cave.pdf"}) {
        QFile f(documents + QLatin1Char('/') + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write("an earlier cellar book");
    }
    waitWindow(QString::fromLocal8Bit(argv[3]));
    previewDialogs(QString::fromLocal8Bit(argv[4]));
    return 0;
}
