// The cellar book against the catalogue through their report libraries, as
// the program calls them, on a collector's cellar: places, priced purchases
// from suppliers, exits, comments and real label photos (ten JPEG files of
// 2000x1500 pixels). Time per page up to the preview on 10,000 wines, and
// the peak memory of each on the preview and on the output hook
// (CORKHAVEN_REPORT_OUTPUT) at 10,000 and 100,000 wines. Each measurement
// runs in a process of its own, so that its peak is its own.
//
//     bench_report_books [--quick | --large]   (--quick: 100,000 wines left out;
//                                               --large: 10,000 wines left out)
#include "CellarGenerator.h"
#include "Globals.h"
#include "LabelPhotos.h"
#include "ProcessStatus.h"
#include "ReportRunner.h"
#include "TqlReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr double kPageTimeGoal = 2.0;    // cellar book per page, against the catalogue
constexpr long kPeakGoalKb = 500 * 1000; // 500 MB
constexpr int kLabelPhotos = 10;

struct Sample {
    int pages = 0;
    double ms = 0; // call to preview (or to the files written)
    long peakKb = 0;
    double msPerPage() const { return pages ? ms / pages : 0; }
};

// Child: one call of one library; prints "pages ms peakKb" (pages 0 through
// the output hook, whose files are not read back).
int runChild(const QString& library, const QString& database, bool output)
{
    Sample sample;
    QElapsedTimer timer;
    QTemporaryDir outputFolder;
    if (output)
        qputenv("CORKHAVEN_REPORT_OUTPUT", outputFolder.path().toUtf8());
    cave::report::TqlReport::setPreviewFunction(
        [&](cave::report::TqlReport&, const cave::report::ReportDocument& document) {
            sample.ms = double(timer.nsecsElapsed()) / 1e6;
            sample.pages = document.pageCount();
            sample.peakKb = cave::bench::processStatusKb("VmHWM:");
        });
    cave::reports::ReportCall call;
    call.library = library;
    call.database = database;
    call.reportsFolder = QStringLiteral(CAVE_APP_DIR "/Reports");
    call.user = QString::fromLatin1(cave::kDefaultDatabaseUser);
    call.password = QString::fromLatin1(cave::kDefaultDatabasePassword);
    timer.start();
    const auto result = cave::reports::callReport(call);
    if (output) {
        sample.ms = double(timer.nsecsElapsed()) / 1e6;
        sample.peakKb = cave::bench::processStatusKb("VmHWM:");
    }
    if (!result.loaded || !result.answer || (!output && sample.pages == 0)) {
        std::fprintf(stderr, "%s did not print: %s\n", qPrintable(library), qPrintable(result.error));
        return 2;
    }
    std::printf("%d %.1f %ld\n", sample.pages, sample.ms, sample.peakKb);
    return 0;
}

std::optional<Sample> measure(const QString& library, const QString& database, bool output)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--child"), library, database};
    if (output)
        args << QStringLiteral("--output");
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 3)
        return std::nullopt;
    return Sample{words[0].toInt(), words[1].toDouble(), words[2].toLong()};
}

// The best of `runs` calls (the fastest; the highest peak).
std::optional<Sample> best(const QString& library, const QString& database, int runs, bool output = false)
{
    std::optional<Sample> out;
    for (int i = 0; i < runs; ++i) {
        const auto s = measure(library, database, output);
        if (!s)
            return std::nullopt;
        if (!out || s->ms < out->ms)
            out = Sample{s->pages, s->ms, std::max(s->peakKb, out ? out->peakKb : 0)};
        else
            out->peakKb = std::max(out->peakKb, s->peakKb);
    }
    return out;
}

QString cellar(int wines, const QStringList& labels)
{
    const QString path = QStringLiteral(CAVE_BENCH_DIR "/collector_%1.dat").arg(wines);
    const cave::bench::CellarSize size{wines, wines * 3, wines * 2, true, labels};
    const QString error = cave::bench::ensureGeneratedCellar(QStringLiteral(CAVE_APP_DIR "/DBREF.DAT"), path, size);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot generate the %d-wine cellar: %s\n", wines, qPrintable(error));
        return {};
    }
    return path;
}

