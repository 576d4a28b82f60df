/*
 * Builds the general tab of the wine sheet: the wine panel on the left, the label picture with its
 * button and the stock box on the right, and below them a purchase entry panel that starts hidden.
 * Wine fields bind to the wine source and entry fields to the purchase source through binding
 * objects, and each lookup takes its rows from a reference table held by TDM_Winesheet. Buttons,
 * bindings and panels are stored in public members for the owner to connect and show; the tab
 * connects no signals itself. Lookup clear buttons are gathered in clearButtons.
 */
#include "GeneralTab.h"

#include "DM_Winesheet.h"
#include "DateEdit.h"
#include "Globals.h"
#include "Language.h"
#include "PictureLoader.h"
#include "Settings.h"
#include "StarRating.h"
#include "VinEditors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace cave::winesheet {

using namespace ui::dataaware;

GeneralTab::GeneralTab(TDM_Winesheet& data, RecordSource* wine, RecordSource* purchase, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_General"));
    // Row 0 holds the wine panel (column 0) and the side column (column 1), row 1 the entry panel
    // across both, and the stretch on row 2 keeps both rows at the top.
    auto* grid = new QGridLayout(this);
    winePanel = buildWinePanel(data, wine);
    grid->addWidget(winePanel, 0, 0);
    auto* side = new QVBoxLayout;
    labelPicture = new QLabel(this);
    labelPicture->setObjectName(QStringLiteral("ImageEtiquette"));
    // A fixed 200 by 200 frame keeps the layout steady whatever picture the owner sets.
    labelPicture->setFixedSize(200, 200);
    labelPicture->setFrameShape(QFrame::StyledPanel);
    labelPicture->setAlignment(Qt::AlignCenter);
    labelButton = pictureButton(this, "BtnEtiquette", QStringLiteral("select32x32.bmp"),
                                GetLangText(QStringLiteral("WineLabel")));
    // The label button shows its text beside the icon as well as the hint.
    labelButton->setText(GetLangText(QStringLiteral("WineLabel")));
    labelButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    side->addWidget(labelPicture);
    side->addWidget(labelButton);
    side->addWidget(buildStock(wine));
    side->addStretch();
    grid->addLayout(side, 0, 1);
    entryPanel = buildEntryPanel(data, purchase);
    grid->addWidget(entryPanel, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
}

// Only buttons made here join clearButtons; the producer and supplier clear buttons come straight
// from pictureButton and are not in it.
QToolButton* GeneralTab::clearButton(QWidget* parent, const char* name, const QString& hint)
{
    QToolButton* b = pictureButton(parent, name, QStringLiteral("croix16x16.bmp"), hint);
    clearButtons << b;
    return b;
}

QWidget* GeneralTab::buildWinePanel(TDM_Winesheet& data, RecordSource* wine)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelVin"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // row advances with row++ on the last widget of each grid line.
    int row = 0;
    wineryName = new QComboBox(panel);
    wineryName->setObjectName(QStringLiteral("EdMRUNomDomaine"));
    // The binding calls this to fill its list: each call reloads the distinct winery names, trims
    // them and drops blanks; data is captured by reference and must outlive the binding.
    wineryBinding = new TextComboBinding(wine, QStringLiteral("VIN_DOMAINE_CHATEAU"), wineryName, [&data] {
        data.LoadWineryNames();
        QStringList names;
        for (int r = 0; r < data.MD_IncSearch.recordCount(); ++r)
            names << data.MD_IncSearch.rowValue(r, 0).toString().trimmed();
        names.removeAll(QString());
        return names;
    });
    grid->addWidget(caption(panel, "WineryName"), row, 0);
    // Spans columns 1 to 3, like every full-width line of this panel.
    grid->addWidget(wineryName, row++, 1, 1, 3);
    grid->addWidget(caption(panel, "Vintage"), row, 0);
    grid->addWidget(boundLine(panel, "EdCuvee", wine, "VIN_CUVEE"), row++, 1, 1, 3);
    // Kept as a member because the vintage, region and type also feed the chart stars.
    vintage = boundNumber(panel, "EdMillesime", wine, "VIN_MILLESIME", columns::year());
    grid->addWidget(caption(panel, "WineYear"), row, 0);
    grid->addWidget(vintage, row, 1);
    grid->addWidget(caption(panel, "AlcoholType"), row, 2);
    auto* type = new QHBoxLayout;
    type->addWidget(boundLookup(panel, "DBL_Couleur", wine, "VIN_CODE_TYPE_ALCOOL", &data.MD_F_L_Type_Alcool, "TAL_IDX",
                                "TAL_TYPE"),
                    1);
    type->addWidget(clearButton(panel, "ClearAlcoholType", GetLangText(QStringLiteral("ClearAlcoholType.Hint"))));
    grid->addLayout(type, row++, 3);
    grid->addWidget(caption(panel, "BottleSize"), row, 0);
    auto* size = new QHBoxLayout;
    size->addWidget(
        boundLookup(panel, "DBL_Format", wine, "VIN_CODE_FORMAT_BOUTEILLE", &data.MD_F_L_Formats, "FOR_IDX", "FOR_NOM"),
        1);
    size->addWidget(clearButton(panel, "ClearBottleSize", GetLangText(QStringLiteral("ClearBottleSize.Hint"))));
    grid->addLayout(size, row, 1);
    grid->addWidget(caption(panel, "Classification"), row, 2);
    auto* rank = new QHBoxLayout;
    rank->addWidget(boundLookup(panel, "DBL_Classement", wine, "VIN_CODE_CLASSEMENT", &data.MD_F_L_Classements,
                                "CLA_IDX", "CLA_NOM"),
                    1);
    rank->addWidget(clearButton(panel, "ClearClassification", GetLangText(QStringLiteral("ClearClassification.Hint"))));
    grid->addLayout(rank, row++, 3);
    grid->addWidget(caption(panel, "WineProducer"), row, 0);
    auto* producer = new QHBoxLayout;
    // Set only by picking: never typed, whatever the wine's state.
    QLineEdit* producerName = boundLine(panel, "Ed_Producteur", wine, "PRO_NOM", true);
    producer->addWidget(producerName, 1);
    selectProducer = pictureButton(panel, "BtnSelectProducer", QStringLiteral("select32x32.bmp"),
                                   GetLangText(QStringLiteral("SelectProducer.Hint"), QStringLiteral("F_Vin")));
    // No hint is given here and the button is not collected in clearButtons.
    clearProducer = pictureButton(panel, "ClearProducer", QStringLiteral("croix16x16.bmp"), QString());
    producer->addWidget(selectProducer);
    producer->addWidget(clearProducer);
    grid->addLayout(producer, row++, 1, 1, 3);
    grid->addWidget(buildOrigin(data, wine), row++, 0, 1, 4);
    grid->addWidget(buildYears(wine), row++, 0, 1, 4);
    grid->addWidget(caption(panel, "NotationStars"), row, 0);
    // The number of star pictures comes from the notation setting, read once when the panel is
    // built.
    stars = new StarRating(globals().imagesFolder, settings::GetNotationMaxPicture(), panel);
    stars->setObjectName(QStringLiteral("StarRating"));
    grid->addWidget(stars, row++, 1, 1, 3);
    return panel;
}

