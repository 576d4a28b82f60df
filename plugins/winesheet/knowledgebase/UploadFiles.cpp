/*
 * Writes the files of one wine's upload into a folder and removes them again. The files are the
 * wine row from VINS, its variety rows and its producer row, each loaded through TDM_Objet and
 * written as UTF-8 ';'-separated text. writeUploadFiles returns the paths in the order written,
 * which the upload window lists and sends.
 */
#include "UploadFiles.h"

#include "CheckedWrite.h"
#include "DM_Objet.h"
#include "SemicolonCsv.h"
#include "SqlLiteral.h"

#include <QFile>

namespace cave::winesheet {

namespace {

QString keyIs(const char* column, int key)
{
    // Builds a filter such as "VIN_IDX = 42", with the key passed through sql::literal as an
    // integer.
    return QLatin1String(column) + QStringLiteral(" = ") + sql::literal(key, sql::ValueKind::Integer);
}

Status writeText(const QString& path, const QString& text)
{
    return writeFileWhole(path, text.toUtf8());
}

} // namespace

Result<QStringList> writeUploadFiles(TDM_Objet& dm, int wineKey, const QString& folder, const UploadNames& names,
                                     const QString& userName)
{
    QStringList written;
    try {
        memdata::MemData wine;
        dm.LoadTable(QStringLiteral("VINS"), wine, false, QString(), keyIs("VIN_IDX", wineKey));
        if (wine.isEmpty())
            return Result<QStringList>::failure(QStringLiteral("No wine %1").arg(wineKey));
        wine.edit();
        // The user name is set in the loaded copy, so the written row carries it.
        wine.setValue(QStringLiteral("VIN_NOM_CAVE_UTILISATEUR"), userName);
        wine.post();
        const int producerKey = wine.value(QStringLiteral("VIN_CODE_PRODUCTEUR")).toInt();
        // A write failure returns at once; files already written stay in the folder.
        if (const Status s = writeText(folder + names.wine, semicolonText(wine)); !s)
            return Result<QStringList>::failure(s);
        written << folder + names.wine;

        memdata::MemData varieties;
        dm.LoadTable(QStringLiteral("VINS_CEPAGES"), varieties, false, QStringLiteral("VCE_IDX"),
                     keyIs("VCE_CODE_VIN", wineKey));
        if (!varieties.isEmpty()) {
            if (const Status s = writeText(folder + names.varieties, semicolonText(varieties)); !s)
                return Result<QStringList>::failure(s);
            written << folder + names.varieties;
        }

        memdata::MemData producer;
        // A producer key of 0 or below means none, and no query is made.
        if (producerKey > 0)
            dm.LoadTable(QStringLiteral("PRODUCTEURS"), producer, false, QString(), keyIs("PRO_IDX", producerKey));
        if (producerKey > 0 && !producer.isEmpty()) {
            if (const Status s = writeText(folder + names.producer, semicolonText(producer)); !s)
                return Result<QStringList>::failure(s);
            written << folder + names.producer;
        }
    } catch (const DataError& error) {
        return Result<QStringList>::failure(error.message());
    }
    return Result<QStringList>::success(written);
}

void removeUploadFiles(const QString& folder, const UploadNames& names)
{
    // Missing files are ignored; all three names are tried.
    for (const QString& name : names.all())
        QFile::remove(folder + name);
}

} // namespace cave::winesheet
