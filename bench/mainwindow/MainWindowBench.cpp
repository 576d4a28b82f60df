// The real program `cave` of this build against the same program of an
// anchor build (the previous one), driven through its main window by the
// probe preloaded into both, on a generated collector's cellar; the runs of
// the two builds alternate (A B A B) and each figure is the median of the
// rounds. Figures: the start (time to the grid's rows, bytes of the program
// file read, peak memory), "Hide wines out of stock" and "Show all", the
// summary window and its figures, the start of a cellar that needs its
// schema upgraded, and Save as PDF of the cellar book's preview (on a
// smaller cellar: the book of the large one has tens of thousands of pages).
//
// Usage: bench_mainwindow [--anchor <build folder>] [--wines N] [--pdf-wines N] [--rounds N]
//                         [--scenarios start,filters,summary,upgrade,pdf]
#include "BenchSandbox.h"
#include "CellarGenerator.h"
#include "Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Options {
    QString anchor;
    int wines = 100000;
    int pdfWines = 10000;
    int rounds = 3;
    QStringList scenarios{QStringLiteral("start"), QStringLiteral("filters"), QStringLiteral("summary"),
                          QStringLiteral("upgrade"), QStringLiteral("pdf")};
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--anchor"))
            o.anchor = args[++i];
        else if (args[i] == QLatin1String("--wines"))
            o.wines = args[++i].toInt();
        else if (args[i] == QLatin1String("--pdf-wines"))
            o.pdfWines = args[++i].toInt();
        else if (args[i] == QLatin1String("--rounds"))
            o.rounds = args[++i].toInt();
        else if (args[i] == QLatin1String("--scenarios"))
            o.scenarios = args[++i].split(QLatin1Char(','));
    }
    return o;
}

using Sandbox = cave::bench::BenchSandbox;

// Makes the sandbox's cellar one that an older program left: its schema
// version is not the model's, so the next start upgrades it.
bool markOld(const QString& path)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("bench_old"));
        db.setDatabaseName(path);
        db.setUserName(QString::fromLatin1(cave::kDefaultDatabaseUser));
        db.setPassword(QString::fromLatin1(cave::kDefaultDatabasePassword));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("UPDATE P_PARAM SET DBVERSION = '0.1'"));
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_old"));
    return ok;
}

// Runs one build's program with the probe; the probe's lines by their first word.
QMap<QString, QList<QByteArray>> runProgram(const QString& appFolder, const QString& scenario, const Sandbox& sandbox,
                                            const QString& probe)
{
    QProcess p;
    QProcessEnvironment env = sandbox.environment();
    env.insert(QStringLiteral("LD_PRELOAD"), probe);
    env.insert(QStringLiteral("CAVE_PROBE"), scenario);
    env.insert(QStringLiteral("CAVE_PROBE_PDF"), sandbox.root + QStringLiteral("book.pdf"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(appFolder + QStringLiteral("/cave"), {});
    QMap<QString, QList<QByteArray>> lines;
    if (!p.waitForFinished(30 * 60 * 1000))
        p.kill();
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() > 1)
            lines.insert(QString::fromLatin1(words[0]), words);
    }
    return lines;
}

