// The columns, detail levels and summaries of the main window's wine grid.
#pragma once

#include "DetailLevel.h"
#include "GridColumn.h"
#include "Summary.h"

#include <QList>
#include <QString>

namespace cave::shell::wine {

// Column ids that are not a field name.
inline const QString kBottleColumn = QStringLiteral("BOTTLE");   // bottle picture, on VIN_CODE_TYPE_ALCOOL
inline const QString kColourColumn = QStringLiteral("COLOR");    // colour cell
inline const QString kThumbnailColumn = QStringLiteral("IMAGE"); // label thumbnail
inline const QString kLabelColumn = QStringLiteral("VIN_ETIQUETTE");
inline const QString kScoreColumn = QStringLiteral("VIN_NOTE_ETOILES");
inline const QString kIndicatorColumn = QStringLiteral("INDIC_BOIRE");
inline const QString kWineryColumn = QStringLiteral("VIN_DOMAINE_CHATEAU");
inline const QString kTypeColumn = QStringLiteral("TAL_TYPE");
inline const QString kKeyField = QStringLiteral("VIN_IDX");

// Detail level names.
inline const QString kEntriesLevel = QStringLiteral("Entrees");
inline const QString kExitsLevel = QStringLiteral("Sorties");
inline const QString kTastingLevel = QStringLiteral("Degustation");

inline constexpr int kScoreMinWidth = 110;

QList<ui::GridColumn> columns();
QList<ui::DetailLevel> detailLevels();
QList<ui::SummaryItem> footerSummaries();
QList<ui::SummaryItem> groupSummaries();

} // namespace cave::shell::wine
