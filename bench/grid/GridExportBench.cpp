// Times exporting the 10,000-wine grid to a spreadsheet against libxlsxwriter
// writing the same cells directly (the floor), and to HTML; prints times,
// the ratio to the floor and the file sizes.
#include "CellarGenerator.h"

#include "DM_Objet.h"
#include "DataGrid.h"
#include "Globals.h"
#include "GridExportData.h"
#include "HtmlGridExporter.h"
#include "MemDataModel.h"
#include "TDM_Main.h"
#include "ValueCompare.h"
#include "WineGridColumns.h"
#include "XlsxGridExporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double kGoal = 1.5;
constexpr int kRounds = 3;

double medianMs(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The floor: the snapshot's cells written straight through the library.
void writeDirect(const cave::ui::GridExportData& data, const QString& path)
{
    lxw_workbook_options options = {LXW_TRUE, nullptr, LXW_FALSE};
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_row_t row = 0;
    for (int c = 0; c < data.columns.size(); ++c)
        worksheet_write_string(sheet, row, lxw_col_t(c), data.columns[c].caption.toUtf8().constData(), nullptr);
    for (const cave::ui::ExportNode& n : data.rows) {
        ++row;
        for (int c = 0; c < n.cells.size(); ++c) {
            const QVariant& v = n.values[c];
            if (v.isNull() || n.cells[c].isEmpty())
                continue;
            if (cave::ui::isNumericValue(v))
                worksheet_write_number(sheet, row, lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, row, lxw_col_t(c), n.cells[c].toUtf8().constData(), nullptr);
        }
    }
    workbook_close(book);
}

double sizeMb(const QString& path)
{
    return double(QFileInfo(path).size()) / (1024 * 1024);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QStringLiteral(CAVE_BENCH_DIR "/");
    const QString dbPath = folder + QStringLiteral("bench_cellar.dat");
    const cave::bench::CellarSize size;
    const QString error = cave::bench::ensureGeneratedCellar(QStringLiteral(CAVE_APP_DIR "/DBREF.DAT"), dbPath, size);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot generate the cellar: %s\n", qPrintable(error));
        return 2;
    }
    cave::Globals& g = cave::globals();
    g.applicationFolder = folder;
    g.dataFolder = folder;
    g.databaseFileName = QStringLiteral("bench_cellar.dat");
    g.databaseUser = QString::fromLatin1(cave::kDefaultDatabaseUser);
    g.databasePassword = QString::fromLatin1(cave::kDefaultDatabasePassword);
    cave::TDM_Objet dm;
    cave::DM_Objet = &dm;
    cave::maindata::TDM_Main main;
    if (!main.LoadCellar(false, false).ok()) {
        std::fprintf(stderr, "LoadCellar failed\n");
        return 2;
    }
    cave::ui::DataGrid grid;
    grid.setColumns(cave::shell::wine::columns());
    cave::memdata::MemDataModel model(&main.MD_Cave);
    grid.setModel(&model, cave::shell::wine::kKeyField);

    const QString xlsx = folder + QStringLiteral("exportation.xlsx");
    const QString floor = folder + QStringLiteral("direct.xlsx");
    const QString html = folder + QStringLiteral("exportation.html");
    bool ok = true;
    const double ours = medianMs(
        [&] { ok = cave::ui::exportToFile(cave::ui::XlsxGridExporter(), grid.exportData(), xlsx).ok() && ok; });
    const cave::ui::GridExportData snapshot = grid.exportData();
    const double direct = medianMs([&] { writeDirect(snapshot, floor); });
    const double snap = medianMs([&] { (void)grid.exportData(); });
    const double page = medianMs(
        [&] { ok = cave::ui::exportToFile(cave::ui::HtmlGridExporter(), grid.exportData(), html).ok() && ok; });
    cave::DM_Objet = nullptr;
    if (!ok) {
        std::fprintf(stderr, "an export failed\n");
        return 2;
    }
    std::printf("grid: %d wines, %d visible columns (median of %d runs)\n", grid.recordCount(),
                int(snapshot.columns.size()), kRounds);
    std::printf("  snapshot of the grid          %8.1f ms\n", snap);
    std::printf("  xlsx export (ours)            %8.1f ms  %6.2f MB\n", ours, sizeMb(xlsx));
    std::printf("  libxlsxwriter direct (floor)  %8.1f ms  %6.2f MB\n", direct, sizeMb(floor));
    std::printf("  html export                   %8.1f ms  %6.2f MB\n", page, sizeMb(html));
    const double ratio = ours / direct;
    std::printf("  xlsx ratio to the floor        %.2f (goal at most %.1f) %s\n", ratio, kGoal,
                ratio <= kGoal ? "met" : "MISSED");
    return 0;
}
