// A snapshot of what a grid shows, every group and detail level open: the
// input of the exporters and of the grid's printout.
#pragma once

#include "GridRoles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace cave::ui {

class GroupingModel;

struct ExportColumn {
    QString id;
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;
    int width = 80;
};

struct ExportNode {
    RowKind kind = RowKind::Master;
    QString text;        // Group and Level rows: their caption
    QStringList cells;   // Master, GroupFooter, Detail rows: one text per column of their table
    QVariantList values; // Master and Detail rows: the stored value behind each cell
    int level = -1;      // Level and Detail rows: index into GridExportData::levels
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
    QStringList footer;     // one text per column; empty without footer summaries
    int recordCount = 0;
};

// Walks the whole tree of the model; columns are the grid's visible columns
// in display order (indexes into the model's columns).
GridExportData buildExportData(const GroupingModel& model, const QList<int>& columns, const QString& title = QString());

} // namespace cave::ui
