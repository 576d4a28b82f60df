/*
 * Reads the drink types that have a picture and turns them into the bottle column's combo items.
 * readDrinkTypePictures queries the shared data module inside a session and a transaction and
 * returns one entry per row. load then reads each picture file once and shares the resulting image
 * between all types that name it. clear empties the images, the file index, the item lists and the
 * file counter, so the next load reads every file again.
 */
#include "BottleImages.h"

#include "VariantText.h"

#include "DM_Objet.h"
#include "DataModuleSession.h"
#include "PictureLoader.h"
#include "TransactionGuard.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace cave::shell {

namespace {

} // namespace

void BottleImages::clear()
{
    m_images.clear();
    m_fileIndex.clear();
    m_itemImages.clear();
    m_items.clear();
    m_filesRead = 0;
}

void BottleImages::load(const QList<DrinkTypePicture>& types, const QString& folder)
{
    for (const DrinkTypePicture& t : types) {
        auto known = m_fileIndex.constFind(t.imageFile);
        // -1 means the file is not yet known in this cache.
        int index = known == m_fileIndex.constEnd() ? -1 : *known;
        if (known == m_fileIndex.constEnd()) {
            const QString path = folder + t.imageFile;
            // An empty name or a file that is missing is not recorded, so the same name is checked
            // again when it comes up.
            if (t.imageFile.isEmpty() || !QFileInfo(path).isFile())
                continue;
            ++m_filesRead;
            const QPixmap pixmap = ui::loadPicture(path, ui::Transparency::BottomLeft);
            // A file that exists but gives a null picture keeps the index -1; the index records
            // it, so that type and later ones naming it get no item.
            if (!pixmap.isNull()) {
                index = int(m_images.size());
                m_images.append(pixmap);
            }
            m_fileIndex.insert(t.imageFile, index); // a file that does not load is not read again
        }
        if (index < 0)
            continue;
        // m_itemImages and m_items grow together, so position i in both lists refers to the same
        // type.
        m_itemImages.append(index);
        m_items.append({t.key, t.type, m_images.at(index)});
    }
}

QList<DrinkTypePicture> readDrinkTypePictures()
{
    QList<DrinkTypePicture> out;
    // Without the shared data module the list is empty.
    if (!DM_Objet)
        return out;
    try {
        integrity::DataModuleSession session(*DM_Objet);
        TransactionGuard read(*DM_Objet, TransactionGuard::JoinOrOwn);
        QSqlQuery query = DM_Objet->query();
        query.setForwardOnly(true);
        if (query.exec(QStringLiteral("SELECT TAL_IDX, TAL_TYPE, TAL_IMAGE FROM L_TYPES_ALCOOLS "
                                      "WHERE TAL_IMAGE IS NOT NULL ORDER BY TAL_IDX"))) {
            while (query.next())
                out.append({query.value(0), textOf(query.value(1)), textOf(query.value(2)).trimmed()});
        } else {
            // A failed query is only logged, and the list stays empty.
            qWarning().noquote() << query.lastError().text();
        }
        query.finish();
        // The commit result is ignored, because the query only reads.
        static_cast<void>(read.commit());
    } catch (const DataError& error) {
        // Data errors are logged, and any rows read before the error are still returned.
        qWarning().noquote() << error.message();
    }
    return out;
}

} // namespace cave::shell
