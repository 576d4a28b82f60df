// The files one upload sends, written to the data folder: the wine's row of
// VINS (N), its varieties ("cep_" + N, when it has any) and its producer
// ("pro_" + N, when it has one), each as ';'-separated text.
#pragma once

#include "Result.h"

#include <QStringList>

namespace cave {
class TDM_Objet;
}

namespace cave::winesheet {

struct UploadNames {
    QString wine, varieties, producer; // N, "cep_" + N, "pro_" + N
    explicit UploadNames(const QString& n)
        : wine(n), varieties(QStringLiteral("cep_") + n), producer(QStringLiteral("pro_") + n)
    {
    }
    QStringList all() const { return {wine, varieties, producer}; }
};

// The paths of the files written, in sending order.
Result<QStringList> writeUploadFiles(TDM_Objet& dm, int wineKey, const QString& folder, const UploadNames& names,
                                     const QString& userName);

// Removes the files of an earlier upload from `folder`.
void removeUploadFiles(const QString& folder, const UploadNames& names);

} // namespace cave::winesheet
