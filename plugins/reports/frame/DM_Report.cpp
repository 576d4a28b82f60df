/*
 * Runs one report. TDM_Report owns a data-module connection of its own and fills named in-memory
 * tables from SELECT statements; each table is registered with the report as a pipeline of the
 * same name. It also answers the report's named events for captions and pictures. A caller
 * connects with ConnectReportDatabase, loads tables through loadQuery, then calls print.
 * CloseReportData waits for printing to end, closes the tables and disconnects, and it runs again
 * from the destructor. Captions and fitted pictures are cached for the run; the pictures are kept
 * under a byte budget, and the least recently used ones go first.
 */
#include "DM_Report.h"

#include "DataError.h"
#include "DataErrorSink.h"
#include "Globals.h"
#include "Language.h"
#include "PictureFile.h"
#include "ReportParams.h"
#include "TransactionGuard.h"
#include "WorkBeside.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QPainter>
#include <QScopeGuard>

#include <atomic>

namespace cave::reports {

using report::ReportEvent;
using report::TqlCustomText;
using report::TqlImage;

TDM_Report::TDM_Report(const QString& libraryName, const QString& section)
    : m_db(std::make_unique<TDM_Objet>()), m_library(libraryName), m_section(section)
{
    // The report's library name and its name are both set to the library name. Pictures default to
    // "Images/" under the application path.
    m_report.setLibraryName(libraryName);
    m_report.setName(libraryName);
    setPicturesFolder(reportParams().AppPath + QStringLiteral("Images/"));
}

TDM_Report::~TDM_Report()
{
    // The destructor relies on CloseReportData swallowing every exception.
    CloseReportData();
}

void TDM_Report::setPicturesFolder(const QString& folder)
{
    m_picturesFolder = folder;
    m_report.setPictureFolder(folder);
}

bool TDM_Report::ConnectReportDatabase()
{
    // An earlier connection is dropped first, so a second call reconnects.
    DisconnectReportDatabase();
    const TReportParams& p = reportParams();
    Globals& g = globals();
    // A relative name would open whatever cellar the working folder holds.
    if (!QFileInfo(p.Database).isAbsolute())
        throw DataError(QStringLiteral("No database file is named by a full path: \"%1\"").arg(p.Database));
    const QFileInfo file(p.Database);
    // The database's folder with a trailing "/", its file name, user and password are written into
    // the globals before ConnectDatabase is called.
    g.dataFolder = file.absolutePath() + QLatin1Char('/');
    g.databaseFileName = file.fileName();
    g.databaseUser = p.User;
    g.databasePassword = p.Password;
    const Status status = m_db->ConnectDatabase();
    // A refused connect raises DataError with the status text. False is returned only when the
    // connect reported success but the module is not connected.
    if (!status.ok())
        throw DataError(status.error());
    return m_db->connected();
}

namespace {

// Keeps the data layer's reports out of message boxes while it lives.
class QuietDataErrors {
  public:
    // Installs a sink that drops every report and keeps the sink it replaced. The destructor puts
    // that sink back; copying is deleted, so the sink is restored exactly once.
    QuietDataErrors() : m_previous(setDataErrorSink([](const DataErrorReport&) {})) {}
    ~QuietDataErrors() { setDataErrorSink(m_previous); }
    QuietDataErrors(const QuietDataErrors&) = delete;
    QuietDataErrors& operator=(const QuietDataErrors&) = delete;

