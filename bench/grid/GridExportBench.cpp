// Times exporting the 10,000-wine grid to a spreadsheet against libxlsxwriter
// writing the same cells directly (the floor), to HTML, and printing it to
// PDF; prints times, the ratio to the floor and the file sizes.
#include "CellarGenerator.h"

#include "DM_Objet.h"
#include "DataGrid.h"
#include "Globals.h"
#include "GridExportData.h"
#include "GridPagePainter.h"
#include "HtmlGridExporter.h"
#include "MemDataModel.h"
#include "TDM_Main.h"
#include "ValueCompare.h"
#include "WineGridColumns.h"
#include "XlsxGridExporter.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Highest accepted ratio of our xlsx time to the direct libxlsxwriter time; the last report line
// says "met" at or under it.
constexpr double kGoal = 1.5;
// Runs per measurement. An odd count makes the median a real sample: three sorted times give index
// 1.
constexpr int kRounds = 3;

// Wall time of one call in milliseconds, read in nanoseconds and divided by a million so fractions
// of a millisecond survive.
double elapsedMs(const std::function<void()>& run)
{
    QElapsedTimer t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times)
{
    // Takes the times by value so sorting leaves the caller's list alone. It needs at least one
    // time; for an even count, index size/2 picks the upper middle value.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median of kRounds back-to-back runs, for timings that have no partner to alternate with.
double medianMs(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i)
        times.push_back(elapsedMs(run));
    return median(times);
}

// Medians of two runs taken in turn (A B A B), so that a busy machine slows both alike.
std::pair<double, double> pairedMediansMs(const std::function<void()>& a, const std::function<void()>& b)
{
    std::vector<double> timesA, timesB;
    for (int i = 0; i < kRounds; ++i) {
        timesA.push_back(elapsedMs(a));
        timesB.push_back(elapsedMs(b));
    }
    return {median(timesA), median(timesB)};
}

// The floor's input: the snapshot's records as values and texts, formatted
// before the clock starts.
struct PlainCell {
    QVariant value;
    QString text;
};

struct PlainSheet {
    QStringList captions;
    std::vector<std::vector<PlainCell>> rows;
};

// Flattens the export snapshot into captions and value and text pairs, so writeDirect does no
// formatting inside its timed run. Each row is as long as its node's cells, not the caption list.
PlainSheet plainSheet(const cave::ui::GridExportData& data)
{
    PlainSheet sheet;
    for (const cave::ui::ExportColumn& c : data.columns)
        sheet.captions << c.caption;
    for (const cave::ui::ExportNode& n : data.rows) {
        std::vector<PlainCell>& row = sheet.rows.emplace_back();
        for (int c = 0; c < n.cells.size(); ++c)
            row.push_back({n.cells.value(c), n.cells.text(c)});
    }
    return sheet;
}

// Splits a date-time into libxlsxwriter's fields; the seconds carry the milliseconds as a
// fraction, e.g. 14:05:07.250 gives second 7.25.
lxw_datetime excelDate(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    return {d.year(), d.month(), d.day(), h.hour(), h.minute(), double(h.second()) + h.msec() / 1000.0};
}

// The floor: the same cells written straight through the library: numbers
// as numbers, dates as dates, the rest as text.
void writeDirect(const PlainSheet& input, const QString& path)
{
    // Constant-memory mode on, no temporary folder, no zip64. In this mode each row is flushed
    // once a later row is written, so rows must come in increasing order, as here: captions on row
    // 0, then one row per record.
    lxw_workbook_options options = {LXW_TRUE, nullptr, LXW_FALSE};
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    // Two number formats made once and shared by every date cell; the day format for dates, the
    // one with hh:mm for date-times.
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm");
    lxw_row_t row = 0;
    for (int c = 0; c < input.captions.size(); ++c)
        worksheet_write_string(sheet, row, lxw_col_t(c), input.captions[c].toUtf8().constData(), nullptr);
    for (const std::vector<PlainCell>& cells : input.rows) {
        ++row;
        for (size_t c = 0; c < cells.size(); ++c) {
            const QVariant& v = cells[c].value;
            const lxw_col_t col = lxw_col_t(c);
            // A cell with no value or with an empty display text is left blank, matching what the
            // grid shows.
            if (v.isNull() || cells[c].text.isEmpty())
                continue;
            // Types are tested from the most specific: dates, then date-times, then numbers, and
            // anything else goes in as its display text. A plain date is written at midnight.
            if (v.metaType().id() == QMetaType::QDate) {
                lxw_datetime d = excelDate(QDateTime(v.toDate(), QTime(0, 0)));
                worksheet_write_datetime(sheet, row, col, &d, date);
            } else if (v.metaType().id() == QMetaType::QDateTime) {
                lxw_datetime d = excelDate(v.toDateTime());
                worksheet_write_datetime(sheet, row, col, &d, dateTime);
            } else if (cave::ui::isNumericValue(v)) {
                worksheet_write_number(sheet, row, col, v.toDouble(), nullptr);
            } else {
                worksheet_write_string(sheet, row, col, cells[c].text.toUtf8().constData(), nullptr);
            }
        }
    }
    // Closing writes the file to disk and frees the workbook, so book and its sheet and formats
    // are not used afterwards.
    workbook_close(book);
}

