// A stored arrangement of one grid view: column order, widths, visibility,
// grouping, sorting, filter, summaries and the detail levels' columns.
// Stored as versioned INI text (the "*.grd" files and the plug-ins' grid
// files).
#pragma once

#include "OpResult.h"
#include "Summary.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace cave::ui {

struct GridLayout {
    static constexpr int kVersion = 1;

    struct Column {
        QString id;
        int width = 0;
        bool visible = true;
    };
    struct Level {
        QString name;
        QList<Column> columns; // in display order
    };

    QList<Column> columns; // in display order
    QStringList grouping;  // outermost first
    QString sortColumn;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    QMap<QString, QString> filters; // column id -> filter-row text
    bool hasSummaries = false;
    QList<SummaryItem> footerSummaries;
    QList<SummaryItem> groupSummaries;
    QList<Level> levels;
};

struct [[nodiscard]] LayoutRead {
    GridLayout layout;
    // Empty when read; a language key (section "F_Main") for a file that is
    // not a layout of this program, else the system's reason.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

QByteArray layoutToText(const GridLayout& layout);
LayoutRead layoutFromText(const QByteArray& text);

// Written through a temporary file; an existing file is replaced only when
// the new one is complete.
OpResult saveLayoutFile(const QString& path, const GridLayout& layout);
LayoutRead loadLayoutFile(const QString& path);

} // namespace cave::ui
