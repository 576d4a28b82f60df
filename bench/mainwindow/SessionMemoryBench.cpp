// The program's memory over one session on a collector's cellar (100,000
// wines and 600 distinct label photos of 2000x1500 by default): start, the
// summary, the cellar book and the catalogue, each window closed before the
// next (SessionMemoryHarness), against the previous build's same session in
// the same run, the two alternating. Prints the resident size after start,
// while each window shows and after it closed, and the session's peak; the
// goal is a peak under 600 MB.
//
//     bench_session_memory [--wines N] [--photos N] [--rounds N]
//                          [--previous <program folder> <harness>]
#include "BenchSandbox.h"
#include "CellarGenerator.h"
#include "LabelPhotos.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

constexpr long kPeakGoalKb = 600 * 1000;

struct Build {
    QString name;
    QString appFolder;
    QString harness;
};

// A program folder of links to the built one, holding the harness.
bool makeProgramFolder(const Build& build, const QString& folder)
{
    QDir().mkpath(folder);
    const QDir app(build.appFolder);
    for (const QString& entry : app.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (!QFile::link(app.filePath(entry), folder + entry))
            return false;
    }
    return QFile::copy(build.harness, folder + QStringLiteral("session_harness"));
}

// "start" -> kB, "<step> open" / "<step> closed" -> kB, "peak" -> kB.
using Figures = QMap<QString, long>;

std::optional<Figures> runSession(const QString& program, const QString& root)
{
    QProcess p;
    p.setProcessEnvironment(cave::bench::BenchSandbox{root}.environment());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, {});
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitCode() != 0)
        return std::nullopt;
    Figures f;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        if (w.size() >= 2 && (w[0] == "start" || w[0] == "peak"))
            f[QString::fromLatin1(w[0])] = w[1].toLong();
        else if (w.size() == 5 && w[1] == "open") {
            f[QString::fromLatin1(w[0] + " open")] = w[2].toLong();
            f[QString::fromLatin1(w[0] + " closed")] = w[4].toLong();
        }
    }
    if (!f.contains(QStringLiteral("peak")) || !f.contains(QStringLiteral("catalogue closed")))
        return std::nullopt;
    return f;
}

const char* const kRows[] = {"start",
                             "summary open",
                             "summary closed",
                             "cellar-book open",
                             "cellar-book closed",
                             "catalogue open",
                             "catalogue closed",
                             "peak"};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the photos are drawn
    const QStringList args = app.arguments();
    int wines = 100000;
    int photos = 600;
    int rounds = 2;
    std::vector<Build> builds{
        {QStringLiteral("this build"), QStringLiteral(CAVE_APP_DIR), QStringLiteral(CAVE_SESSION_HARNESS)}};
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--wines") && i + 1 < args.size())
            wines = args[++i].toInt();
        else if (args[i] == QLatin1String("--photos") && i + 1 < args.size())
            photos = args[++i].toInt();
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = args[++i].toInt();
        else if (args[i] == QLatin1String("--previous") && i + 2 < args.size()) {
            builds.push_back({QStringLiteral("previous"), args[i + 1], args[i + 2]});
            i += 2;
        }
    }
    const QStringList labels = cave::bench::labelPhotos(QStringLiteral(CAVE_BENCH_DIR "/labels"), photos);
    const QString cellar = QStringLiteral(CAVE_BENCH_DIR "/collector_%1_%2.dat").arg(wines).arg(photos);
    const cave::bench::CellarSize size{wines, wines * 3, wines * 2, true, labels};
    if (labels.isEmpty()) {
        std::fprintf(stderr, "cannot write the label photos\n");
        return 2;
    }
    if (const QString error =
            cave::bench::ensureGeneratedCellar(QStringLiteral(CAVE_APP_DIR "/DBREF.DAT"), cellar, size);
        !error.isEmpty()) {
        std::fprintf(stderr, "cannot generate the cellar: %s\n", qPrintable(error));
        return 2;
    }
    QTemporaryDir temp;
    for (size_t b = 0; b < builds.size(); ++b) {
        if (!makeProgramFolder(builds[b], temp.path() + QStringLiteral("/program%1/").arg(b))) {
            std::fprintf(stderr, "cannot prepare the program folder of %s\n", qPrintable(builds[b].name));
            return 2;
        }
    }
    // The builds alternate, A B A B; each figure is the highest of its rounds.
    std::vector<Figures> figures(builds.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t b = 0; b < builds.size(); ++b) {
            const QString root = temp.path() + QStringLiteral("/sandbox/");
            if (!cave::bench::BenchSandbox{root}.prepare(cellar, builds[b].appFolder)) {
                std::fprintf(stderr, "cannot prepare the sandbox\n");
                return 2;
            }
            const auto f = runSession(temp.path() + QStringLiteral("/program%1/session_harness").arg(b), root);
            if (!f) {
                std::fprintf(stderr, "the session of %s did not end\n", qPrintable(builds[b].name));
                return 2;
            }
            for (auto it = f->begin(); it != f->end(); ++it)
                figures[b][it.key()] = std::max(figures[b].value(it.key()), it.value());
        }
    }
    std::printf("%d wines, %d purchases, %d exits, %d label photos of 2000x1500; resident MB (highest of %d):\n", wines,
                wines * 3, wines * 2, photos, rounds);
    std::printf("  %-20s", "");
    for (const Build& b : builds)
        std::printf(" %12s", qPrintable(b.name));
    std::printf("\n");
    for (const char* row : kRows) {
        std::printf("  %-20s", row);
        for (const Figures& f : figures)
            std::printf(" %12ld", f.value(QLatin1String(row)) / 1000);
        std::printf("\n");
    }
    const long peak = figures[0].value(QStringLiteral("peak"));
    std::printf("peak of this build: %ld MB (goal: under %ld MB) %s\n", peak / 1000, kPeakGoalKb / 1000,
                peak < kPeakGoalKb ? "ok" : "MISSED");
    return peak < kPeakGoalKb ? 0 : 1;
}
