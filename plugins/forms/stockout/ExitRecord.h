// One exit of bottles and the friends who shared it, as the exit form edits them.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace cave::stockout {

struct ExitRecord {
    int key = 0; // SOR_IDX; 0 for a new exit
    int wineKey = 0;
    std::optional<QDate> date;
    int quantity = 1;
    QString comment;
    int storedQuantity = 0; // SOR_QTE as stored; 0 for a new exit

    bool isNew() const { return key == 0; }
};

// A row of VINS_AMIS with its friend's name.
struct FriendRow {
    int key = 0;        // VAM_IDX; 0 until stored
    QVariant friendKey; // VAM_CODE_AMI, null when none
    QString name;       // the friend's name as shown or typed
    QString comment;
    bool changed = false; // new, or edited since it was loaded
};

// A row of AMIS.
struct Friend {
    int key = 0;
    QString name;
};

} // namespace cave::stockout
