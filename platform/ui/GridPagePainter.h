// Paints a grid snapshot on pages: title, column captions on every page,
// groups, records, detail levels, group footers, the footer, and the page
// number with the print date. Every value is printed whole (GridPrintLayout
// decides sizes and which columns go on which page).
#pragma once

#include "GridExportData.h"
#include "GridPrintLayout.h"
#include "GridPrintSettings.h"
#include "OpResult.h"
#include "PrintTexts.h"

#include <QColor>
#include <QDate>
#include <QRectF>

#include <functional>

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
    const GridPrintLayout& pageLayout() const { return m_layout; }
    // Every printed line in order (GridPrintLayout's line numbers).
    const QList<PrintLine>& lines() const { return m_lines; }
    // Rows of pages times bands of columns; a row's bands follow each other.
    int pageCount() const;
    void paintPage(QPainter& painter, int page) const;

    // Told of each page as it is painted (1-based, of all); may throw to stop.
    using PageStep = std::function<void(int page, int pages)>;
    // Every page onto a printer or PDF writer (its page layout is set from the settings).
    OpResult renderTo(QPagedPaintDevice& device, const PageStep& step = {});
    // A PDF file, written whole or not at all (also when a step throws).
    OpResult writePdf(const QString& path, const PageStep& step = {});

  private:
    struct CellLook {
        bool bold = false;
        QColor fill;          // none: the page's white
        bool centred = false; // captions
    };

    static const CellLook kCaptionLook;

    void flatten(const QList<ExportNode>& nodes, int depth);
    void paintLine(QPainter& painter, const PrintLine& line, const QList<int>& band, bool firstBand, double y,
                   double height) const;
    // The cells of `table` at the indexes `columns`, each as wide as `widths` says.
    void paintCells(QPainter& painter, const QList<ExportColumn>& table, const QList<int>& columns,
                    const QList<double>& widths, const QStringList& cells, QPointF at, double height,
                    const CellLook& look) const;
    void paintPageFrame(QPainter& painter, int page, const QList<int>& band) const;
    double bandWidth(const QList<int>& band) const;

    GridExportData m_data;
    GridPrintSettings m_settings;
    PrintTexts m_texts;
    QDate m_date = QDate::currentDate();
    QList<PrintLine> m_lines;
    QRectF m_area;
    QString m_family;
    GridPrintLayout m_layout;
};

} // namespace cave::ui