QWidget* GeneralTab::buildOrigin(TDM_Winesheet& data, RecordSource* wine)
{
    auto* box = new QGroupBox(GetLangText(QStringLiteral("Origin")), this);
    box->setObjectName(QStringLiteral("GroupOrigine"));
    auto* grid = new QGridLayout(box);
    // One row per origin level: country and region store their lookup binding in the member named,
    // the appellation keeps none.
    const struct {
        const char* caption;
        const char* name;
        const char* field;
        memdata::MemData* list;
        const char* key;
        const char* display;
        const char* clear;
        const char* hint;
        LookupBinding** binding;
    } rows[] = {
        {"Country", "DBL_Pays", "VIN_CODE_PAYS", &data.MD_F_L_Pays, "PAY_IDX", "PAY_NOM", "ClearCountry",
         "ClearCountry.Hint", &country},
        {"Region", "DBL_Region", "VIN_CODE_REGION", &data.MD_F_L_Regions, "REG_IDX", "REG_NOM", "ClearRegion",
         "ClearRegion.Hint", &region},
        {"Appellation", "DBL_Appellation", "VIN_CODE_APPELLATION", &data.MD_F_L_Appellations, "APP_IDX",
         "APP_NOM_APPELLATION", "ClearAppellation", "ClearAppellation.Hint", nullptr},
    };
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(caption(box, row.caption), r, 0);
        grid->addWidget(boundLookup(box, row.name, wine, row.field, row.list, row.key, row.display, row.binding), r, 1);
        grid->addWidget(clearButton(box, row.clear, GetLangText(QLatin1String(row.hint))), r++, 2);
    }
    grid->setColumnStretch(1, 1);
    originPicker = pictureButton(box, "BtnOrigine", QStringLiteral("select32x32.bmp"),
                                 GetLangText(QStringLiteral("ListCountryRegionAppellation")));
    // The picker spans the three origin rows in column 3.
    grid->addWidget(originPicker, 0, 3, 3, 1);
    return box;
}

QWidget* GeneralTab::buildYears(RecordSource* wine)
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* caption;
        const char* from;
        const char* fromField;
        const char* to;
        const char* toField;
    } rows[] = {
        {"ToDrink", "EdAboire", "VIN_BOIRE_DEBUT", "EdAnneeApogee", "VIN_BOIRE_FIN"},
        {"Apogee", "EdApogeeDebut", "VIN_APOGEE_DEBUT", "EdApogeeFin", "VIN_APOGEE_FIN"},
    };
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(caption(box, row.caption), r, 0);
        grid->addWidget(caption(box, "YearStart"), r, 1);
        grid->addWidget(boundNumber(box, row.from, wine, row.fromField, columns::year()), r, 2);
        grid->addWidget(caption(box, "YearEnd"), r, 3);
        grid->addWidget(boundNumber(box, row.to, wine, row.toField, columns::year()), r++, 4);
    }
    // r is 2 here, so temperatures take the line after the two year rows.
    grid->addWidget(caption(box, "Temperatures"), r, 0);
    grid->addWidget(caption(box, "Conservation"), r, 1);
    grid->addWidget(boundLine(box, "EdTempConservation", wine, "VIN_TEMP_CONSERVATION"), r, 2);
    grid->addWidget(caption(box, "Consumption"), r, 3);
    grid->addWidget(boundLine(box, "EdTempConsommation", wine, "VIN_TEMP_CONSOMMATION"), r, 4);
    return box;
}

