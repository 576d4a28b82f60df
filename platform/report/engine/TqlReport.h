// Reports: the main report (paper, columns, passes, pipelines, handlers,
// template, output) and the child reports of sub-reports. A report's layout
// is its bands and groups; loading a template replaces the layout whole.
//
// One print:
//     TqlReport rep;
//     rep.addPipeline(QStringLiteral("Cave"), mdCave);
//     rep.handlers().add(QStringLiteral("qlImage1Print"), [](ReportEvent& e) { ... });
//     rep.SetTemplateFileName(path); rep.LoadTemplate();   // throws TemplateLoadError
//     rep.setLanguage(ReportLanguage::French);
//     rep.setPreviewCaption(caption);
//     rep.setDeviceType(DeviceType::Screen);
//     rep.Print();          // generates, then previews (or writes the batch output)
//
// Generation alone (tests, the checker): rep.generate() answers the page model.
#pragma once

#include "PageModel.h"
#include "ReportLanguage.h"
#include "ReportProgress.h"
#include "TqlBand.h"
#include "TqlDBPipeline.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLocale>
#include <QMarginsF>
#include <QSizeF>

#include <functional>
#include <stdexcept>

namespace cave::report {

class TqlSubReport;

// A failure of the engine while printing (a handler's exception is passed on as it is).
class CAVE_REPORT_EXPORT ReportError : public std::runtime_error {
  public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Bands and groups of a report (main or child) and its pipeline.
class CAVE_REPORT_EXPORT TqlCustomReport : public TqlComponent {
  public:
    TqlCustomReport();
    ~TqlCustomReport() override;

    // The pipeline the detail band runs over (by name; "" for none).
    QString pipelineName() const { return m_pipelineName; }
    void setPipelineName(const QString& name) { m_pipelineName = name; }
    TqlDBPipeline* pipeline() const;

    // Bands: at most one of each kind except group bands, which the groups own.
    TqlBand* band(BandKind kind) const;
    TqlBand& addBand(BandKind kind, const QString& name = QString());
    const std::vector<std::unique_ptr<TqlBand>>& bands() const { return m_bands; }

    TqlGroup& addGroup(const QString& name, const QString& breakField);
    const std::vector<std::unique_ptr<TqlGroup>>& groups() const { return m_groups; }
    TqlGroup* group(const QString& name) const;

    // Whether the main report is in the second of two passes.
    bool GetSecondPass() const;

    // Every component of this layout and of its sub-reports, bands and
    // groups included, by name ("" names are left out).
    std::vector<TqlComponent*> components() const;
    TqlComponent* findComponent(const QString& name) const;
    // The sub-reports placed in this layout itself (not those inside them).
    std::vector<TqlSubReport*> subReports() const;
    template <typename T> T* find(const QString& name) const { return dynamic_cast<T*>(findComponent(name)); }

    // The template's "code" object of this report (main or child), kept whole for the
    // scripting engine.
    QJsonObject codeModule() const { return m_code; }
    void setCodeModule(const QJsonObject& code) { m_code = code; }

    // Moves the bands and groups of `other` into this report (dropping its own).
    void takeLayout(TqlCustomReport& other);
    // Sets the owner of every component below to this report (or child report).
    void adoptComponents();

  private:
    QString m_pipelineName;
    QJsonObject m_code;
    std::vector<std::unique_ptr<TqlBand>> m_bands;
    std::vector<std::unique_ptr<TqlGroup>> m_groups;
};

class CAVE_REPORT_EXPORT TqlChildReport : public TqlCustomReport {
  public:
    explicit TqlChildReport(TqlSubReport* parent) : m_parent(parent) {}
    TqlSubReport* parentItem() const { return m_parent; }

  private:
    TqlSubReport* m_parent;
};

// The screen/printer figures handlers ask for (GetPrinter).
struct CAVE_REPORT_EXPORT TqlPrinter {
    double screenDpiX = 96;
    double screenDpiY = 96;
    QString printerName;
};

struct CAVE_REPORT_EXPORT ColumnSettings {
    int count = 1;
    double width = 0;   // 0: the printable width shared between the columns
    double spacing = 0; // between two columns
    ColumnDirection direction = ColumnDirection::Across;
};

class CAVE_REPORT_EXPORT TqlReport : public TqlCustomReport {
  public:
    TqlReport();
    ~TqlReport() override;

    // ---- page ----------------------------------------------------------
    PaperKind paperKind() const { return m_paper; }
    // A4 (210 x 297 mm), Letter (215.9 x 279.4 mm) or a custom size in mm
    // (width x height as printed in portrait; landscape turns the page).
    void setPaper(PaperKind kind, QSizeF customSizeMm = QSizeF());
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation o) { m_orientation = o; }
    // The page size in mm with the orientation applied.
    QSizeF pageSizeMm() const;
    QMarginsF marginsMm() const { return m_margins; }
    void setMarginsMm(const QMarginsF& m) { m_margins = m; }
    const ColumnSettings& columns() const { return m_columns; }
    void setColumns(const ColumnSettings& c) { m_columns = c; }
    int passes() const { return m_passes; }
    void setPasses(int passes) { m_passes = passes == 2 ? 2 : 1; }
    ReportUnits units() const { return m_units; }
    void setUnits(ReportUnits u) { m_units = u; }
    // Report units to millimetres and back.
    double toMm(double units) const;
    double fromMm(double mm) const;

