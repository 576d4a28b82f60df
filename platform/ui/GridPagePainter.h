// Lays a grid snapshot out on pages and paints them: title, column
// captions on every page, groups, records, detail levels, group footers,
// the footer, and the page number with the print date.
#pragma once

#include "GridExportData.h"
#include "GridPrintSettings.h"
#include "OpResult.h"
#include "PrintTexts.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QRectF>

class QPagedPaintDevice;
class QPainter;

namespace cave::ui {

class GridPagePainter {
  public:
    GridPagePainter(const GridExportData& data, const GridPrintSettings& settings, const PrintTexts& texts);

    void setPrintDate(const QDate& date) { m_date = date; }
    void setSettings(const GridPrintSettings& settings) { m_settings = settings; }
    const GridPrintSettings& settings() const { return m_settings; }

    // Measures for the painter's device; area: the printable area in device units.
    void layout(QPainter& painter, const QRectF& area);
    int pageCount() const;
    void paintPage(QPainter& painter, int page) const;

    // Every page onto a printer or PDF writer (its page layout is set from the settings).
    OpResult renderTo(QPagedPaintDevice& device);
    // A PDF file, written whole or not at all.
    OpResult writePdf(const QString& path);

  private:
    struct Line {
        RowKind kind = RowKind::Master;
        int depth = 0;
        int level = -1;
        QString text;
        QStringList cells;
        bool footer = false;
    };

    struct CellLook {
        bool bold = false;
        QColor fill;          // none: the page's white
        bool centred = false; // captions
    };

    static const CellLook kCaptionLook;

    void flatten(const QList<ExportNode>& nodes, int depth);
    void paintLine(QPainter& painter, const Line& line, double y) const;
    void paintCells(QPainter& painter, const QList<ExportColumn>& columns, const QStringList& cells, double x, double y,
                    const CellLook& look) const;
    void paintPageFrame(QPainter& painter, int page) const;
    double columnsWidth(const QList<ExportColumn>& columns) const;
    int linesPerPage() const;

    GridExportData m_data;
    GridPrintSettings m_settings;
    PrintTexts m_texts;
    QDate m_date = QDate::currentDate();
    QList<Line> m_lines;
    QRectF m_area;
    QFont m_font;
    double m_lineHeight = 1;
    double m_titleHeight = 0;
    double m_footerHeight = 0;
    double m_scale = 1; // device units per layout unit (screen pixel)
    double m_indent = 0;
};

} // namespace cave::ui
