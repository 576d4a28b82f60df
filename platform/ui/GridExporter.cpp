#include "GridExporter.h"

#include <QSaveFile>

namespace cave::ui {

OpResult exportToFile(const GridExporter& exporter, const GridExportData& data, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OpResult::failure(file.errorString());
    const OpResult written = exporter.write(data, file);
    if (!written)
        return written;
    if (!file.commit())
        return OpResult::failure(file.errorString());
    return OpResult();
}

} // namespace cave::ui
