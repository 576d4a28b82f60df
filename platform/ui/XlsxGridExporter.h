// Grid export as a spreadsheet (.xlsx): a header row, typed cells (numbers
// as numbers, dates as dates), groups and detail levels as outline levels,
// group summaries and the footer.
#pragma once

#include "GridExporter.h"

namespace cave::ui {

class XlsxGridExporter : public GridExporter {
  public:
    QString fileExtension() const override { return QStringLiteral("xlsx"); }
    OpResult write(const GridExportData& data, QIODevice& device) const override;
    // The library writes the workbook itself: into a file beside `path`,
    // which replaces `path` only when the library reported no error.
    OpResult writeFile(const GridExportData& data, const QString& path,
                       const std::atomic<bool>* stop = nullptr) const override;

  private:
    OpResult writeBook(const GridExportData& data, const QString& path) const;
};

} // namespace cave::ui
