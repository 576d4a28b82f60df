/*
 * Applies the main grid's display options: label thumbnails, score pictures, the wine colour modes
 * with bottle pictures, the drink indicator pictograms, the winery name style and the purchase and
 * exit details. Every method reaches the grid, the window state and the actions through the host
 * given to the constructor. Action handlers copy the action's check mark into MainWindowState,
 * save it through settings and then reshape the grid, while syncActionStates works the other way,
 * setting the check marks from the state. Columns are changed by copying them from the grid,
 * editing the copy and writing it back with updateColumn.
 */
#include "DisplayModes.h"

#include "CaveMessages.h"
#include "ColourValue.h"
#include "DataGrid.h"
#include "Globals.h"
#include "Language.h"
#include "MainActions.h"
#include "MainWindowHost.h"
#include "MainWindowState.h"
#include "MemData.h"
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
    // A colour that reads as an empty string, a null one included, gives no style, so the cell
    // keeps the grid's default background.
    const QVariant colour = row.value(QStringLiteral("TAL_COULEUR"));
    if (colour.toString().isEmpty())
        return std::nullopt;
    ui::CellStyle style;
    style.background = ui::colourFromValue(colour);
    return style;
}

} // namespace

// Only a reference is kept, so the host must outlive this object.
DisplayModes::DisplayModes(MainWindowHost& window) : m_window(window)
{
}

ui::DataGrid* DisplayModes::grid() const
{
    return m_window.grid();
}

MainWindowState& DisplayModes::state() const
{
    return m_window.state();
}

const MainActions& DisplayModes::actions() const
{
    return m_window.actions();
}

// --- label thumbnails ---------------------------------------------------------

void DisplayModes::A_Show_LabelExecute()
{
    // The state is set before ApplyLabelLayout reads it, and it is saved afterwards.
    state().showLabels = actions().A_Show_Label->isChecked();
    ApplyLabelLayout();
    settings::SetGridDisplayLabel(state().showLabels);
}

void DisplayModes::ApplyLabelLayout()
{
    // The label path and its thumbnail share a caption: the column chooser offers the one in use.
    grid()->setColumnCustomizable(wine::kLabelColumn, !state().showLabels);
    // Only one of the two columns can be chosen in the column chooser at a time: the path column
    // when labels are off, the thumbnail column when they are on.
    grid()->setColumnCustomizable(wine::kThumbnailColumn, state().showLabels);
    if (!state().showLabels) {
        grid()->setColumnVisible(wine::kLabelColumn, false);
        grid()->setColumnVisible(wine::kThumbnailColumn, false);
        grid()->setRowHeight(0);
        return;
    }
    // The sizes are read from settings on each call, so a changed setting takes effect here.
    state().thumbnailHeight = settings::GetGridDisplayLabelHeight();
    state().thumbnailWidth = settings::GetGridDisplayLabelWidth();
    grid()->beginUpdate();
    // Rows are 2 pixels taller and the thumbnail column 3 pixels wider than a thumbnail: a 60 by
    // 90 thumbnail gives 62-pixel rows and a 93-pixel column.
    grid()->setRowHeight(state().thumbnailHeight + 2);
    grid()->setColumnVisible(wine::kLabelColumn, false);
    grid()->setColumnWidth(wine::kThumbnailColumn, state().thumbnailWidth + 3);
    grid()->setColumnVisible(wine::kThumbnailColumn, true);
    // Each column is a copy: its vertical alignment is set to centre and its horizontal alignment
    // kept, and only columns whose alignment changes are written back.
    for (ui::GridColumn column : grid()->columns()) {
        const Qt::Alignment horizontal = column.alignment & Qt::AlignHorizontal_Mask;
        if (column.alignment != (horizontal | Qt::AlignVCenter)) {
            column.alignment = horizontal | Qt::AlignVCenter;
            grid()->updateColumn(column);
        }
    }
    grid()->endUpdate();
    win::postCaveMessage(m_window.widget(), win::CaveMessage::ChargerEtiquettes);
}

void DisplayModes::LoadLabelThumbnails()
{
    state().thumbnailHeight = settings::GetGridDisplayLabelHeight();
    state().thumbnailWidth = settings::GetGridDisplayLabelWidth();
    grid()->setRowHeight(state().thumbnailHeight + 2);
    grid()->setColumnWidth(wine::kThumbnailColumn, state().thumbnailWidth + 3);
    const memdata::MemData& cellar = m_window.dataModule()->MD_Cave;
    // With the table closed, or with no label field, only the row height and column width are
    // applied.
    if (!cellar.isActive())
        return;
    const int label = cellar.fieldIndex(wine::kLabelColumn);
    if (label < 0)
        return;
    grid()->beginUpdate();
    for (int row = 0; row < cellar.recordCount(); ++row) {
        // Rows without a label path are skipped, and their thumbnail cells are left as they are.
        if (!cellar.rowValue(row, label).isNull())
            LoadLabelThumbnailRow(row);
    }
    grid()->endUpdate();
}

