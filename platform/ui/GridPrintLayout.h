// Where a grid printout puts things: the font scale, the width of every
// column (wide enough for its caption and every value, so that nothing is
// cut), the bands of columns printed side by side, the height of every line
// and the lines of each page. The grid is shrunk to the page width down to
// a readable size; beyond it the columns are split across pages and the key
// columns repeated on each.
#pragma once

#include "GridExportData.h"
#include "GridPrintSettings.h"

#include <QFont>
#include <QList>
#include <QRectF>

class QFontMetricsF;
class QPaintDevice;

namespace cave::ui {

// One printed line: a record, a group caption, a detail row...
struct PrintLine {
    RowKind kind = RowKind::Master;
    int depth = 0;
    int level = -1;
    QString text;      // group and level captions
    QStringList cells; // one text per column of its table
    bool footer = false;
};

class GridPrintLayout {
  public:
    static constexpr double kFontPoints = 8;     // the grid's size on paper
    static constexpr double kReadablePoints = 6; // shrunk no further

    void build(const QList<PrintLine>& lines, const GridExportData& data, const GridPrintSettings& settings,
               const QPaintDevice& device, const QRectF& area, const QString& family);

    QFont font(bool bold = false) const;
    double scale() const { return m_scale; }
    double padding() const { return m_padding; }
    double indent() const { return m_indent; }
    double titleHeight() const { return m_titleHeight; }
    double captionHeight() const { return m_captionHeight; }
    double footerHeight() const { return m_footerHeight; }
    // Column widths of the grid and of each detail level, in device units.
    const QList<double>& widths() const { return m_widths; }
    const QList<double>& levelWidths(int level) const { return m_levelWidths.at(level); }
    // Grid column indexes printed on each band of pages, key columns first.
    const QList<QList<int>>& bands() const { return m_bands; }
    double lineHeight(int line) const { return m_heights.at(line); }
    // Lines [first, end) of each row of pages.
    const QList<std::pair<int, int>>& rowPages() const { return m_rowPages; }
    // The group captions a row of pages repeats above its lines (outermost
    // first): those of the groups its first line continues.
    const QList<int>& repeatedCaptions(int rowPage) const { return m_repeated.at(rowPage); }

    // Word wrap, or wrap anywhere when a word is wider than the cell.
    static int wrapFlags(const QFontMetricsF& metrics, const QString& text, double width);

  private:
    void measureColumns(const QList<PrintLine>& lines, const GridExportData& data, const QPaintDevice& device);
    void splitIntoBands(const QStringList& keyIds, const GridExportData& data);
    double cellHeight(const QString& text, double width, const QFontMetricsF& metrics) const;
    void measureLines(const QList<PrintLine>& lines, const GridExportData& data, const QPaintDevice& device);
    void paginate(const QList<PrintLine>& lines, double room);
    // Whether a page may end before `line`: a footer stays with its group's
    // last rows, a caption with what follows it.
    static bool mayBreakBefore(const QList<PrintLine>& lines, int line);

    QString m_family;
    QRectF m_area;
    double m_scale = 1;
    double m_padding = 0;
    double m_indent = 0;
    double m_titleHeight = 0;
    double m_captionHeight = 0;
    double m_footerHeight = 0;
    QList<double> m_widths;
    QList<QList<double>> m_levelWidths;
    QList<double> m_natural; // widths before the widest a column may take
    QList<QList<double>> m_levelNatural;
    QList<QList<int>> m_bands;
    QList<double> m_heights;
    QList<std::pair<int, int>> m_rowPages;
    QList<QList<int>> m_repeated;
};

} // namespace cave::ui
