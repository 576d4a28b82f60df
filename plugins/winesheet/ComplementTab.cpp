/*
 * Builds the complement tab of the wine sheet as a four-row grid. The first row holds two group
 * boxes, grape varieties and medals: each has a table over one of the data module's memory tables,
 * with a line of entry controls under it. The second row holds numeric fields and four custom
 * fields, all bound to the wine record, and the last two rows hold the document path and the
 * description memo. The combo boxes and buttons are kept in members, and no signal is connected
 * here. fillListCombo fills a combo from a memory list, and setCustomCaptions names the custom
 * fields.
 */
#include "ComplementTab.h"

#include "DM_Winesheet.h"
#include "Language.h"
#include "TableTabs.h"
#include "TextBindings.h"
#include "VinEditors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace cave::winesheet {

using namespace ui::dataaware;

// Clears the combo first, so filling it again gives no duplicate items; an inactive list leaves it
// empty. Each row adds its trimmed display text, with the key value as the item's data: a display
// of "Merlot  " with key 12 gives the item "Merlot" carrying 12.
void fillListCombo(QComboBox* combo, memdata::MemData& list, const char* key, const char* display)
{
    combo->clear();
    if (!list.isActive())
        return;
    const int k = list.fieldIndex(QLatin1String(key));
    const int d = list.fieldIndex(QLatin1String(display));
    for (int row = 0; row < list.recordCount(); ++row)
        combo->addItem(list.rowValue(row, d).toString().trimmed(), list.rowValue(row, k));
}

ComplementTab::ComplementTab(TDM_Winesheet& data, RecordSource* wine, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_Comp"));
    auto* grid = new QGridLayout(this);
    // Rows 0 and 1 pair two boxes side by side; the document row and the description below it span
    // both columns.
    grid->addWidget(buildVarieties(data), 0, 0);
    grid->addWidget(buildMedals(data), 0, 1);
    grid->addWidget(buildValues(wine), 1, 0);
    grid->addWidget(buildCustom(wine), 1, 1);
    auto* remarks = new QPlainTextEdit(this);
    remarks->setObjectName(QStringLiteral("MemoRemarque"));
    new MemoBinding(wine, QStringLiteral("VIN_REMARQUE"), remarks);
    auto* box = new QGroupBox(GetLangText(QStringLiteral("Description")), this);
    (new QVBoxLayout(box))->addWidget(remarks);
    grid->addWidget(buildDocument(wine), 2, 0, 1, 2);
    grid->addWidget(box, 3, 0, 1, 2);
    // Extra height is split 3 to 1 between the row of tables and the description, while the value
    // and document rows keep their natural height.
    grid->setRowStretch(0, 3);
    grid->setRowStretch(3, 1);
}

QWidget* ComplementTab::buildVarieties(TDM_Winesheet& data)
{
    auto* box = new QGroupBox(GetLangText(QStringLiteral("TypeofVine")), this);
    auto* grid = new QGridLayout(box);
    // Each pair maps a field of the memory table to its column header; the percent header comes
    // from the F_Vin section of the language texts.
    varieties = childTable(box, "GridCepages", &data.MD_F_Cepages,
                           {{"CEP_NOM", GetLangText(QStringLiteral("TypeOfVine"))},
                            {"VCE_POURCENTAGE", GetLangText(QStringLiteral("Percent"), QStringLiteral("F_Vin"))}});
    grid->addWidget(varieties, 0, 0, 1, 4);
    grape = new QComboBox(box);
    grape->setObjectName(QStringLiteral("CBCepages"));
    percent = new QLineEdit(box);
    percent->setObjectName(QStringLiteral("EdPourcentage"));
    // Wide enough for "100,00" in the tab's font, plus 16 pixels for the edit's frame and margins.
    percent->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("100,00")) + 16);
    addVariety = new QToolButton(box);
    removeVariety = new QToolButton(box);
    grid->addWidget(grape, 1, 0);
    grid->addWidget(percent, 1, 1);
    grid->addWidget(addVariety, 1, 2);
    grid->addWidget(removeVariety, 1, 3);
    // Only column 0 stretches, so the grape combo takes the spare width and the edit and buttons
    // keep their size.
    grid->setColumnStretch(0, 1);
    return box;
}