void print(const char* what, const Sample& s)
{
    if (s.pages)
        std::printf("  %-26s %6d pages %9.0f ms  %6.2f ms/page  peak %5ld MB\n", what, s.pages, s.ms, s.msPerPage(),
                    s.peakKb / 1000);
    else
        std::printf("  %-26s              %9.0f ms                  peak %5ld MB\n", what, s.ms, s.peakKb / 1000);
}

bool peakUnderGoal(const Sample& s)
{
    const bool under = s.peakKb <= kPeakGoalKb;
    if (!under)
        std::printf("    peak over %ld MB: MISSED\n", kPeakGoalKb / 1000);
    return under;
}

// Peaks of both libraries on the preview and of the cellar book on the
// output hook, each printed once measured.
std::optional<bool> peaks(const QString& database, std::optional<Sample> catalogue, std::optional<Sample> book)
{
    if (!catalogue)
        catalogue = best(QStringLiteral("rep_catalogue"), database, 1);
    if (!catalogue)
        return std::nullopt;
    print("catalogue, preview", *catalogue);
    bool ok = peakUnderGoal(*catalogue);
    if (!book)
        book = best(QStringLiteral("rep_cellarlog"), database, 1);
    if (!book)
        return std::nullopt;
    print("cellar book, preview", *book);
    ok = peakUnderGoal(*book) && ok;
    std::fflush(stdout);
    const auto output = best(QStringLiteral("rep_cellarlog"), database, 1, true);
    if (!output)
        return std::nullopt;
    print("cellar book, output hook", *output);
    return peakUnderGoal(*output) && ok;
}

// Time per page and peaks at 10,000 wines; none when a run failed.
std::optional<bool> tenThousand(const QStringList& labels)
{
    const QString small = cellar(10000, labels);
    if (small.isEmpty())
        return std::nullopt;
    std::printf("10,000 wines, 30,000 priced purchases, 20,000 exits, 20,000 places, %d label photos "
                "of 2000x1500 (best of 2):\n",
                kLabelPhotos);
    const auto catalogue = best(QStringLiteral("rep_catalogue"), small, 2);
    const auto book = best(QStringLiteral("rep_cellarlog"), small, 2);
    if (!catalogue || !book)
        return std::nullopt;
    const double ratio = book->msPerPage() / catalogue->msPerPage();
    const auto ok = peaks(small, catalogue, book);
    if (!ok)
        return std::nullopt;
    std::printf("  ratio cellar book/catalogue per page: %.2f (goal: at most %.2f) %s\n", ratio, kPageTimeGoal,
                ratio <= kPageTimeGoal ? "ok" : "MISSED");
    return *ok && ratio <= kPageTimeGoal;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("--child"))
        return runChild(args[2], args[3], args.contains(QStringLiteral("--output")));
    const bool quick = args.contains(QStringLiteral("--quick"));
    const bool large = args.contains(QStringLiteral("--large"));

    const QStringList labels = cave::bench::labelPhotos(QStringLiteral(CAVE_BENCH_DIR "/labels"), kLabelPhotos);
    if (labels.isEmpty()) {
        std::fprintf(stderr, "cannot write the label photos\n");
        return 2;
    }
    bool all = true;
    if (!large) {
        const std::optional<bool> small = tenThousand(labels);
        if (!small)
            return 2;
        all = *small;
    }
    if (quick)
        return all ? 0 : 1;

    const QString database = cellar(100000, labels);
    if (database.isEmpty())
        return 2;
    std::printf("100,000 wines, 300,000 priced purchases, 200,000 exits, 200,000 places (one run each):\n");
    const auto ok = peaks(database, std::nullopt, std::nullopt);
    if (!ok)
        return 2;
    all = all && *ok;
    return all ? 0 : 1;
}
