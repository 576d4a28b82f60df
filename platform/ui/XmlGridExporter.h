// Grid export as XML: columns, then groups, records with their detail
// levels, group summaries and the footer, nested as the grid shows them.
#pragma once

#include "GridExporter.h"

namespace cave::ui {

class XmlGridExporter : public GridExporter {
  public:
    QString fileExtension() const override { return QStringLiteral("xml"); }
    OpResult write(const GridExportData& data, QIODevice& device) const override;
};

} // namespace cave::ui
