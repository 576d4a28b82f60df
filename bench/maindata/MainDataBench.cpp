// Times loading a large cellar into the main data module against a plain
// forward-only fetch of the same rows, and the database backup against
// "zip -9" of the same file, and prints the ratios.
#include "CellarGenerator.h"

#include "DM_Objet.h"
#include "Globals.h"
#include "TDM_Backup.h"
#include "TDM_Main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The highest allowed ratio of LoadCellar time to plain fetch time, and report() prints MISSED
// above it: 650 ms against 500 ms gives 1.30, which still passes.
constexpr double kLoadGoal = 1.3;
// The highest allowed ratio of ZipDatabase time to the external zip -9 time.
constexpr double kBackupGoal = 1.2;

// The baseline's work: the wine view, the purchase view and the exits table, each read whole in a
// fixed order.
const char* const kStatements[] = {
    "SELECT * FROM V_CAVE\nORDER BY VIN_IDX",
    "SELECT * FROM V_ENTREES\nORDER BY ENT_CODE_VIN, ENT_DATE",
    "SELECT * FROM SORTIES\nORDER BY SOR_CODE_VIN, SOR_DATE",
};

// Connect, read every value of every row of the three statements, disconnect.
qint64 plainFetch(const QString& path)
{
    // The caller ignores this count, and -1 means the database did not open.
    qint64 values = 0;
    {
        // The inner block destroys db before removeDatabase, which expects no live handle of that
        // connection to remain.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("plain"));
        db.setDatabaseName(path);
        db.setUserName(QString::fromLatin1(cave::kDefaultDatabaseUser));
        db.setPassword(QString::fromLatin1(cave::kDefaultDatabasePassword));
        if (!db.open())
            return -1;
        for (const char* sql : kStatements) {
            // Each statement runs in its own transaction, committed only after the query is
            // finished.
            db.transaction();
            QSqlQuery q(db);
            // Forward-only lets the query drop rows it has already passed instead of keeping them.
            q.setForwardOnly(true);
            q.exec(QString::fromLatin1(sql));
            const int columns = q.record().count();
            while (q.next())
                for (int i = 0; i < columns; ++i)
                    values += q.value(i).isValid() ? 1 : 0;
            q.finish();
            db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    return values;
}

double timeMs(const std::function<void()>& run)
{
    QElapsedTimer t;
    t.start();
    run();
    // Nanoseconds over 1e6 give milliseconds with fractions, so 2,500,000 ns is 2.5 ms.
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For an even count this takes the upper middle: of four times it picks the third smallest,
    // and it needs at least one value.
    return v[v.size() / 2];
}

// Runs both alternately `rounds` times after one warm-up each; medians in ms.
std::pair<double, double> compare(int rounds, const std::function<void()>& a, const std::function<void()>& b)
{
    // One untimed warm-up of each, so first-run costs do not land in the medians.
    a();
    b();
    std::vector<double> ta, tb;
    // Alternating a and b spreads drift in machine load over both sides alike.
    for (int i = 0; i < rounds; ++i) {
        ta.push_back(timeMs(a));
        tb.push_back(timeMs(b));
    }
    return {median(ta), median(tb)};
}

bool report(const char* what, double ours, const char* baseName, double base, double goal)
{
    // A zero base time gives an infinite or NaN ratio, which fails the goal.
    const double ratio = ours / base;
    const bool ok = ratio <= goal;
    std::printf("%-28s %9.1f ms\n%-28s %9.1f ms\n  ratio %.2f (goal <= %.2f) %s\n", baseName, base, what, ours, ratio,
                goal, ok ? "ok" : "MISSED");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication needs a platform plugin, and offscreen is chosen only when the caller set none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QStringLiteral(CAVE_BENCH_DIR "/");
    const QString dbPath = folder + QStringLiteral("bench_cellar.dat");
    // The defaults: 10,000 wines, 30,000 purchases and 40,000 exits.
    const cave::bench::CellarSize size;
    const QString error = cave::bench::ensureGeneratedCellar(QStringLiteral(CAVE_APP_DIR "/DBREF.DAT"), dbPath, size);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot generate the cellar: %s\n", qPrintable(error));
        return 2;
    }
    std::printf("cellar: %d wines, %d purchases, %d exits; %s, %.1f MB\n", size.wines, size.purchases, size.exits,
                qPrintable(dbPath), double(QFileInfo(dbPath).size()) / (1024 * 1024));

    cave::Globals& g = cave::globals();
    g.applicationFolder = folder;
    g.dataFolder = folder;
    g.databaseFileName = QStringLiteral("bench_cellar.dat");
    g.databaseUser = QString::fromLatin1(cave::kDefaultDatabaseUser);
    g.databasePassword = QString::fromLatin1(cave::kDefaultDatabasePassword);
    cave::TDM_Objet dm;
    // The global DM_Objet points at this local instance until it is reset to null just before main
    // returns.
    cave::DM_Objet = &dm;
    cave::maindata::TDM_Main main;

    bool loadOk = true;
    const auto [fetch, load] = compare(
        5, [&] { plainFetch(dbPath); }, [&] { loadOk = main.LoadCellar(true, true).ok() && loadOk; });
    if (!loadOk || main.MD_Cave.recordCount() != size.wines || main.MD_Sorties.recordCount() != size.exits) {
        std::fprintf(stderr, "LoadCellar did not load the cellar\n");
        return 2;
    }
    const bool goal1 = report("LoadCellar (with details)", load, "plain forward-only fetch", fetch, kLoadGoal);

    // Automatic stars rate every wine with one chart read each.
    g.applicationFolder = QStringLiteral(CAVE_APP_DIR "/");
    // The stars are summed so the calls' results are used, and vintages cycle from 1985 to 2008 (i
    // % 24).
    int stars = 0;
    const double starsMs = timeMs([&] {
        for (int i = 0; i < size.wines; ++i)
            stars += main.VintageStars(3, 1, 1985 + i % 24);
    });
    std::printf("VintageStars: %.1f us per call over %d calls (reads the chart each time)\n",
                starsMs * 1000.0 / size.wines, size.wines);

    const QString zipOut = folder + QStringLiteral("bench_zip9.zip");
    const QString ourOut = folder + QStringLiteral("bench_backup.zip");
    const QString libzipOut = folder + QStringLiteral("bench_libzip9.zip");
    cave::backup::TDM_Backup backup;
    cave::backup::TDM_Backup libzipBackup;
    libzipBackup.setCompressor(cave::backup::TDM_Backup::Compressor::Libzip);
    const auto [zip9, ours] = compare(
        3,
        [&] {
            // The old archive is removed first, because zip adds to an existing archive instead of
            // writing a new one.
            QFile::remove(zipOut);
            QProcess::execute(QStringLiteral("zip"),
                              {QStringLiteral("-9"), QStringLiteral("-q"), QStringLiteral("-j"), zipOut, dbPath});
        },
        [&] { (void)backup.ZipDatabase(dbPath, ourOut); });
    // A second pairing of the same backup against libzip gives ours2, which is printed but checked
    // against no goal.
    const auto [libzip9, ours2] = compare(
        3, [&] { (void)libzipBackup.ZipDatabase(dbPath, libzipOut); },
        [&] { (void)backup.ZipDatabase(dbPath, ourOut); });
    std::printf("archives: zip -9 %.2f MB, ZipDatabase %.2f MB, libzip level 9 %.2f MB\n",
                double(QFileInfo(zipOut).size()) / (1024 * 1024), double(QFileInfo(ourOut).size()) / (1024 * 1024),
                double(QFileInfo(libzipOut).size()) / (1024 * 1024));
    std::printf("own deflate %.0f ms, libzip level 9 %.0f ms\n", ours2, libzip9);
    const bool goal2 = report("ZipDatabase (level 9)", ours, "zip -9", zip9, kBackupGoal);
    cave::DM_Objet = nullptr;
    // Exit 0 only when both goals are met, 1 when either is missed, and 2 on the setup failures
    // above.
    return goal1 && goal2 ? 0 : 1;
}
