// The cellar book against the catalogue through their report libraries, as
// the program calls them: time per page up to the preview on a 10,000-wine
// cellar with 3 purchases and 2 exits per wine, and the peak memory of each
// at 100,000 wines. Each measurement runs in a process of its own, so that
// its peak is its own.
//
//     bench_report_books [--quick]      (--quick: 100,000-wine peaks left out)
#include "CellarGenerator.h"
#include "Globals.h"
#include "ReportRunner.h"
#include "TqlReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr double kPageTimeGoal = 2.0;    // cellar book per page, against the catalogue
constexpr long kPeakGoalKb = 500 * 1024; // at 100,000 wines

struct Sample {
    int pages = 0;
    double ms = 0; // call to preview
    long peakKb = 0;
    double msPerPage() const { return pages ? ms / pages : 0; }
};

long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Child: one call of one library; prints "pages ms peakKb".
int runChild(const QString& library, const QString& database)
{
    Sample sample;
    QElapsedTimer timer;
    cave::report::TqlReport::setPreviewFunction(
        [&](cave::report::TqlReport&, const cave::report::ReportDocument& document) {
            sample.ms = double(timer.nsecsElapsed()) / 1e6;
            sample.pages = document.pageCount();
            sample.peakKb = statusKb("VmHWM:");
        });
    cave::reports::ReportCall call;
    call.library = library;
    call.database = database;
    call.reportsFolder = QStringLiteral(CAVE_APP_DIR "/Reports");
    call.user = QString::fromLatin1(cave::kDefaultDatabaseUser);
    call.password = QString::fromLatin1(cave::kDefaultDatabasePassword);
    timer.start();
    const auto result = cave::reports::callReport(call);
    if (!result.loaded || !result.answer || sample.pages == 0) {
        std::fprintf(stderr, "%s did not print: %s\n", qPrintable(library), qPrintable(result.error));
        return 2;
    }
    std::printf("%d %.1f %ld\n", sample.pages, sample.ms, sample.peakKb);
    return 0;
}

std::optional<Sample> measure(const QString& library, const QString& database)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), library, database});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 3)
        return std::nullopt;
    return Sample{words[0].toInt(), words[1].toDouble(), words[2].toLong()};
}

// The best of `runs` calls (the fastest; the highest peak).
std::optional<Sample> best(const QString& library, const QString& database, int runs)
{
    std::optional<Sample> out;
    for (int i = 0; i < runs; ++i) {
        const auto s = measure(library, database);
        if (!s)
            return std::nullopt;
        if (!out || s->ms < out->ms)
            out = Sample{s->pages, s->ms, std::max(s->peakKb, out ? out->peakKb : 0)};
        else
            out->peakKb = std::max(out->peakKb, s->peakKb);
    }
    return out;
}

QString cellar(int wines)
{
    const QString path = QStringLiteral(CAVE_BENCH_DIR "/books_%1.dat").arg(wines);
    const cave::bench::CellarSize size{wines, wines * 3, wines * 2};
    const QString error = cave::bench::ensureGeneratedCellar(QStringLiteral(CAVE_APP_DIR "/DBREF.DAT"), path, size);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot generate the %d-wine cellar: %s\n", wines, qPrintable(error));
        return {};
    }
    return path;
}

void print(const char* what, const Sample& s)
{
    std::printf("  %-14s %6d pages %9.0f ms  %6.2f ms/page  peak %5ld MiB\n", what, s.pages, s.ms, s.msPerPage(),
                s.peakKb / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--child"))
        return runChild(args[2], args[3]);
    const bool quick = args.contains(QStringLiteral("--quick"));

    bool ok = true;
    const QString small = cellar(10000);
    if (small.isEmpty())
        return 2;
    std::printf("10,000 wines, 30,000 purchases, 20,000 exits (best of 3):\n");
    const auto catalogue = best(QStringLiteral("rep_catalogue"), small, 3);
    const auto book = best(QStringLiteral("rep_cellarlog"), small, 3);
    if (!catalogue || !book)
        return 2;
    print("catalogue", *catalogue);
    print("cellar book", *book);
    const double ratio = book->msPerPage() / catalogue->msPerPage();
    std::printf("  ratio cellar book/catalogue per page: %.2f (goal: at most %.2f) %s\n", ratio, kPageTimeGoal,
                ratio <= kPageTimeGoal ? "ok" : "MISSED");
    ok = ratio <= kPageTimeGoal;
    if (quick)
        return ok ? 0 : 1;

    const QString large = cellar(100000);
    if (large.isEmpty())
        return 2;
    std::printf("100,000 wines, 300,000 purchases, 200,000 exits (peak memory up to the preview):\n");
    for (const char* library : {"rep_catalogue", "rep_cellarlog"}) {
        const auto s = best(QLatin1String(library), large, 1);
        if (!s)
            return 2;
        print(library, *s);
        const bool under = s->peakKb <= kPeakGoalKb;
        std::printf("  peak %ld MiB (goal: at most %ld MiB) %s\n", s->peakKb / 1024, kPeakGoalKb / 1024,
                    under ? "ok" : "MISSED");
        ok = ok && under;
    }
    return ok ? 0 : 1;
}
