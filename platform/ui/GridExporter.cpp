#include "GridExporter.h"

#include "CheckedWrite.h"

namespace cave::ui {

OpResult exportToFile(const GridExporter& exporter, const GridExportData& data, const QString& path)
{
    return exporter.writeFile(data, path);
}

OpResult GridExporter::writeFile(const GridExportData& data, const QString& path) const
{
    CheckedSaveFile file(path);
    if (const OpResult opened = file.open(); !opened)
        return opened;
    if (const OpResult written = write(data, file.device()); !written)
        file.fail(written.error());
    return file.commit();
}

} // namespace cave::ui
