// One export format of a grid: writes a snapshot to any device.
#pragma once

#include "OpResult.h"

#include <QString>

#include <atomic>

class QIODevice;

namespace cave::ui {

struct GridExportData;

class GridExporter {
  public:
    virtual ~GridExporter() = default;
    virtual QString fileExtension() const = 0;
    virtual OpResult write(const GridExportData& data, QIODevice& device) const = 0;
    // Replaces the file at `path` whole, or leaves it as it was and says why.
    // When `stop` is set while it writes, it stops and leaves the file as it was.
    virtual OpResult writeFile(const GridExportData& data, const QString& path,
                               const std::atomic<bool>* stop = nullptr) const;
};

} // namespace cave::ui
