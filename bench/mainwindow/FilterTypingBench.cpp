// A word typed into the main grid's filter row on a collector's cellar of
// 100,000 wines: from the last key to the grid drawn with its final rows,
// and the time the window's thread spent on the keys. The real program of
// this build runs with FilterTypingProbe preloaded; with --previous <build
// folder>, the program of that build too, in alternate runs (A B A B) of
// the same sandbox, so both are measured on the same machine at the same
// time. Medians of the runs.
//     bench_filter_typing [--previous <build>] [--runs <n>] [--wines <n>] [--word <w>] [--column <id>]
//                         [--pace <ms>]
#include "BenchSandbox.h"
#include "CellarGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Command-line settings; word, column and pace default to the probe's own defaults, and wines
// sizes the generated cellar.
struct Options {
    QString previous;
    int runs = 3;
    int wines = 100000;
    QString word = QStringLiteral("chateau");
    QString column = QStringLiteral("VIN_DOMAINE_CHATEAU");
    int pace = 100;
};

Options parse(const QStringList& args)
{
    Options o;
    // Reads name and value pairs from argument 1 on; an unknown name skips its value, and a lone
    // trailing name is ignored. Numbers are clamped: --runs 0 becomes 1, --pace -5 becomes 0, and
    // text that is not a number reads as 0.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& name = args.at(i);
        const QString& value = args.at(i + 1);
        if (name == QLatin1String("--previous"))
            o.previous = value;
        else if (name == QLatin1String("--runs"))
            o.runs = std::max(1, value.toInt());
        else if (name == QLatin1String("--wines"))
            o.wines = std::max(1, value.toInt());
        else if (name == QLatin1String("--word"))
            o.word = value;
        else if (name == QLatin1String("--column"))
            o.column = value;
        else if (name == QLatin1String("--pace"))
            o.pace = std::max(0, value.toInt());
    }
    return o;
}

// One run's probe line and its three numbers, each left at -1 when the line lacks it or never
// came.
struct Figures {
    QByteArray line;
    double latency = -1;
    double busy = -1;
    double slowest = -1;
};

Figures typeOnce(const QString& build, const QString& root, const Options& o)
{
    // Starts the program of build in the sandbox at root, with the probe preloaded and the typing
    // settings in its environment.
    QProcessEnvironment env = cave::bench::BenchSandbox{root}.environment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CAVE_TYPING_PROBE));
    env.insert(QStringLiteral("CAVE_TYPING_WORD"), o.word);
    env.insert(QStringLiteral("CAVE_TYPING_COLUMN"), o.column);
    env.insert(QStringLiteral("CAVE_TYPING_PACE"), QString::number(o.pace));
    QProcess p;
    p.setProcessEnvironment(env);
    // Forwarded errors go to this bench's stderr, so only stdout is read for the probe line.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(build + QStringLiteral("/app/cave"), {});
    Figures f;
    // Reads until a line starts with "typed ", allowing 600,000 ms of silence for each wait; if no
    // such line comes, the numbers below stay -1.
    while (!f.line.startsWith("typed ") && p.waitForReadyRead(600000))
        f.line = p.readLine().trimmed();
    // Gives the probe up to a minute to end the program after its line.
    p.waitForFinished(60000);
    const QList<QByteArray> words = f.line.split(' ');
    // The value is the word after the name: in "latency 412 busy 95", number("busy") gives 95.
    const auto number = [&words](const char* name) {
        const qsizetype at = words.indexOf(QByteArray(name));
        return at >= 0 && at + 1 < words.size() ? words.at(at + 1).toDouble() : -1.0;
    };
    f.latency = number("latency");
    f.busy = number("busy");
    f.slowest = number("slowest-key");
    return f;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // An empty list gives -1, the same as a missing figure, and for two values the larger one is
    // taken.
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(QCoreApplication::arguments());
    const QString model = QStringLiteral(CAVE_APP_DIR "/DBREF.DAT");
    // The cellar file is named by its wine count and is reused when it already matches.
    const QString cellar = QStringLiteral(CAVE_BENCH_DIR "/collector_%1.dat").arg(o.wines);
    // A realistic collector's cellar with three purchases and two exits per wine, and no label
    // files.
    const cave::bench::CellarSize size{o.wines, o.wines * 3, o.wines * 2, true, {}};
    if (const QString error = cave::bench::ensureGeneratedCellar(model, cellar, size); !error.isEmpty()) {
        std::fprintf(stderr, "cannot generate the cellar: %s\n", qPrintable(error));
        return 2;
    }
    QTemporaryDir temp;
    const QString root = temp.path() + QStringLiteral("/sandbox/");
    // This build comes first in every round, so the runs go A B A B.
    QList<std::pair<QByteArray, QString>> builds{{"this build", QStringLiteral(CAVE_BUILD_DIR)}};
    if (!o.previous.isEmpty())
        builds.append({"previous build", o.previous});
    std::printf("\"%s\" typed into the filter cell of %s, one key every %d ms, on %d wines (collector's cellar)\n",
                qPrintable(o.word), qPrintable(o.column), o.pace, o.wines);
    std::map<QByteArray, std::vector<Figures>> figures;
    for (int run = 0; run < o.runs; ++run) {
        for (const auto& [name, build] : builds) {
            // Each run gets a freshly prepared sandbox from the same cellar.
            if (!cave::bench::BenchSandbox{root}.prepare(cellar, QStringLiteral(CAVE_APP_DIR))) {
                std::fprintf(stderr, "cannot prepare the sandbox in %s\n", qPrintable(root));
                return 2;
            }
            const Figures f = typeOnce(build, root, o);
            std::printf("  %-14s run %d: %s\n", name.constData(), run + 1, f.line.constData());
            std::fflush(stdout);
            // A run without a latency figure stops the bench with exit code 2.
            if (f.latency < 0) {
                std::fprintf(stderr, "the probe gave no figures for %s\n", qPrintable(build));
                return 2;
            }
            figures[name].push_back(f);
        }
    }
    for (const auto& [name, build] : builds) {
        std::vector<double> latency, busy, slowest;
        for (const Figures& f : figures[name]) {
            latency.push_back(f.latency);
            busy.push_back(f.busy);
            slowest.push_back(f.slowest);
        }
        // Each figure's median is taken on its own, so the three printed medians can come from
        // different runs.
        std::printf("%-14s last key to final rows %7.0f ms, keys' time on the window's thread %7.0f ms, "
                    "slowest key %6.0f ms (medians of %d)\n",
                    name.constData(), median(latency), median(busy), median(slowest), o.runs);
    }
    return 0;
}