QWidget* GeneralTab::buildStock(RecordSource* wine)
{
    auto* box = new QGroupBox(GetLangText(QStringLiteral("StockInformation")), this);
    auto* grid = new QGridLayout(box);
    const struct {
        const char* caption;
        const char* name;
        const char* field;
    } rows[] = {
        {"Bottles", "LblQte", "VIN_QTE"},
        {"StockIn", "LblEntrees", "VIN_ENTREES"},
        {"StockOut", "LblSorties", "VIN_SORTIES"},
    };
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(caption(box, row.caption), r, 0);
        // Stock counts are shown as labels only; they are the fields DuplicateWine clears on a new
        // vintage.
        grid->addWidget(boundLabel(box, row.name, wine, row.field), r++, 1);
    }
    auto* alert = new QCheckBox(GetLangText(QStringLiteral("MinimumAlarm")), box);
    alert->setObjectName(QStringLiteral("EdCheckStockMin"));
    new CheckBinding(wine, QStringLiteral("VIN_ALERTER_SEUIL"), alert, 1, 0);
    grid->addWidget(alert, r, 0);
    grid->addWidget(boundNumber(box, "EdSeuilAlerte", wine, "VIN_SEUIL_ALERTE", columns::whole()), r, 1);
    return box;
}

QFrame* GeneralTab::buildEntryPanel(TDM_Winesheet& data, RecordSource* purchase)
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelSaisieAchat"));
    panel->setFrameShape(QFrame::StyledPanel);
    // The white window colour only shows because the panel fills its own background.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    auto* grid = new QGridLayout(panel);
    auto* arrow = new QLabel(panel);
    arrow->setObjectName(QStringLiteral("ImageFleche"));
    arrow->setPixmap(
        ui::loadPicture(globals().imagesFolder + QStringLiteral("flechebleu.jpg"), ui::Transparency::None));
    // The arrow spans the four entry lines, aligned to the top.
    grid->addWidget(arrow, 0, 0, 4, 1, Qt::AlignTop);
    entryTitle = new QLabel(panel);
    entryTitle->setObjectName(QStringLiteral("LblTitreSaisie"));
    QFont bold = entryTitle->font();
    bold.setBold(true);
    entryTitle->setFont(bold);
    // The title starts empty; the owner sets its text.
    grid->addWidget(entryTitle, 0, 1, 1, 6);
    auto* date = new ui::DateEdit(panel);
    date->setObjectName(QStringLiteral("EdDateAchat"));
    new DateBinding(purchase, QStringLiteral("ENT_DATE"), date);
    grid->addWidget(caption(panel, "OrderDate"), 1, 1);
    grid->addWidget(date, 1, 2);
    grid->addWidget(caption(panel, "OrderQty"), 1, 3);
    grid->addWidget(boundNumber(panel, "EdQteAchat", purchase, "ENT_QTE", columns::quantity()), 1, 4);
    grid->addWidget(caption(panel, "OrderPrice"), 1, 5);
    grid->addWidget(boundNumber(panel, "EdPrixAchat", purchase, "ENT_PRIX_ACHAT", columns::money(), 2), 1, 6);
    grid->addWidget(caption(panel, "Supplier"), 2, 1);
    auto* supplierRow = new QHBoxLayout;
    // Suppliers come from MD_F_Fournisseurs, trimmed and sorted by LoadSuppliers; the binding is
    // kept in supplier.
    supplierRow->addWidget(boundLookup(panel, "DBL_Fournisseur", purchase, "ENT_CODE_FOURNISSEUR",
                                       &data.MD_F_Fournisseurs, "ADR_IDX", "ADR_NOM_COMPLET", &supplier),
                           1);
    clearSupplier = pictureButton(panel, "BtnClearFournisseur", QStringLiteral("croix16x16.bmp"),
                                  GetLangText(QStringLiteral("ClearSupplier.Hint"), QStringLiteral("F_Vin")));
    selectSupplier = pictureButton(panel, "BtnSelectSupplier", QStringLiteral("AB32x32.bmp"),
                                   GetLangText(QStringLiteral("Supplier")));
    supplierRow->addWidget(clearSupplier);
    supplierRow->addWidget(selectSupplier);
    grid->addLayout(supplierRow, 2, 2, 1, 5);
    grid->addWidget(caption(panel, "EntryComment", true), 3, 1);
    grid->addWidget(boundLine(panel, "EdCommentaireAchat", purchase, "ENT_COMMENTAIRE"), 3, 2, 1, 5);
    grid->setColumnStretch(6, 1);
    // Hidden until the owner shows it for a purchase being entered.
    panel->hide();
    return panel;
}

} // namespace cave::winesheet
