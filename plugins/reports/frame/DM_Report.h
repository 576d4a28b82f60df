// The data module of a report library: its connection, the report with its
// pipelines, the queries copied into memory tables, the drinking indicators,
// pictures and the label texts from the language file.
#pragma once

#include "DM_Objet.h"
#include "MemData.h"
#include "TqlReport.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSet>

#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace cave::reports {

class TDM_Report {
  public:
    // `section`: the report's own section of the language file.
    TDM_Report(const QString& libraryName, const QString& section);
    ~TDM_Report(); // CloseReportData
    TDM_Report(const TDM_Report&) = delete;
    TDM_Report& operator=(const TDM_Report&) = delete;

    TDM_Objet& DBReport() { return *m_db; }
    report::TqlReport& qlReportbase() { return m_report; }
    QString section() const { return m_section; }

    // Pictures folder: AppPath + "Images/" (or "images/" where a report says so).
    QString picturesFolder() const { return m_picturesFolder; }
    void setPicturesFolder(const QString& folder);

    // Connects with the block's database, library, user and password; a
    // failure raises DataError.
    bool ConnectReportDatabase();
    // A report keeps nothing: when ending its transaction is refused, the
    // refusal goes to the failure handler (not to a message box), the work is
    // rolled back and the connection closed.
    bool DisconnectReportDatabase();
    void setDisconnectFailureHandler(std::function<void(const QString& error)> handler)
    {
        m_onDisconnectFailure = std::move(handler);
    }
    // Waits while the report is printing, then closes the tables and disconnects.
    void CloseReportData();

    // A memory table and its pipeline, by set name ("Cave": MD_Cave, pipeline "Cave").
    memdata::MemData& table(const QString& setName);
    // Runs a query in a read-only transaction (rolled back; only SELECT
    // statements run) and copies every row into the set's table, telling the
    // progress watcher the rows read (a cancel stops the load).
    // The query runs on a thread of its own while this one keeps the window
    // system's events turning through the progress watcher (when there is one).
    // With `keys`, only the rows whose VIN_IDX is one of them are kept.
    void loadQuery(const QString& setName, const QString& sql, const std::optional<QSet<qint64>>& keys = std::nullopt);

    // Who is told the rows read and the pages made (not owned; none by default).
    void setProgress(report::ReportProgress* progress);

    // Adds the integer field "indic_boire" and sets it on every row:
    // -1 no window, 0 keep, 1 approaching, 2 drink now (for `year`).
    void SetDrinkIndicators(memdata::MemData& table, int year);
    static int drinkIndicator(const QVariant& start, const QVariant& end, int year);

    // None when the file is missing, unreadable or cut short; a zero-sized
    // picture gives none. Transparency is kept.
    static QImage LoadPictureAsBitmap(const QString& file);
    // Fits the picture into the image's box on a background, keeping its
    // proportions; the background shows through transparent parts. A file
    // that does not decode whole places nothing. A file is read and fitted once per size and background
    // for the whole run (the last few dozen megabytes of fitted pictures are kept).
    bool FitPictureIntoImage(const QString& file, report::TqlImage& image, const QColor& background);
    // Files read for fitting so far (tests, benchmarks).
    int picturesRead() const { return m_picturesRead; }

    // The text of a key of the language file, read once per call (labels
    // ask for theirs on every line they print).
    QString caption(const QString& key, const QString& section);

    // Registers the common handlers: GetCaptionGetText, GetCommonCaptionGetText,
    // SheetCaptionGetText (section "rep_sheets"),
    // ApplicationNameGetText, qlReportbaseBeforePrint, qlReportbaseEndFirstPass
    // and qlImage1Print (bottle picture by "indic_boire" of `Cave`).
    void registerCommonHandlers();
    // Language, preview caption, title (the report's "ReportTitle" unless
    // the print routine set one; it names the PDF file), device, handler,
    // then Print.
    void print();

  private:
    std::unique_ptr<TDM_Objet> m_db;
    report::TqlReport m_report;
    QString m_library;
    QString m_section;
    QString m_picturesFolder;
    std::function<void(const QString&)> m_onDisconnectFailure;
    std::vector<std::pair<QString, std::unique_ptr<memdata::MemData>>> m_tables;
    QHash<QString, QString> m_captions; // "section/key"
    report::ReportProgress* m_progress = nullptr;
    // Fitted pictures by file, size and background; most recent last.
    struct FittedPicture {
        QString key;
        QImage picture; // null when the file could not be read
    };
    std::list<FittedPicture> m_fitted;
    QHash<QString, std::list<FittedPicture>::iterator> m_fittedIndex;
    qint64 m_fittedBytes = 0;
    int m_picturesRead = 0;
    int m_rowsRead = 0; // by the queries before the one running
};

// The language key of a label: its name up to a '#' ("Comment#Exits" reads "Comment").
QString captionKey(const QString& componentName);

// Adds a field to a loaded table, keeping its rows (the new field is null).
void addField(memdata::MemData& table, const memdata::MemField& field);

} // namespace cave::reports
