// Helpers of the report engine tests: in-memory tables from rows, templates
// from JSON text, golden page-model files.
#pragma once

#include "MemData.h"
#include "TqlReport.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace cave::report::test {

std::unique_ptr<memdata::MemData> makeTable(const std::vector<memdata::MemField>& fields,
                                            const QList<QVariantList>& rows);

// A report with fixed print time and locale (en_GB), so dumps repeat.
std::unique_ptr<TqlReport> makeReport();

// Loads template text; answers the errors joined ("" when it loaded).
QString loadTemplateText(TqlReport& report, const QByteArray& json);

// Compares the document's text dump with data/golden/<name>.txt; with
// CORKHAVEN_UPDATE_GOLDEN=1 the file is written instead. Answers "" when equal.
QString compareGolden(const ReportDocument& document, const QString& name);

// Writes a small one-colour PNG and answers its path.
QString writePicture(const QString& folder, const QString& name, const QColor& colour, int w = 20, int h = 10);

} // namespace cave::report::test
