// The bottle pictures of the drink types for the grid's bottle column: one
// combo item per type whose picture exists, each picture file loaded once
// and shared by the types that name it.
#pragma once

#include "GridColumn.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>

namespace cave::shell {

struct DrinkTypePicture {
    QVariant key;      // TAL_IDX
    QString type;      // TAL_TYPE
    QString imageFile; // TAL_IMAGE
};

class BottleImages {
  public:
    void clear();
    // Adds one item per type whose file exists in `folder` (ends with '/');
    // a file already loaded is not read again and its index is shared.
    void load(const QList<DrinkTypePicture>& types, const QString& folder);

    const QList<QPixmap>& images() const { return m_images; }
    const QList<int>& itemImages() const { return m_itemImages; } // image index per item
    // Items for the image combo: description TAL_TYPE, value TAL_IDX.
    const QList<ui::ComboItem>& items() const { return m_items; }
    int filesRead() const { return m_filesRead; }

  private:
    QList<QPixmap> m_images;
    QHash<QString, int> m_fileIndex; // file name -> image index, -1 when it did not load
    QList<int> m_itemImages;
    QList<ui::ComboItem> m_items;
    int m_filesRead = 0;
};

// "SELECT TAL_IDX, TAL_TYPE, TAL_IMAGE FROM L_TYPES_ALCOOLS WHERE TAL_IMAGE IS
// NOT NULL ORDER BY TAL_IDX" on the shared data module; empty on failure.
QList<DrinkTypePicture> readDrinkTypePictures();

} // namespace cave::shell
