// Time from process start until the main window shows the grid of a
// 10,000-wine cellar, against the same process stopping right after its
// application object exists; both measured in one run, medians of several
// starts, and their ratio.
#include "CellarGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 5;

// A program folder of links to the built one, holding the harness itself,
// so the harness finds the language files, pictures and model database.
bool makeProgramFolder(const QString& folder)
{
    const QDir app(QStringLiteral(CAVE_APP_DIR));
    for (const QString& entry : app.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (!QFile::link(app.filePath(entry), folder + entry))
            return false;
    }
    return QFile::copy(QStringLiteral(CAVE_HARNESS), folder + QStringLiteral("mainwindow_harness"));
}

struct Sandbox {
    QString root;
    QString data() const { return root + QStringLiteral("data/Corkhaven/"); }

    bool prepare(const QString& cellar) const
    {
        for (const char* sub : {"home", "data/Corkhaven", "config", "etc", "run"})
            QDir().mkpath(root + QLatin1String(sub));
        QFile::setPermissions(root + QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile settings(data() + QStringLiteral("settings.ini"));
        if (!settings.open(QIODevice::WriteOnly))
            return false;
        settings.write("[GlobalSettings]\nLanguage=EN\nFirstStart=0\nDisplayStatsAtStartup=0\nAutoBackup=0\n"
                       "OneBackupPerDay=0\n");
        settings.close();
        QFile::remove(data() + QStringLiteral("cave.dat"));
        QFile::remove(data() + QStringLiteral("DBREF.DAT"));
        return QFile::copy(cellar, data() + QStringLiteral("cave.dat")) &&
               QFile::copy(QStringLiteral(CAVE_APP_DIR "/DBREF.DAT"), data() + QStringLiteral("DBREF.DAT"));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), root + QStringLiteral("home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("config"));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root + QStringLiteral("etc"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("run"));
        env.insert(QStringLiteral("CORKHAVEN_MSGBOX"), root + QStringLiteral("boxes.txt"));
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
};

// Milliseconds from the start of the process to its first line; the line.
std::pair<double, QByteArray> timeStart(const QString& program, const QStringList& args, const Sandbox& sandbox)
{
    QProcess p;
    p.setProcessEnvironment(sandbox.environment());
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    QByteArray line;
    while (!line.endsWith('\n') && p.waitForReadyRead(120000))
        line += p.readLine();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    p.waitForFinished(120000);
    return {ms, line.trimmed()};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString cellar = QStringLiteral(CAVE_BENCH_DIR "/bench_cellar.dat");
    const cave::bench::CellarSize size;
    const QString error = cave::bench::ensureGeneratedCellar(QStringLiteral(CAVE_APP_DIR "/DBREF.DAT"), cellar, size);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot generate the cellar: %s\n", qPrintable(error));
        return 2;
    }
    QTemporaryDir temp;
    const QString program = temp.path() + QStringLiteral("/program/");
    QDir().mkpath(program);
    if (!makeProgramFolder(program)) {
        std::fprintf(stderr, "cannot prepare the program folder in %s\n", qPrintable(program));
        return 2;
    }
    const Sandbox sandbox{temp.path() + QStringLiteral("/sandbox/")};
    const QString harness = program + QStringLiteral("mainwindow_harness");

    std::vector<double> bare, grid;
    QByteArray gridLine;
    for (int round = 0; round <= kRounds; ++round) { // round 0 warms the caches
        if (!sandbox.prepare(cellar)) {
            std::fprintf(stderr, "cannot prepare the sandbox\n");
            return 2;
        }
        const auto [appMs, appLine] = timeStart(harness, {QStringLiteral("--stop-after-app")}, sandbox);
        const auto [gridMs, line] = timeStart(harness, {}, sandbox);
        if (appLine != "app" || !line.startsWith("grid ")) {
            std::fprintf(stderr, "the harness answered '%s' and '%s'\n", appLine.constData(), line.constData());
            return 2;
        }
        gridLine = line;
        if (round > 0) {
            bare.push_back(appMs);
            grid.push_back(gridMs);
        }
    }
    const double a = median(bare);
    const double g = median(grid);
    std::printf("cellar: %d wines generated (%s rows shown after the clean-up of wines without purchase)\n", size.wines,
                gridLine.mid(5).constData());
    std::printf("process start to QApplication created: %8.1f ms (median of %d)\n", a, kRounds);
    std::printf("process start to grid shown:           %8.1f ms (median of %d)\n", g, kRounds);
    std::printf("ratio: %.1f\n", g / a);
    return 0;
}
