// Page settings of a grid printout (paper, orientation, margins in mm, title).
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

namespace cave::ui {

struct GridPrintSettings {
    QString title;
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QMarginsF margins = QMarginsF(12.7, 12.7, 12.7, 12.7);
    double headerMm = 6.35; // band for the title, inside the top margin
    double footerMm = 6.35; // band for the page number, inside the bottom margin
    // Ids of the columns printed on every page when the columns need several
    // pages side by side; empty: the first column.
    QStringList keyColumns;

    QPageLayout pageLayout() const { return QPageLayout(paper, orientation, margins, QPageLayout::Millimeter); }
};

} // namespace cave::ui
