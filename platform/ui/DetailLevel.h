// A detail level: rows of another table shown under each record, joined on
// a key (purchases and exits under each wine).
#pragma once

#include "GridColumn.h"

#include <QList>
#include <QPointer>
#include <QString>

class QAbstractItemModel;

namespace cave::ui {

struct DetailLevel {
    QString name;                       // identity of the level
    QString caption;                    // shown above its rows
    QPointer<QAbstractItemModel> model; // null: the level has no rows
    QString masterKeyField;             // field of the record, e.g. VIN_IDX
    QString detailKeyField;             // field of the detail row, e.g. ENT_CODE_VIN
    QList<GridColumn> columns;
    bool visible = true;
};

} // namespace cave::ui
