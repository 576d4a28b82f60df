/*
 * Builds in-memory QStandardItemModel tables for the grid tests: a five-wine cellar, the grid
 * columns that show it, a purchases table, and a detail level that hangs the purchases under each
 * wine. makeTable is the shared builder that every table goes through, and the column lists are
 * made with makeColumn.
 */
#include "CellarFixture.h"

namespace cave::ui::test {

std::unique_ptr<QStandardItemModel> makeTable(const QStringList& fields, const QList<QVariantList>& rows)
{
    // QVariantList::value returns an invalid QVariant past the end, so a row shorter than the
    // field list leaves its trailing cells null.
    auto model = std::make_unique<QStandardItemModel>(int(rows.size()), int(fields.size()));
    model->setHorizontalHeaderLabels(fields);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < fields.size(); ++c)
            model->setData(model->index(r, c), rows[r].value(c), Qt::EditRole);
    }
    return model;
}

std::unique_ptr<QStandardItemModel> makeCellar()
{
    const QStringList fields = {QStringLiteral("VIN_IDX"),    QStringLiteral("VIN_DOMAINE_CHATEAU"),
                                QStringLiteral("PAY_NOM"),    QStringLiteral("REG_NOM"),
                                QStringLiteral("VIN_QTE"),    QStringLiteral("VIN_VALEUR_TOTALE"),
                                QStringLiteral("TAL_COULEUR")};
    // Read as UTF-8 so that accented names such as "Château Pérac" keep their letters.
    const auto s = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
    // The gaps are deliberate: wine 2 has no stock and no colour, and wine 5 has no total value
    // and no colour. Filter, summary and check-box tests rely on them.
    return makeTable(fields, {
                                 {1, s("Clos des Tuiles"), s("France"), s("Bordeaux"), 6, 120.0, 255},
                                 {2, s("Domaine Vasse"), s("France"), s("Bourgogne"), 0, 0.0, QVariant()},
                                 {3, s("Bodega Alta"), s("Espagne"), s("Rioja"), 12, 96.5, 65280},
                                 {4, s("Château Pérac"), s("France"), s("Bordeaux"), 3, 75.0, 255},
                                 {5, s("Cantina Rossa"), s("Italie"), s("Piémont"), 2, QVariant(), QVariant()},
                             });
}

QList<GridColumn> cellarColumns()
{
    QList<GridColumn> cols;
    cols << makeColumn(QStringLiteral("VIN_IDX"), QStringLiteral("N°"), 40, ColumnKind::Number)
         << makeColumn(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("Domaine"), 150)
         << makeColumn(QStringLiteral("PAY_NOM"), QStringLiteral("Pays"))
         << makeColumn(QStringLiteral("REG_NOM"), QStringLiteral("Région"))
         << makeColumn(QStringLiteral("VIN_QTE"), QStringLiteral("Qté"), 40, ColumnKind::Number)
         << makeColumn(QStringLiteral("VIN_VALEUR_TOTALE"), QStringLiteral("Valeur"), 70, ColumnKind::Number);
    // IMAGE and COLOR have no field name, so they are found through their name instead.
    GridColumn image = makeColumn(QString(), QStringLiteral("Image"), 40, ColumnKind::Picture);
    image.name = QStringLiteral("IMAGE");
    GridColumn colour = makeColumn(QString(), QStringLiteral("IC"), 30);
    colour.name = QStringLiteral("COLOR");
    cols << image << colour;
    return cols;
}

std::unique_ptr<QStandardItemModel> makePurchases()
{
    // Wine 1 has two purchases and wine 3 has one; purchase 13 points to wine 99, which the cellar
    // lacks.
    return makeTable({QStringLiteral("ENT_IDX"), QStringLiteral("ENT_CODE_VIN"), QStringLiteral("ENT_QTE")},
                     {{10, 1, 6}, {11, 1, 2}, {12, 3, 12}, {13, 99, 1}});
}

} // namespace cave::ui::test

namespace cave::ui::test {

DetailLevel purchaseLevel(QAbstractItemModel* purchases)
{
    DetailLevel level;
    level.name = QStringLiteral("Entrees");
    level.caption = QStringLiteral("Entrées");
    level.model = purchases;
    // A purchase belongs to the wine whose VIN_IDX equals its ENT_CODE_VIN.
    level.masterKeyField = QStringLiteral("VIN_IDX");
    level.detailKeyField = QStringLiteral("ENT_CODE_VIN");
    level.columns = {makeColumn(QStringLiteral("ENT_IDX"), QStringLiteral("N°")),
                     makeColumn(QStringLiteral("ENT_QTE"), QStringLiteral("Qté"))};
    return level;
}

} // namespace cave::ui::test