QWidget* ComplementTab::buildMedals(TDM_Winesheet& data)
{
    auto* box = new QGroupBox(GetLangText(QStringLiteral("Medals")), this);
    auto* grid = new QGridLayout(box);
    medals = childTable(box, "GridMedailles", &data.MD_F_Vins_Medailles,
                        {{"LME_NOM", GetLangText(QStringLiteral("Medal"))},
                         {"VME_ANNEE_MEDAILLE", GetLangText(QStringLiteral("YearMedal"))},
                         {"CON_LIBELLE", GetLangText(QStringLiteral("Contest"))}});
    grid->addWidget(medals, 0, 0, 1, 5);
    medal = new QComboBox(box);
    medal->setObjectName(QStringLiteral("CBMedailles"));
    medalYear = new QLineEdit(box);
    medalYear->setObjectName(QStringLiteral("EdAnneeMedaille"));
    // Sized to "00000", one digit more than a four-digit year, plus the same 16-pixel margin.
    medalYear->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    contest = new QComboBox(box);
    contest->setObjectName(QStringLiteral("CBConcours"));
    addMedal = new QToolButton(box);
    removeMedal = new QToolButton(box);
    grid->addWidget(medal, 1, 0);
    grid->addWidget(medalYear, 1, 1);
    grid->addWidget(contest, 1, 2);
    grid->addWidget(addMedal, 1, 3);
    grid->addWidget(removeMedal, 1, 4);
    // The contest combo takes the spare width here, not the medal combo.
    grid->setColumnStretch(2, 1);
    return box;
}

QWidget* ComplementTab::buildValues(RecordSource* wine)
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    // One entry per numeric field, laid out in this order; only the average value is read-only.
    const struct {
        const char* caption;
        const char* name;
        const char* field;
        NumberColumn column;
        int decimals;
        bool readOnly; // computed from the purchases
    } numbers[] = {
        {"CurrentValue", "EdValeurEstimmee", "VIN_VALEUR_ACTUELLE", columns::money(), 2, false},
        {"AverageValue", "EdValeurMoyenne", "VIN_VALEUR_MOYENNE", columns::money(), 2, true},
        {"AlcoholPercent", "Ed_PctAlcool", "VIN_TAUX_ALCOOL", columns::percent(), 1, false},
        {"NotationInteger", "EdNoteNombre", "VIN_NOTE_ENTIER", columns::whole(), 0, false},
    };
    int row = 0;
    for (const auto& n : numbers) {
        grid->addWidget(caption(box, n.caption), row, 0);
        // row++ moves down after each field, so the text notation lands in row 4, under the four
        // numbers.
        grid->addWidget(boundNumber(box, n.name, wine, n.field, n.column, n.decimals, n.readOnly), row++, 1);
    }
    grid->addWidget(caption(box, "NotationString"), row, 0);
    grid->addWidget(boundLine(box, "EdNoteTexte", wine, "VIN_NOTE_CHAINE"), row++, 1);
    return box;
}

// The attached document across the whole tab: a path is long.
QWidget* ComplementTab::buildDocument(RecordSource* wine)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->addWidget(caption(box, "OpenDocument"));
    // A stretch of 1 lets the path edit take the row's width, while the two buttons stay at their
    // natural size.
    row->addWidget(boundLine(box, "Ed_Document", wine, "VIN_DOCUMENT"), 1);
    selectDocument = new QPushButton(GetLangText(QStringLiteral("Select"), QStringLiteral("F_Vin")), box);
    selectDocument->setObjectName(QStringLiteral("BtnSelectDocument"));
    viewDocument = new QPushButton(GetLangText(QStringLiteral("View"), QStringLiteral("F_Vin")), box);
    viewDocument->setObjectName(QStringLiteral("BtnViewDocument"));
    row->addWidget(selectDocument);
    row->addWidget(viewDocument);
    return box;
}

QWidget* ComplementTab::buildCustom(RecordSource* wine)
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    // Counting from 1 keeps widget names and field names in step: EdPerso1 edits VIN_PERSO1. The
    // grid rows are 1 to 4, so row 0 stays empty.
    for (int i = 1; i <= 4; ++i) {
        // The caption is a flat push button rather than a label, so it looks like text but can
        // still be clicked.
        auto* label = new QPushButton(box);
        label->setObjectName(QStringLiteral("EdLabelPerso%1").arg(i));
        label->setFlat(true);
        label->setToolTip(GetLangText(QStringLiteral("PersonalFieldName.Hint"), QStringLiteral("F_Vin")));
        customCaptions << label;
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("EdPerso%1").arg(i));
        edit->setToolTip(GetLangText(QStringLiteral("PersonalField.Hint"), QStringLiteral("F_Vin")));
        new LineEditBinding(wine, QStringLiteral("VIN_PERSO%1").arg(i), edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
    }
    return box;
}

// Captions are matched by position: with {"Cellar", "Gift"}, the first two buttons get those texts
// and the last two are blanked. Captions beyond the fourth are ignored.
void ComplementTab::setCustomCaptions(const QStringList& captions)
{
    for (int i = 0; i < customCaptions.size(); ++i)
        customCaptions[i]->setText(i < captions.size() ? captions[i] : QString());
}

} // namespace cave::winesheet
