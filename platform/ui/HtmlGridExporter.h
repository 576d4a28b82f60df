// Grid export as one HTML page: a table with group rows, group footers,
// detail levels as nested tables and the footer.
#pragma once

#include "GridExporter.h"

namespace cave::ui {

class HtmlGridExporter : public GridExporter {
  public:
    QString fileExtension() const override { return QStringLiteral("html"); }
    OpResult write(const GridExportData& data, QIODevice& device) const override;
};

} // namespace cave::ui
