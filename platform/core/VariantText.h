// Text of a value read from the database: text BLOBs and CHARACTER SET NONE
// columns come back as bytes holding UTF-8.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace cave {

inline QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
}

} // namespace cave