// The number after `key` in a probe line; -2 when absent.
double figure(const QList<QByteArray>& words, const char* key)
{
    const qsizetype at = words.indexOf(QByteArray(key));
    return at >= 0 && at + 1 < words.size() ? words[at + 1].toDouble() : -2;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -2;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Row {
    QString label;
    QString line;
    const char* key;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parse(QCoreApplication::arguments());
    const QString probe = QStringLiteral(CAVE_PROBE_LIBRARY);
    QList<QPair<QString, QString>> builds{{QStringLiteral("this build"), QStringLiteral(CAVE_APP_DIR)}};
    if (!options.anchor.isEmpty())
        builds << qMakePair(QStringLiteral("anchor"), options.anchor + QStringLiteral("/app"));

    QMap<int, QString> cellars;
    for (const int wines : {options.wines, options.pdfWines}) {
        cave::bench::CellarSize size;
        size.wines = wines;
        size.purchases = wines * 3;
        size.exits = wines * 2;
        size.realistic = true;
        const QString file = QStringLiteral(CAVE_BENCH_DIR "/collector_%1.dat").arg(wines);
        const QString error = cave::bench::ensureGeneratedCellar(QStringLiteral(CAVE_APP_DIR "/DBREF.DAT"), file, size);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "cannot generate the cellar: %s\n", qPrintable(error));
            return 2;
        }
        cellars[wines] = file;
    }
    QTemporaryDir temp;
    const Sandbox sandbox{temp.path() + QStringLiteral("/sandbox/")};

    const Row rows[] = {
        {QStringLiteral("start: to the grid's rows (ms)"), QStringLiteral("start"), "start"},
        {QStringLiteral("start: program file read (KB)"), QStringLiteral("start"), "exe-read"},
        {QStringLiteral("start: peak memory (MB)"), QStringLiteral("start"), "peak-kb"},
        {QStringLiteral("Hide wines out of stock: blocked (ms)"), QStringLiteral("hide"), "total"},
        {QStringLiteral("Hide wines out of stock: wait window (ms)"), QStringLiteral("hide"), "wait"},
        {QStringLiteral("Hide wines out of stock: longest pause (ms)"), QStringLiteral("hide"), "gap"},
        {QStringLiteral("Show all: blocked (ms)"), QStringLiteral("showall"), "total"},
        {QStringLiteral("Show all: wait window (ms)"), QStringLiteral("showall"), "wait"},
        {QStringLiteral("Show all: longest pause (ms)"), QStringLiteral("showall"), "gap"},
        {QStringLiteral("summary: its window (ms)"), QStringLiteral("summary"), "window"},
        {QStringLiteral("summary: its figures (ms)"), QStringLiteral("summary"), "figures"},
        {QStringLiteral("summary: longest pause (ms)"), QStringLiteral("summary"), "gap"},
        {QStringLiteral("upgrade start: to the grid's rows (ms)"), QStringLiteral("upgrade"), "total"},
        {QStringLiteral("upgrade start: wait window (ms)"), QStringLiteral("upgrade"), "wait"},
        {QStringLiteral("upgrade start: longest pause (ms)"), QStringLiteral("upgrade"), "gap"},
        {QStringLiteral("Save as PDF: written (ms)"), QStringLiteral("pdf"), "total"},
        {QStringLiteral("Save as PDF: wait window (ms)"), QStringLiteral("pdf"), "wait"},
        {QStringLiteral("Save as PDF: longest pause (ms)"), QStringLiteral("pdf"), "gap"},
    };
    // figures[build][line + key] = values of the rounds
    QMap<QString, QMap<QString, std::vector<double>>> figures;
    for (const QString& scenario : options.scenarios) {
        const QString cellar = cellars[scenario == QLatin1String("pdf") ? options.pdfWines : options.wines];
        for (int round = 0; round < options.rounds; ++round) {
            for (const auto& [name, appFolder] : builds) { // A B A B
                if (!sandbox.prepare(cellar, appFolder) ||
                    (scenario == QLatin1String("upgrade") && !markOld(sandbox.data() + QStringLiteral("cave.dat")))) {
                    std::fprintf(stderr, "cannot prepare the sandbox\n");
                    return 2;
                }
                const auto lines = runProgram(appFolder, scenario, sandbox, probe);
                for (auto it = lines.cbegin(); it != lines.cend(); ++it)
                    for (const Row& row : rows)
                        if (row.line == it.key())
                            figures[name][row.line + QLatin1Char(' ') + QLatin1String(row.key)].push_back(
                                figure(it.value(), row.key));
                std::fprintf(stderr, "%s round %d %s done\n", qPrintable(scenario), round + 1, qPrintable(name));
            }
        }
    }
    std::printf("cellars: %d wines (the PDF: %d wines), %d rounds, medians; -1: no wait window shown\n", options.wines,
                options.pdfWines, options.rounds);
    std::printf("%-46s", "");
    for (const auto& build : builds)
        std::printf("%14s", qPrintable(build.first));
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%-46s", qPrintable(row.label));
        for (const auto& build : builds) {
            double value = median(figures[build.first][row.line + QLatin1Char(' ') + QLatin1String(row.key)]);
            if (QLatin1String(row.key) == QLatin1String("exe-read") && value >= 0)
                value /= 1024;
            if (QLatin1String(row.key) == QLatin1String("peak-kb") && value >= 0)
                value /= 1024;
            std::printf("%14.0f", value);
        }
        std::printf("\n");
    }
    return 0;
}