void DisplayModes::LoadLabelThumbnailRow(int row)
{
    const memdata::MemData& cellar = m_window.dataModule()->MD_Cave;
    // The key field's value picks out the grid row whose thumbnail cell is set.
    const QVariant key = cellar.rowValue(row, cellar.fieldIndex(wine::kKeyField));
    LoadLabelThumbnail(key, cellar.rowValue(row, cellar.fieldIndex(wine::kLabelColumn)).toString());
}

void DisplayModes::LoadLabelThumbnail(const QVariant& key, const QString& path)
{
    const ui::LabelThumbnail thumbnail = ui::loadLabelThumbnail(path, state().thumbnailWidth, state().thumbnailHeight);
    // Empty clears the cell, Unchanged leaves whatever the cell already holds, and Picture stores
    // the new image.
    switch (thumbnail.kind) {
    case ui::LabelThumbnail::Kind::Empty:
        grid()->setCellValue(wine::kThumbnailColumn, key, QVariant());
        break;
    case ui::LabelThumbnail::Kind::Unchanged:
        break;
    case ui::LabelThumbnail::Kind::Picture:
        grid()->setCellValue(wine::kThumbnailColumn, key, thumbnail.image);
        break;
    }
}

// --- score pictures ------------------------------------------------------------

void DisplayModes::attachScorePainter(bool attach)
{
    // A negative notation mode means no score pictures, so the painter is removed even when attach
    // is true.
    if (!attach || state().notationMode < 0) {
        grid()->setCellPainter(wine::kScoreColumn, nullptr);
        return;
    }
    // The pictures are read from the images folder every time the painter is attached.
    const NotationSet pictures = loadNotationPictures(state().notationMode, globals().imagesFolder);
    grid()->setCellPainter(
        wine::kScoreColumn,
        ui::makeScorePainter(pictures.full, pictures.empty, state().notationMaximum, state().fillEmptyPictures),
        ui::scorePainterHeight(pictures.full, pictures.empty));
}

void DisplayModes::SetNotationMode(int mode)
{
    state().notationMode = mode;
    settings::SetPictureNoteRepresentation(mode);
    // Mode -1 removes the painter and hides the score column.
    attachScorePainter(mode >= 0);
    grid()->setColumnVisible(wine::kScoreColumn, mode >= 0);
    grid()->refresh();
}

void DisplayModes::A_ShowNotation_CompletedExecute()
{
    // The fill flag is stored before the painter is rebuilt, because the painter is built with it.
    state().fillEmptyPictures = actions().A_ShowNotation_Completed->isChecked();
    attachScorePainter(true);
    grid()->setColumnVisible(wine::kScoreColumn, true);
    grid()->refresh();
}

// --- wine colour ------------------------------------------------------------------

void DisplayModes::setColourMode(int mode)
{
    state().colourMode = mode;
    ApplyColourMode();
}

void DisplayModes::ApplyColourMode()
{
    // All column changes happen between LockGrid and UnlockGrid, with one refresh after them.
    m_window.LockGrid();
    // Every mode first resets both columns, both content styles and the bottle items, so nothing
    // of the previous mode remains.
    grid()->setColumnVisible(wine::kColourColumn, false);
    grid()->setColumnVisible(wine::kBottleColumn, false);
    grid()->setContentStyle(wine::kColourColumn, nullptr);
    grid()->setContentStyle(wine::kTypeColumn, nullptr);
    // Both share a caption: the column chooser offers only the one the mode shows.
    grid()->setColumnCustomizable(wine::kColourColumn, state().colourMode == 1);
    grid()->setColumnCustomizable(wine::kBottleColumn, state().colourMode == 2);
    ClearBottleImages();
    // Mode 0 colours the type column, 1 shows the colour column, 2 shows the bottle pictures; any
    // other value, -1 included, shows no colour at all.
    switch (state().colourMode) {
    case 0:
        grid()->setContentStyle(wine::kTypeColumn, wineColourStyle);
        break;
    case 1:
        grid()->setColumnVisible(wine::kColourColumn, true);
        grid()->setContentStyle(wine::kColourColumn, wineColourStyle);
        break;
    case 2:
        LoadBottleImages();
        grid()->setColumnVisible(wine::kBottleColumn, true);
        break;
    default:
        break;
    }
    m_window.UnlockGrid();
    grid()->refresh();
    // The mode is saved only after it has been applied.
    settings::SetDisplayWineColorInGrid(state().colourMode);
}

