// A small cellar as a plain item model, for grid tests.
#pragma once

#include "DetailLevel.h"
#include "GridColumn.h"

#include <QStandardItemModel>
#include <QVariantList>

#include <memory>

namespace cave::ui::test {

// Fields: VIN_IDX, VIN_DOMAINE_CHATEAU, PAY_NOM, REG_NOM, VIN_QTE, VIN_VALEUR_TOTALE, TAL_COULEUR.
std::unique_ptr<QStandardItemModel> makeCellar();

// A table with the given field names and rows (values as typed).
std::unique_ptr<QStandardItemModel> makeTable(const QStringList& fields, const QList<QVariantList>& rows);

// Columns over the cellar, plus the unbound IMAGE (picture) and COLOR columns.
QList<GridColumn> cellarColumns();

// Purchases: ENT_IDX, ENT_CODE_VIN, ENT_QTE.
std::unique_ptr<QStandardItemModel> makePurchases();

// The purchases as the detail level "Entrees" under each wine.
DetailLevel purchaseLevel(QAbstractItemModel* purchases);

} // namespace cave::ui::test