double sizeMb(const QString& path)
{
    // Size in mebibytes (bytes / 1,048,576); a missing file counts as 0.
    return double(QFileInfo(path).size()) / (1024 * 1024);
}

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the bench runs with no display, but keeps a platform
    // the caller chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QStringLiteral(CAVE_BENCH_DIR "/");
    const QString dbPath = folder + QStringLiteral("bench_cellar.dat");
    const cave::bench::CellarSize size;
    // Reuses the generated cellar when it matches the model and the default CellarSize counts,
    // otherwise rebuilds it from DBREF.DAT; any non-empty text is a failure.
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
    // The global data module points at this local object for the timed work and is cleared below
    // while dm still exists.
    cave::DM_Objet = &dm;
    cave::maindata::TDM_Main main;
    if (!main.LoadCellar(false, false).ok()) {
        std::fprintf(stderr, "LoadCellar failed\n");
        return 2;
    }
    cave::ui::DataGrid grid;
    grid.setColumns(cave::shell::wine::columns());
    // The grid reads the cellar that LoadCellar filled, through a model over main.MD_Cave.
    cave::memdata::MemDataModel model(&main.MD_Cave);
    grid.setModel(&model, cave::shell::wine::kKeyField);

    const QString xlsx = folder + QStringLiteral("exportation.xlsx");
    const QString floor = folder + QStringLiteral("direct.xlsx");
    const QString html = folder + QStringLiteral("exportation.html");
    bool ok = true;
    // One snapshot taken outside the clock feeds writeDirect and gives the column count for the
    // report.
    const cave::ui::GridExportData snapshot = grid.exportData();
    const PlainSheet input = plainSheet(snapshot);
    // Our exporter takes a fresh snapshot each round, so its time includes the cost that `snap`
    // measures alone. The writeFile call sits left of `&& ok`, so every round still runs after a
    // failure, and one failure keeps ok false.
    const auto [ours, direct] =
        pairedMediansMs([&] { ok = cave::ui::XlsxGridExporter().writeFile(grid.exportData(), xlsx).ok() && ok; },
                        [&] { writeDirect(input, floor); });
    const double snap = medianMs([&] { (void)grid.exportData(); });
    const double page =
        medianMs([&] { ok = cave::ui::HtmlGridExporter().writeFile(grid.exportData(), html).ok() && ok; });
    const QString pdf = folder + QStringLiteral("grid.pdf");
    int pages = 0;
    // Each round builds a new painter over a titled snapshot; `pages` keeps the count from the
    // last round.
    const double print = medianMs([&] {
        cave::ui::GridPrintSettings settings;
        settings.keyColumns = {cave::shell::wine::kKeyField, cave::shell::wine::kWineryColumn};
        cave::ui::GridPagePainter painter(grid.exportData(QStringLiteral("Cellar book")), settings,
                                          cave::ui::PrintTexts());
        ok = painter.writePdf(pdf).ok() && ok;
        pages = painter.pageCount();
    });
    cave::DM_Objet = nullptr;
    if (!ok) {
        std::fprintf(stderr, "an export failed\n");
        return 2;
    }
    std::printf("grid: %d wines, %d visible columns (median of %d runs; ours and the floor in turn)\n",
                grid.recordCount(), int(snapshot.columns.size()), kRounds);
    std::printf("  snapshot of the grid          %8.1f ms\n", snap);
    std::printf("  xlsx export (ours)            %8.1f ms  %6.2f MB\n", ours, sizeMb(xlsx));
    std::printf("  libxlsxwriter direct (floor)  %8.1f ms  %6.2f MB\n", direct, sizeMb(floor));
    std::printf("  html export                   %8.1f ms  %6.2f MB\n", page, sizeMb(html));
    std::printf("  print to pdf (%5d pages)     %8.1f ms  %6.2f MB\n", pages, print, sizeMb(pdf));
    // E.g. ours at 300 ms against the floor at 250 ms gives 1.20, under the 1.5 goal, so "met".
    const double ratio = ours / direct;
    std::printf("  xlsx ratio to the floor        %.2f (goal at most %.1f) %s\n", ratio, kGoal,
                ratio <= kGoal ? "met" : "MISSED");
    return 0;
}