void DisplayModes::LoadBottleImages()
{
    m_bottles.clear();
    // The folder passed to load must end with '/', as it does here.
    m_bottles.load(readDrinkTypePictures(), globals().imagesFolder + QStringLiteral("bottles/"));
    ui::GridColumn column = grid()->column(wine::kBottleColumn);
    // The column's combo items are replaced with the new list.
    column.items = m_bottles.items();
    grid()->updateColumn(column);
}

void DisplayModes::ClearBottleImages()
{
    m_bottles.clear();
    // The cache is cleared even when there is no grid, and only the column update is skipped.
    if (!grid())
        return;
    ui::GridColumn column = grid()->column(wine::kBottleColumn);
    column.items.clear();
    grid()->updateColumn(column);
}

// --- drink indicator, winery, actions --------------------------------------------

void DisplayModes::applyDrinkIndicatorItems()
{
    ui::GridColumn column = grid()->column(wine::kIndicatorColumn);
    const QString folder = globals().imagesFolder;
    // Items are keyed 0, 1 and 2; a value with no item, such as -1, has nothing to show.
    column.items = {
        {0, GetLangText(QStringLiteral("DrinkIndicatorKeep"), QStringLiteral("F_Main")),
         ui::loadPicture(folder + QStringLiteral("indic_garder21.bmp"))},
        {1, GetLangText(QStringLiteral("DrinkIndicatorStart"), QStringLiteral("F_Main")),
         ui::loadPicture(folder + QStringLiteral("indic_commencer21.bmp"))},
        {2, GetLangText(QStringLiteral("DrinkIndicatorReady"), QStringLiteral("F_Main")),
         ui::loadPicture(folder + QStringLiteral("indic_boire21.bmp"))},
    };
    grid()->updateColumn(column);
}

void DisplayModes::ApplyWineryStyle()
{
    ui::GridColumn column = grid()->column(wine::kWineryColumn);
    column.bold = settings::GetWineryNameStyleBold();
    grid()->updateColumn(column);
}

void DisplayModes::A_Show_EntriesExecute()
{
    state().showEntries = actions().A_Show_Entries->isChecked();
    settings::SetGridDisplayEntries(state().showEntries);
    // Changing the detail level goes through the host's refresh, which reports any failure.
    m_window.refreshOrReport();
}

void DisplayModes::A_Show_DrinkWineExecute()
{
    state().showExits = actions().A_Show_DrinkWine->isChecked();
    settings::SetGridDisplayDrinkedWines(state().showExits);
    m_window.refreshOrReport();
}

void DisplayModes::A_ShowIndicBoireExecute()
{
    state().showDrinkIndicator = actions().A_ShowIndicBoire->isChecked();
    settings::SetDisplayDrinkWinePictogram(state().showDrinkIndicator);
    // Only the column's visibility changes; no data is reloaded.
    grid()->setColumnVisible(wine::kIndicatorColumn, state().showDrinkIndicator);
}

void DisplayModes::syncActionStates()
{
    const MainActions& a = actions();
    const MainWindowState& s = state();
    a.A_Show_Label->setChecked(s.showLabels);
    a.A_Show_DrinkWine->setChecked(s.showExits);
    a.A_Show_Entries->setChecked(s.showEntries);
    a.A_ShowIndicBoire->setChecked(s.showDrinkIndicator);
    // Entry mode + 1 belongs to mode, so mode -1 (none) is entry 0, and the array must hold
    // kNotationModeCount + 1 actions.
    QAction* const notation[] = {a.A_ShowNotation_None,  a.A_ShowNotation_Stars, a.A_ShowNotation_Verre,
                                 a.A_ShowNotation_Heart, a.A_ShowNotation_Glass, a.A_ShowNotation_BlueGrappe};
    for (int mode = -1; mode < kNotationModeCount; ++mode)
        notation[mode + 1]->setChecked(s.notationMode == mode);
    QAction* const colour[] = {a.A_ShowWineColor_None, a.A_ShowWineColor, a.A_ShowWineColoredCell,
                               a.A_ShowWineColoredBottle};
    // Modes -1 to 2 fill entries 0 to 3; a mode outside that range leaves every colour action
    // unchecked.
    for (int mode = -1; mode <= 2; ++mode)
        colour[mode + 1]->setChecked(s.colourMode == mode);
    a.A_ShowNotation_Completed->setChecked(s.fillEmptyPictures);
    const bool scores = s.notationMode >= 0;
    // The painter is attached or removed to match the mode, but the score column is only ever
    // shown here, never hidden.
    attachScorePainter(scores);
    if (scores)
        grid()->setColumnVisible(wine::kScoreColumn, true);
}

} // namespace cave::shell
