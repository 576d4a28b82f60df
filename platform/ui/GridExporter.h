// One export format of a grid: writes a snapshot to any device.
#pragma once

#include "OpResult.h"

#include <QString>

class QIODevice;

namespace cave::ui {

struct GridExportData;

class GridExporter {
  public:
    virtual ~GridExporter() = default;
    virtual QString fileExtension() const = 0;
    virtual OpResult write(const GridExportData& data, QIODevice& device) const = 0;
};

// Writes through a temporary file that replaces path only when complete.
OpResult exportToFile(const GridExporter& exporter, const GridExportData& data, const QString& path);

} // namespace cave::ui
