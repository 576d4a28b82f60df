/*
 * Writes a snapshot to a file through CheckedSaveFile. An open failure returns at once, a write
 * failure is passed to fail, and commit gives the result.
 */
#include "GridExporter.h"

#include "CheckedWrite.h"

namespace cave::ui {

OpResult GridExporter::writeFile(const GridExportData& data, const QString& path, const std::atomic<bool>* stop) const
{
    CheckedSaveFile file(path);
    file.setStop(stop);
    if (const OpResult opened = file.open(); !opened)
        return opened;
    if (const OpResult written = write(data, file.device()); !written)
        file.fail(written.error());
    return file.commit();
}

} // namespace cave::ui