    // ---- data and handlers -------------------------------------------------
    // The report keeps the pipelines across template loads.
    TqlDBPipeline& addPipeline(const QString& name, memdata::MemData* table);
    TqlDBPipeline* findPipeline(const QString& name) const;
    const std::vector<std::unique_ptr<TqlDBPipeline>>& pipelines() const { return m_pipelines; }
    HandlerRegistry& handlers() { return m_handlers; }
    const HandlerRegistry& handlers() const { return m_handlers; }

    // ---- templates (TemplateReader.h for the format) --------------------------------
    QString templateFileName() const { return m_templateFile; }
    void SetTemplateFileName(const QString& file) { m_templateFile = file; }
    // Loads the template file (a path or a ":/" resource); it replaces the
    // layout only when valid whole, else TemplateLoadError is thrown and the
    // layout stays.
    void LoadTemplate();
    void loadTemplate(const QString& file);
    // Handler names a template expects its host to provide.
    QStringList declaredHandlers() const { return m_declaredHandlers; }
    void setDeclaredHandlers(const QStringList& names) { m_declaredHandlers = names; }
    // Takes page settings, columns, passes, units, report events, declared
    // handlers, code and the layout of `other` (a template's staging report).
    void takeSettingsAndLayout(TqlReport& other);

    // ---- settings of one print ---------------------------------------------
    ReportLanguage language() const { return m_language; }
    void setLanguage(ReportLanguage l) { m_language = l; }
    void setLanguageOrdinal(int ordinal) { m_language = languageFromOrdinal(ordinal); }
    QString previewCaption() const { return m_caption; }
    void setPreviewCaption(const QString& caption) { m_caption = caption; }
    // The report's title as printed ("Cellar book"): names its PDF file.
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    DeviceType deviceType() const { return m_device; }
    void setDeviceType(DeviceType d) { m_device = d; }
    // Folder that relative picture names resolve against (ends with '/').
    QString pictureFolder() const { return m_pictureFolder; }
    void setPictureFolder(const QString& folder) { m_pictureFolder = folder; }
    // Locale of the display formats (the system's by default).
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& l) { m_locale = l; }
    // The date and time the system variables print (now when invalid).
    QDateTime printDateTime() const { return m_printTime; }
    void setPrintDateTime(const QDateTime& t) { m_printTime = t; }
    // Names the output of the batch hook: "<library>-<n>.pdf" (the report's
    // name when empty).
    QString libraryName() const { return m_libraryName; }
    void setLibraryName(const QString& name) { m_libraryName = name; }

    // Who is told how generation goes (none by default; not owned).
    ReportProgress* progress() const { return m_progress; }
    void setProgress(ReportProgress* progress) { m_progress = progress; }

    const TqlPrinter& GetPrinter() const { return m_printer; }
    TqlPrinter& printer() { return m_printer; }

    // ---- generation and output -----------------------------------------------
    // Runs the report BeforePrint handler, the pass(es) (EndFirstPass between
    // two) and AfterPrint, and answers the pages.
    ReportDocument generate();
    // Generates, then: with the device Screen, shows the preview modally (or,
    // with CORKHAVEN_REPORT_OUTPUT set, writes "<library>-<n>.pdf" and
    // "<library>-<n>.json" into that folder); with Printer, prints through
    // the print dialog. Engine and handler failures are thrown, and
    // ReportCancelled when the progress watcher stopped the print.
    void Print();
    // True while output started from the preview is still being printed.
    bool isPrinting() const { return m_printing; }
    void setPrinting(bool on) { m_printing = on; }
    // Writes a generated document to a PDF file; false with a message on failure.
    bool savePdf(const ReportDocument& document, const QString& path, QString* error = nullptr) const;

    // While generating: the pass (1 or 2), whether it is the second of two,
    // the page being filled (1-based) and the page count of the first pass
    // (0 before it is known).
    int currentPass() const { return m_pass; }
    bool secondPass() const { return m_passes == 2 && m_pass == 2; }
    int currentPage() const { return m_currentPage; }
    int firstPassPageCount() const { return m_firstPassPages; }

    // Used by the generator.
    void setGenerationState(int pass, int page)
    {
        m_pass = pass;
        m_currentPage = page;
    }
    void setFirstPassPageCount(int n) { m_firstPassPages = n; }

    // Shows the preview of a document (set by the preview part of the
    // library; tests may replace it). Answers when the window closed.
    using PreviewFunction = std::function<void(TqlReport&, const ReportDocument&)>;
    static void setPreviewFunction(PreviewFunction f);

  private:
    PaperKind m_paper = PaperKind::A4;
    QSizeF m_customSize{210, 297};
    Orientation m_orientation = Orientation::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    ColumnSettings m_columns;
    int m_passes = 1;
    ReportUnits m_units = ReportUnits::Millimetres;
    std::vector<std::unique_ptr<TqlDBPipeline>> m_pipelines;
    HandlerRegistry m_handlers;
    QString m_templateFile;
    QStringList m_declaredHandlers;
    ReportLanguage m_language = ReportLanguage::English;
    QString m_caption;
    QString m_title;
    DeviceType m_device = DeviceType::Screen;
    QString m_pictureFolder;
    QLocale m_locale;
    QDateTime m_printTime;
    QString m_libraryName;
    TqlPrinter m_printer;
    ReportProgress* m_progress = nullptr;
    bool m_printing = false;
    int m_pass = 0;
    int m_currentPage = 0;
    int m_firstPassPages = 0;
};

// Report units along an axis to screen pixels
// of the report's printer figures.
CAVE_REPORT_EXPORT int qlToScreenPixels(double value, ReportUnits units, Axis axis, const TqlPrinter& printer);

} // namespace cave::report
