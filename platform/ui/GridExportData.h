// A snapshot of what a grid shows, every group and detail level open: the
// input of the exporters and of the grid's printout.
#pragma once

#include "GridColumn.h"
#include "GridRoles.h"
#include "ValueFormat.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace cave::ui {

class GroupingModel;

struct ExportColumn {
    QString id;
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;
    int width = 80;
};

// How the cells of one table become texts: its visible columns and the
// locale of the snapshot.
struct CellFormat {
    QList<GridColumn> columns;
    QLocale locale;
};

// The cells of one row: stored values whose texts are formatted only when
// asked for (records), summaries (a text per cell and, where one summary
// fills the cell, its value and picture), or plain texts.
class ExportCells {
  public:
    ExportCells() = default;
    ExportCells(QVariantList values, std::shared_ptr<const CellFormat> format);
    ExportCells(QStringList texts);
    ExportCells(QStringList texts, QVariantList values, QStringList pictures);

    qsizetype size() const { return m_format ? m_values.size() : m_texts.size(); }
    bool isEmpty() const { return size() == 0; }
    // The text the grid shows for cell i (an empty text outside the row).
    QString text(qsizetype i) const;
    QString operator[](qsizetype i) const { return text(i); }
    // The stored value behind cell i; null for plain texts.
    QVariant value(qsizetype i) const { return m_values.value(i); }
    // Whether text(i) is not empty, formatting only where the value leaves it open.
    bool hasText(qsizetype i) const;
    QStringList texts() const;
    // Cell i as a number, when the grid shows it as one: not for drop-down,
    // check box or picture columns, whose texts are what the user reads.
    std::optional<CellNumber> number(qsizetype i) const;

  private:
    QVariantList m_values;
    std::shared_ptr<const CellFormat> m_format;
    QStringList m_texts;
    QStringList m_pictures; // summaries
};

struct ExportNode {
    RowKind kind = RowKind::Master;
    QString text;      // Group and Level rows: their caption
    ExportCells cells; // Master, GroupFooter, Detail rows: one cell per column of their table
    int level = -1;    // Level and Detail rows: index into GridExportData::levels
    QList<ExportNode> children;
};

struct ExportLevel {
    QString name;
    QString caption;
    QList<ExportColumn> columns;
};

struct GridExportData {
    QString title;
    QList<ExportColumn> columns; // visible columns in display order
    QList<ExportLevel> levels;
    QList<ExportNode> rows; // groups or records
    ExportCells footer;     // one cell per column; empty without footer summaries
    int recordCount = 0;
};

// Walks the whole tree of the model; columns are the grid's visible columns
// in display order (indexes into the model's columns).
GridExportData buildExportData(const GroupingModel& model, const QList<int>& columns, const QString& title = QString());

} // namespace cave::ui
