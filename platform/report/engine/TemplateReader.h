// Report templates (*.rtm): versioned UTF-8 JSON, read and validated whole
// before they replace a report's layout. The layouts built into the report
// libraries are the same files read from Qt resources (":/...").
//
// Format (version 1); lengths in report units (mm by default), font sizes
// and pen widths in points, colours "#rrggbb" or a colour name:
//
// {
//   "format": "corkhaven-report", "version": 1,
//   "report": {
//     "name": "rep_labels",
//     "paper": "A4" | "Letter" | {"width": 100, "height": 150},
//     "orientation": "portrait" | "landscape",
//     "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10},
//     "units": "mm" | "in" | "pt",
//     "passes": 1 | 2,
//     "columns": {"count": 5, "width": 38, "spacing": 2, "direction": "across" | "down"},
//     "pipeline": "Cave",                       // the detail band's records
//     "pipelines": [{"name": "Cave", "fields": [{"name": "VIN_IDX", "type": "integer"}, ...]},
//                   {"name": "Entrees", "master": "Cave",
//                    "links": [{"master": "VIN_IDX", "detail": "ENT_CODE_VIN"}], "fields": [...]}],
//     "handlers": ["qlImage1Print", ...],      // names the host registers
//     "events": {"beforePrint": "...", "endFirstPass": "...", "afterPrint": "..."},
//     "bands": [{"kind": "title" | "pageHeader" | "detail" | "pageFooter" | "summary" |
//                        "columnHeader" | "columnFooter" | "pageStyle",
//                "name": "...", "height": 8, "visible": true,
//                "events": {"beforePrint": "...", "beforeGenerate": "..."}, "items": [...]}],
//     "groups": [{"name": "GroupCountry", "field": "PAY_NOM", "newPage": false, "reprintHeader": false,
//                 "header": {band without kind}, "footer": {band without kind}}]
//   },
//   "code": {"ProgramStream": "<base 64>", ...}  // kept whole for the scripting engine
// }
//
// Items: {"kind": ..., "name": ..., "left", "top", "width", "height", "visible",
// "events": {"onPrint": ..., "onGetText": ... (text items)}} and by kind:
//   label           caption
//   dbText          pipeline, field
//   dbCalc          pipeline, field, calc ("sum" | "count" | "min" | "max" | "average"), resetGroup
//   memo            lines (array) or text, stretch
//   dbMemo          pipeline, field, stretch
//   richText        html, or pipeline and field; stretch
//   systemVariable  variable ("pageNo" | "pageCount" | "pageNoOfCount" | "date" | "time" |
//                   "dateTime" | "recordNo" | "pageSetDesc")
//   text items also: font {family, size, bold, italic, underline, colour}, alignment
//                   ("left" | "center" | "right"), background, wordWrap, autoSize, displayFormat,
//                   fit ("elide" | "wrap" | "shrink"; "wrap" when wordWrap is on, else
//                   "elide"), minSize (points, the least size "shrink" goes to; 6 by default)
//   image           file (relative to the picture folder), sizing ("normal" | "stretch" | "scale" | "center")
//   shape           shape ("rectangle" | "roundRect" | "ellipse" | "circle" | "square"), brush, pen, penWidth
//   line            position ("top" | "bottom" | "left" | "right"), pen, penWidth
//   region          brush, pen, penWidth, items (positioned inside the region)
//   barCode         symbology ("code39"), data, or pipeline and field; showText, colour, font
//   checkBox        checked, or pipeline, field and checkedValue; colour
//   subReport       report {"pipeline", "bands", "groups"} (title, columnHeader, detail, summary);
//                   code (the sub-report's own, as the root's "code")
//
// Load errors (all reported at once, each with its place in the file): the
// file cannot be read; malformed JSON; another format; a newer version; a
// missing or wrongly typed value; an unknown key, kind, band kind, event,
// pipeline, field, group or handler name; a duplicate name or band; a value
// out of bounds: margins, the paper, band heights, column widths and every
// item's left, top, width and height from 0 to 2000 mm, margins that leave
// no printable area, a font size above 1000 points, a pen width above 100
// points, a band of more than 1000 items (those of its regions counted), a
// caption, memo text, HTML, bar code data or display format of more than
// 10000 characters.
#pragma once

#include "ReportExport.h"
#include "TqlReport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace cave::report {

inline constexpr int kTemplateVersion = 1;
inline constexpr const char* kTemplateFormat = "corkhaven-report";

struct CAVE_REPORT_EXPORT TemplateError {
    TemplateError(QString where = {}, QString message = {}, QString key = {}, QStringList args = {})
        : where(std::move(where)), message(std::move(message)), key(std::move(key)), args(std::move(args))
    {
    }

    QString where; // "report.bands[2].items[0]", "(root)", "(file)" or "line 4, column 7"
    QString message;
    // The message's key and values (TemplateMessages.h); no key: the message stands as it is.
    QString key;
    QStringList args;
    int line = 0; // of a JSON syntax error (where is then "line .., column ..")
    int column = 0;
};

// Raised when a template cannot replace a layout; what() lists the errors.
class CAVE_REPORT_EXPORT TemplateLoadError : public std::runtime_error {
  public:
    TemplateLoadError(const QString& file, const QList<TemplateError>& errors);
    const QList<TemplateError>& errors() const { return m_errors; }
    QString file() const { return m_file; }

  private:
    QString m_file;
    QList<TemplateError> m_errors;
};

// Gives the text of a message key with its values filled in.
using TemplateText = std::function<QString(const QString& key, const QStringList& args)>;

// The report of load errors: a line naming the file, then "place: message"
// for the first ten errors and a line counting the others, each text by its
// key through `text` (templateMessage gives the English).
CAVE_REPORT_EXPORT QString templateErrorsText(const QString& file, const QList<TemplateError>& errors,
                                              const TemplateText& text);

struct CAVE_REPORT_EXPORT FieldDeclaration {
    QString name;
    QString type; // "string", "integer", "float", "currency", "date", "dateTime", "time",
                  // "boolean", "memo", "blob", "picture"
};

struct CAVE_REPORT_EXPORT PipelineDeclaration {
    QString name;
    QString master;
    QList<FieldLink> links;
    QList<FieldDeclaration> fields;
};

class CAVE_REPORT_EXPORT TemplateReader {
  public:
    // Reads the file (a path or a ":/" resource), validates it against the
    // report's pipelines and handlers and, when valid, replaces the layout.
    // Throws TemplateLoadError otherwise (the layout stays as it was).
    void loadInto(TqlReport& report, const QString& file);

    // The same without throwing: the errors, empty on success.
    [[nodiscard]] QList<TemplateError> read(TqlReport& report, const QByteArray& bytes);

    // What a template declares, for tools that build sample data (empty when
    // the JSON cannot be read).
    static QList<PipelineDeclaration> declaredPipelines(const QByteArray& bytes);
    static QStringList declaredHandlers(const QByteArray& bytes);
};

} // namespace cave::report