  private:
    DataErrorSink m_previous;
};

} // namespace

bool TDM_Report::DisconnectReportDatabase()
{
    // Not being connected counts as success.
    if (!m_db->connected())
        return true;
    const QuietDataErrors quiet;
    // A report keeps nothing, so a refused disconnect (work still open on the
    // connection) is only logged; the open work's guard rolls it back.
    if (const Status closed = m_db->DisconnectDatabase(); !closed.ok() && m_onDisconnectFailure)
        m_onDisconnectFailure(closed.error());
    // The answer is whether the module ended up disconnected, whatever the failure callback did.
    return !m_db->connected();
}

void TDM_Report::CloseReportData()
{
    // Every exception is swallowed, because this also runs from the destructor.
    try {
        // Events are handled in slices of up to 50 ms, so a running print can finish before the
        // tables it reads are closed.
        while (m_report.isPrinting())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        for (auto& [name, table] : m_tables)
            table->close();
        DisconnectReportDatabase();
    } catch (...) {
    }
}

memdata::MemData& TDM_Report::table(const QString& setName)
{
    // Linear search by name. The first request for a name creates the table, names its object
    // "MD_" plus the set name, and adds it as a pipeline. Each name therefore maps to one table,
    // owned by m_tables, for the report's life.
    for (auto& [name, table] : m_tables) {
        if (name == setName)
            return *table;
    }
    auto table = std::make_unique<memdata::MemData>();
    table->setObjectName(QStringLiteral("MD_") + setName);
    m_report.addPipeline(setName, table.get());
    m_tables.emplace_back(setName, std::move(table));
    return *m_tables.back().second;
}

void TDM_Report::loadQuery(const QString& setName, const QString& sql, const std::optional<QSet<qint64>>& keys)
{
    // Leading spaces and case are ignored: " select ..." passes. Any other statement raises before
    // a table is created.
    if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        throw DataError(QStringLiteral("A report reads with SELECT statements only."));
    memdata::MemData& t = table(setName);
    // Nothing a report does is kept: a guard of its own is never committed,
    // so its transaction ends in a rollback, also when the load raises. In
    // a caller's work the read ends without taking that work back.
    TransactionGuard readOnly(*m_db, TransactionGuard::JoinOrOwn);
    if (!readOnly.active())
        throw DataError(readOnly.failure().error());
    // With a key set, the row filter is given VIN_IDX and a test for membership in that set. The
    // lambda captures the set by reference; it is used only during this call.
    if (keys)
        m_db->setRowFilter(QStringLiteral("VIN_IDX"),
                           [&keys](const QVariant& key) { return keys->contains(key.toLongLong()); });
    // The guard clears the filter on every exit, including a raised load, so later loads see every
    // row.
    const auto noFilter = qScopeGuard([this] { m_db->setRowFilter(QString(), {}); });
    if (!m_progress) {
        m_db->LoadTable(sql, t);
    } else {
        // The connection is used by the worker alone until it ended.
        std::atomic<int> rows{0};
        std::atomic<bool> stop{false};
        m_db->setRowProgress([&](int read) {
            rows = read;
            if (stop)
                throw report::ReportCancelled();
        });
        // The callback installed here captures locals by reference. The guard reinstalls
        // setProgress's own callback once the load ends.
        const auto restore = qScopeGuard([this] { setProgress(m_progress); });
        runBeside([&] { m_db->LoadTable(sql, t); },
                  [&] { m_progress->progress(report::ReportProgress::Stage::Reading, m_rowsRead + rows, 0); }, stop);
    }
    // The total carries over between loads, so progress keeps counting up. After a 120-row table,
    // the 30th row of the next table reports 150.
    m_rowsRead += t.recordCount();
    if (readOnly.joined())
        static_cast<void>(readOnly.commit());
}

void TDM_Report::setProgress(report::ReportProgress* progress)
{
    // A null progress removes the row callback. Otherwise each row read reports m_rowsRead plus
    // the rows read so far.
    m_progress = progress;
    m_report.setProgress(progress);
    if (!progress) {
        m_db->setRowProgress({});
        return;
    }
    m_db->setRowProgress(
        [this](int rows) { m_progress->progress(report::ReportProgress::Stage::Reading, m_rowsRead + rows, 0); });
}

int TDM_Report::drinkIndicator(const QVariant& start, const QVariant& end, int year)
{
    bool okStart = true;
    bool okEnd = true;
    // A null value counts as 0, and text that does not parse zeroes both ends. Worked values with
    // year 2012: start 2010 gives 2; start 2012 and end 2012 gives 2; start 2012 and end 2015
    // gives 1; start 2014 gives 0; both empty gives -1.
    int s = start.isNull() ? 0 : start.toString().trimmed().toInt(&okStart);
    int e = end.isNull() ? 0 : end.toString().trimmed().toInt(&okEnd);
    if (!okStart || !okEnd)
        s = e = 0;
    if (s == 0 && e == 0)
        return -1;
    if (s < year)
        return 2;
    if (s == year)
        return e == year ? 2 : 1;
    return 0;
}

void TDM_Report::SetDrinkIndicators(memdata::MemData& t, int year)
{
    const QString field = QStringLiteral("indic_boire");
    // The integer column indic_boire is added only when it is missing, so running this twice
    // overwrites the values instead of adding a second column.
    if (!t.hasField(field))
        addField(t, memdata::MemField(field, memdata::FieldType::Integer));
    const int f = t.fieldIndex(field);
    for (int row = 0; row < t.recordCount(); ++row) {
        const int indicator = drinkIndicator(t.rowValue(row, t.fieldIndex(QStringLiteral("VIN_BOIRE_DEBUT"))),
                                             t.rowValue(row, t.fieldIndex(QStringLiteral("VIN_BOIRE_FIN"))), year);
        t.setRowValue(row, f, indicator);
    }
    // The cursor goes back to the first row after the writes.
    t.first();
}

QImage TDM_Report::LoadPictureAsBitmap(const QString& file)
{
    const QImage picture = report::readWholePicture(file);
    if (picture.isNull())
        return {};
    // Transparent parts stay transparent: made opaque they would print black.
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

namespace {

// Fitted pictures kept for the run, in bytes.
constexpr qint64 kFittedBudget = 48 * 1024 * 1024;

// The picture of `file` fitted into tw x th on `background`, which shows
// through its transparent parts; none when the file cannot be read whole.
QImage fitPicture(const QString& file, int tw, int th, const QColor& background)
{
    const QImage source = report::readWholePicture(file, QSize(tw, th));
    if (source.isNull())
        return {};
    QImage target(tw, th, QImage::Format_RGB32);
    target.fill(background);
    QRect drawn;
    // Worked example: for a 200x100 box and a 400x400 picture, 200*400 > 100*400, so the picture
    // is drawn 100 wide at x 50 over the full height. Otherwise it fills the width and is centred
    // vertically. The 64-bit products avoid overflow.
    if (qint64(tw) * source.height() > qint64(th) * source.width()) {
        const int w = int(qint64(th) * source.width() / source.height());
        drawn = QRect((tw - w) / 2, 0, w, th);
    } else {
        const int h = int(qint64(tw) * source.height() / source.width());
        drawn = QRect(0, (th - h) / 2, tw, h);
    }
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(drawn, source);
    painter.end();
    return target;
}

} // namespace

bool TDM_Report::FitPictureIntoImage(const QString& file, TqlImage& image, const QColor& background)
{
    const auto& printer = m_report.GetPrinter();
    // The box size is converted from report units to screen pixels on each axis, using the
    // printer.
    const int tw = report::qlToScreenPixels(image.GetWidth(), m_report.units(), report::Axis::Horizontal, printer);
    const int th = report::qlToScreenPixels(image.GetHeight(), m_report.units(), report::Axis::Vertical, printer);
    // A zero-sized picture or box leaves the image empty.
    if (tw <= 0 || th <= 0)
        return false;
    // The key holds size, background colour and file, so the same file at another size or
    // background gets its own entry.
    const QString key = QStringLiteral("%1x%2 %3 ").arg(tw).arg(th).arg(background.rgba()) + file;
    auto found = m_fittedIndex.constFind(key);
    std::list<FittedPicture>::iterator it;
    if (found != m_fittedIndex.constEnd()) {
        it = found.value();
        // Splicing moves the entry to the back without copying it; the front is always the least
        // recently used.
        m_fitted.splice(m_fitted.end(), m_fitted, it); // the most recent
    } else {
        // m_picturesRead counts only cache misses. A failed fit is cached as a null image, so an
        // unreadable file is not read again at the same size.
        ++m_picturesRead;
        it = m_fitted.insert(m_fitted.end(), {key, fitPicture(file, tw, th, background)});
        m_fittedIndex.insert(key, it);
        m_fittedBytes += it->picture.sizeInBytes();
        // Entries are evicted from the front until the total fits the budget. The newest entry is
        // always kept, even when it alone is larger than the budget.
        while (m_fittedBytes > kFittedBudget && m_fitted.size() > 1) {
            m_fittedBytes -= m_fitted.front().picture.sizeInBytes();
            m_fittedIndex.remove(m_fitted.front().key);
            m_fitted.pop_front();
        }
    }
    // The same picture each time: the pages keep it once.
    const QImage picture = it->picture;
    if (picture.isNull())
        return false;
    image.SetPicture(picture, QFileInfo(file).fileName());
    image.setSizing(report::ImageSizing::Stretch);
    return true;
}

QString TDM_Report::caption(const QString& key, const QString& section)
{
    const QString id = section + QLatin1Char('/') + key;
    auto it = m_captions.constFind(id);
    if (it == m_captions.constEnd())
        it = m_captions.insert(id, GetLangText(key, section));
    return it.value();
}

void TDM_Report::registerCommonHandlers()
{
    auto& h = m_report.handlers();
    const QString section = m_section;
    // The key is the component name up to the first "#": "Title#2" gives "Title", so several
    // components share one caption.
    const auto key = [](const ReportEvent& e) { return captionKey(e.sender.name()); };
    h.add(QStringLiteral("GetCaptionGetText"),
          [this, section, key](ReportEvent& e) { *e.text = caption(key(e), section); });
    h.add(QStringLiteral("GetCommonCaptionGetText"),
          [this, key](ReportEvent& e) { *e.text = caption(key(e), QStringLiteral("CommonMessages")); });
    h.add(QStringLiteral("SheetCaptionGetText"),
          [this, key](ReportEvent& e) { *e.text = caption(key(e), QStringLiteral("rep_sheets")); });
    h.add(QStringLiteral("ApplicationNameGetText"), [this](ReportEvent& e) {
        *e.text = caption(QStringLiteral("ApplicationName"), QStringLiteral("CommonMessages"));
    });
    // These two events get handlers that do nothing.
    h.add(QStringLiteral("qlReportbaseBeforePrint"), [](ReportEvent&) {});
    h.add(QStringLiteral("qlReportbaseEndFirstPass"), [](ReportEvent&) {});
    h.add(QStringLiteral("qlImage1Print"), [this](ReportEvent& e) {
        auto& image = static_cast<TqlImage&>(e.sender);
        memdata::MemData& cave = table(QStringLiteral("Cave"));
        const QVariant v =
            cave.hasField(QStringLiteral("indic_boire")) ? cave.value(QStringLiteral("indic_boire")) : QVariant();
        const char* file = nullptr;
        // Indicator 0, 1 or 2 picks a bottle picture. A null value, -1, a Cave table without the
        // column, or a failed load clears the image.
        switch (v.isNull() ? -1 : v.toInt()) {
        case 0:
            file = "BtleBleueHoriz.bmp";
            break;
        case 1:
            file = "BtleBleueInclinee.bmp";
            break;
        case 2:
            file = "BtleBleueDroite.bmp";
            break;
        default:
            break;
        }
        if (!file || !image.LoadPicture(m_picturesFolder + QLatin1String(file)))
            image.ClearPicture();
    });
}

void TDM_Report::print()
{
    // The report gets the language ordinal, the preview caption, a title when it has none, the
    // screen device and the before-print handler name before Print runs.
    m_report.setLanguageOrdinal(reportLanguageOrdinal(reportParams().Language));
    m_report.setPreviewCaption(GetLangText(QStringLiteral("ApplicationName"), QStringLiteral("CommonMessages")));
    if (m_report.title().isEmpty())
        m_report.setTitle(caption(QStringLiteral("ReportTitle"), m_section));
    m_report.setDeviceType(report::DeviceType::Screen);
    m_report.setEventHandlerName(report::EventKind::BeforePrint, QStringLiteral("qlReportbaseBeforePrint"));
    m_report.Print();
}

QString captionKey(const QString& componentName)
{
    // A name without "#" is returned whole.
    return componentName.section(QLatin1Char('#'), 0, 0);
}

void addField(memdata::MemData& table, const memdata::MemField& field)
{
    // In place: a copy of a long table would double it for a moment.
    table.addFieldKeepingRows(field);
    table.first();
}

} // namespace cave::reports
