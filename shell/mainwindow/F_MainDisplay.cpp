// Display modes of the wine grid: label thumbnails, score pictures, wine
// colours and bottle pictures, the drink indicator and the action states.
#include "F_Main.h"

#include "CaveMessages.h"
#include "ColourValue.h"
#include "DataGrid.h"
#include "Globals.h"
#include "Language.h"
#include "NotationPictures.h"
#include "PictureLoader.h"
#include "ScorePictures.h"
#include "Settings.h"
#include "TDM_Main.h"
#include "Thumbnail.h"
#include "WineGridColumns.h"

#include <QAction>

namespace cave::shell {

namespace {

// The type and colour-cell columns take the wine colour as background.
std::optional<ui::CellStyle> wineColourStyle(const ui::GridRow& row)
{
    // An empty TAL_COULEUR gives no style, and the cell keeps its default background.
    const QVariant colour = row.value(QStringLiteral("TAL_COULEUR"));
    if (colour.toString().isEmpty())
        return std::nullopt;
    ui::CellStyle style;
    style.background = ui::colourFromValue(colour);
    return style;
}

} // namespace

// --- label thumbnails ---------------------------------------------------------

void TF_Main::A_Show_LabelExecute()
{
    // The checked state goes into the state first, because ApplyLabelLayout reads it from there.
    // It is saved to the settings afterwards.
    m_state.showLabels = m_actions.A_Show_Label->isChecked();
    ApplyLabelLayout();
    settings::SetGridDisplayLabel(m_state.showLabels);
}

void TF_Main::ApplyLabelLayout()
{
    // With labels off, both label columns are hidden and the row height is set to 0.
    if (!m_state.showLabels) {
        DBGrid->setColumnVisible(wine::kLabelColumn, false);
        DBGrid->setColumnVisible(wine::kThumbnailColumn, false);
        DBGrid->setRowHeight(0);
        return;
    }
    m_state.thumbnailHeight = settings::GetGridDisplayLabelHeight();
    m_state.thumbnailWidth = settings::GetGridDisplayLabelWidth();
    DBGrid->beginUpdate();
    // Rows are 2 px taller than a thumbnail and the thumbnail column is 3 px wider: 60×40
    // thumbnails give rows of 42 and a column of 63.
    DBGrid->setRowHeight(m_state.thumbnailHeight + 2);
    DBGrid->setColumnVisible(wine::kLabelColumn, false);
    DBGrid->setColumnCustomizable(wine::kLabelColumn, false);
    DBGrid->setColumnWidth(wine::kThumbnailColumn, m_state.thumbnailWidth + 3);
    DBGrid->setColumnVisible(wine::kThumbnailColumn, true);
    // Each column is copied, centred vertically with its horizontal alignment kept, and written
    // back only when that changed.
    for (ui::GridColumn column : DBGrid->columns()) {
        const Qt::Alignment horizontal = column.alignment & Qt::AlignHorizontal_Mask;
        if (column.alignment != (horizontal | Qt::AlignVCenter)) {
            column.alignment = horizontal | Qt::AlignVCenter;
            DBGrid->updateColumn(column);
        }
    }
    DBGrid->endUpdate();
    // The thumbnails are not loaded here. The ChargerEtiquettes message asks for them afterwards.
    win::postCaveMessage(this, win::CaveMessage::ChargerEtiquettes);
}

void TF_Main::LoadLabelThumbnails()
{
    // The sizes are read from the settings again on each call, so a size changed in the options
    // takes effect.
    m_state.thumbnailHeight = settings::GetGridDisplayLabelHeight();
    m_state.thumbnailWidth = settings::GetGridDisplayLabelWidth();
    DBGrid->setRowHeight(m_state.thumbnailHeight + 2);
    DBGrid->setColumnWidth(wine::kThumbnailColumn, m_state.thumbnailWidth + 3);
    const memdata::MemData& cellar = m_dataModule->MD_Cave;
    // With an inactive dataset or no label field, the sizes are set but no picture is loaded.
    if (!cellar.isActive())
        return;
    const int label = cellar.fieldIndex(wine::kLabelColumn);
    if (label < 0)
        return;
    DBGrid->beginUpdate();
    for (int row = 0; row < cellar.recordCount(); ++row) {
        // Rows with a null label path are skipped, so whatever their thumbnail cell held stays.
        if (!cellar.rowValue(row, label).isNull())
            LoadLabelThumbnailRow(row);
    }
    DBGrid->endUpdate();
}

void TF_Main::LoadLabelThumbnailRow(int row)
{
    const memdata::MemData& cellar = m_dataModule->MD_Cave;
    // The wine's key addresses the grid cell that receives the thumbnail.
    const QVariant key = cellar.rowValue(row, cellar.fieldIndex(wine::kKeyField));
    LoadLabelThumbnail(key, cellar.rowValue(row, cellar.fieldIndex(wine::kLabelColumn)).toString());
}

void TF_Main::LoadLabelThumbnail(const QVariant& key, const QString& path)
{
    const ui::LabelThumbnail thumbnail = ui::loadLabelThumbnail(path, m_state.thumbnailWidth, m_state.thumbnailHeight);
    // Empty clears the cell, Unchanged leaves the previous picture, and Picture stores the new
    // image.
    switch (thumbnail.kind) {
    case ui::LabelThumbnail::Kind::Empty:
        DBGrid->setCellValue(wine::kThumbnailColumn, key, QVariant());
        break;
    case ui::LabelThumbnail::Kind::Unchanged:
        break;
    case ui::LabelThumbnail::Kind::Picture:
        DBGrid->setCellValue(wine::kThumbnailColumn, key, thumbnail.image);
        break;
    }
}

// --- score pictures ------------------------------------------------------------

void TF_Main::attachScorePainter(bool attach)
{
    // A negative notation mode means no score pictures, so the painter is removed whatever attach
    // says.
    if (!attach || m_state.notationMode < 0) {
        DBGrid->setCellPainter(wine::kScoreColumn, nullptr);
        return;
    }
    const NotationSet pictures = loadNotationPictures(m_state.notationMode, globals().imagesFolder);
    DBGrid->setCellPainter(wine::kScoreColumn, ui::makeScorePainter(pictures.full, pictures.empty,
                                                                    m_state.notationMaximum,
                                                                    m_state.fillEmptyPictures));
}

void TF_Main::SetNotationMode(int mode)
{
    m_state.notationMode = mode;
    settings::SetPictureNoteRepresentation(mode);
    attachScorePainter(mode >= 0);
    // The score column is shown only for a mode of 0 or more. The refresh repaints it with the new
    // painter.
    DBGrid->setColumnVisible(wine::kScoreColumn, mode >= 0);
    DBGrid->refresh();
}

void TF_Main::A_ShowNotation_CompletedExecute()
{
    m_state.fillEmptyPictures = m_actions.A_ShowNotation_Completed->isChecked();
    attachScorePainter(true);
    DBGrid->setColumnVisible(wine::kScoreColumn, true);
    DBGrid->refresh();
}

// --- wine colour ------------------------------------------------------------------

void TF_Main::setColourMode(int mode)
{
    m_state.colourMode = mode;
    ApplyColourMode();
}

void TF_Main::ApplyColourMode()
{
    // Every colour display is reset first, so only the chosen mode's column and style remain after
    // the switch.
    LockGrid();
    DBGrid->setColumnVisible(wine::kColourColumn, false);
    DBGrid->setColumnVisible(wine::kBottleColumn, false);
    DBGrid->setContentStyle(wine::kColourColumn, nullptr);
    DBGrid->setContentStyle(wine::kTypeColumn, nullptr);
    ClearBottleImages();
    // Mode 0 colours the type column, mode 1 shows the colour column styled, and mode 2 shows
    // bottle pictures. Any other value, such as -1, leaves all of them off.
    switch (m_state.colourMode) {
    case 0:
        DBGrid->setContentStyle(wine::kTypeColumn, wineColourStyle);
        break;
    case 1:
        DBGrid->setColumnVisible(wine::kColourColumn, true);
        DBGrid->setContentStyle(wine::kColourColumn, wineColourStyle);
        break;
    case 2:
        LoadBottleImages();
        DBGrid->setColumnVisible(wine::kBottleColumn, true);
        break;
    default:
        break;
    }
    UnlockGrid();
    // The refresh comes after the unlock, so the grid repaints with the final setup.
    DBGrid->refresh();
    settings::SetDisplayWineColorInGrid(m_state.colourMode);
}

void TF_Main::LoadBottleImages()
{
    // The old pictures are cleared before loading, so pictures of removed drink types do not
    // linger.
    m_bottles.clear();
    m_bottles.load(readDrinkTypePictures(), globals().imagesFolder + QStringLiteral("bottles/"));
    ui::GridColumn column = DBGrid->column(wine::kBottleColumn);
    column.items = m_bottles.items();
    DBGrid->updateColumn(column);
}

void TF_Main::ClearBottleImages()
{
    m_bottles.clear();
    // The pictures are cleared even when no grid exists yet. Only the column update is skipped
    // then.
    if (!DBGrid)
        return;
    ui::GridColumn column = DBGrid->column(wine::kBottleColumn);
    column.items.clear();
    DBGrid->updateColumn(column);
}

// --- drink indicator, winery, actions --------------------------------------------

void TF_Main::applyDrinkIndicatorItems()
{
    ui::GridColumn column = DBGrid->column(wine::kIndicatorColumn);
    const QString folder = globals().imagesFolder;
    // Indicator values 0, 1 and 2 map to keep, start and ready, each with its text and picture.
    column.items = {
        {0, GetLangText(QStringLiteral("DrinkIndicatorKeep"), QStringLiteral("F_Main")),
         ui::loadPicture(folder + QStringLiteral("indic_garder21.bmp"))},
        {1, GetLangText(QStringLiteral("DrinkIndicatorStart"), QStringLiteral("F_Main")),
         ui::loadPicture(folder + QStringLiteral("indic_commencer21.bmp"))},
        {2, GetLangText(QStringLiteral("DrinkIndicatorReady"), QStringLiteral("F_Main")),
         ui::loadPicture(folder + QStringLiteral("indic_boire21.bmp"))},
    };
    DBGrid->updateColumn(column);
}

void TF_Main::ApplyWineryStyle()
{
    ui::GridColumn column = DBGrid->column(wine::kWineryColumn);
    // The winery column is bold exactly when the setting says so.
    column.bold = settings::GetWineryNameStyleBold();
    DBGrid->updateColumn(column);
}

void TF_Main::SyncActionStates()
{
    MainActions& a = m_actions;
    a.A_Show_Label->setChecked(m_state.showLabels);
    a.A_Show_DrinkWine->setChecked(m_state.showExits);
    a.A_Show_Entries->setChecked(m_state.showEntries);
    a.A_DrinkWith->setChecked(m_state.pairingMode);
    a.A_ShowAll->setChecked(m_state.showAll);
    a.A_HideStockEmpty->setChecked(m_state.hideZeroStock);
    a.A_ShowIndicBoire->setChecked(m_state.showDrinkIndicator);
    a.A_UseLastSavedGrid->setChecked(m_state.useSavedGrid);
    // The array is indexed by mode + 1: -1 is None and 0 is Stars. Its six entries need
    // kNotationModeCount to be 5.
    QAction* const notation[] = {a.A_ShowNotation_None, a.A_ShowNotation_Stars, a.A_ShowNotation_Verre,
                                 a.A_ShowNotation_Heart, a.A_ShowNotation_Glass, a.A_ShowNotation_BlueGrappe};
    for (int mode = -1; mode < kNotationModeCount; ++mode)
        notation[mode + 1]->setChecked(m_state.notationMode == mode);
    QAction* const colour[] = {a.A_ShowWineColor_None, a.A_ShowWineColor, a.A_ShowWineColoredCell,
                               a.A_ShowWineColoredBottle};
    // Colour modes -1 to 2 map in order to None, Color, ColoredCell and ColoredBottle. Exactly one
    // is checked when the mode is in that range.
    for (int mode = -1; mode <= 2; ++mode)
        colour[mode + 1]->setChecked(m_state.colourMode == mode);
    a.A_ShowNotation_Completed->setChecked(m_state.fillEmptyPictures);
    applyShowAll();
    // The previous connection is dropped first, so repeated calls never stack handlers. The
    // focused-row handler is connected only in pairing mode.
    disconnect(m_focusedRowHandler);
    if (m_state.pairingMode)
        m_focusedRowHandler =
            connect(DBGrid, &ui::DataGrid::focusedRowChanged, this, &TF_Main::DBG_Vue_CaveFocusedRecordChanged);
    // With a notation mode set, the painter is attached and the score column shown. With none, the
    // painter is removed but the column is not hidden here.
    const bool scores = m_state.notationMode >= 0;
    attachScorePainter(scores);
    if (scores)
        DBGrid->setColumnVisible(wine::kScoreColumn, true);
    DBGrid->refresh();
}

} // namespace cave::shell
