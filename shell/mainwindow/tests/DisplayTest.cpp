// Display modes of the wine grid: settings written at once, label
// thumbnails, score pictures and bottle pictures.
#include "DisplayModes.h"
#include "MainWindowFixture.h"

#include "DataGrid.h"
#include "GridExportData.h"
#include "GridHeaderMenu.h"
#include "GridView.h"
#include "GroupingModel.h"
#include "Settings.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSet>

namespace cave::shell::test {
namespace {

// Section holding the grid toggles, the colour mode and the label size in these tests.
const QString kGrids = QStringLiteral("Grids");

// Saves a solid picture for the code under test to load; a failed save ends only this void helper,
// and the calling test goes on.
void writePicture(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

using Display = MainWindowFixture;

// Each toggle fires twice, so its setting must be written at once both when it becomes checked and
// when it becomes unchecked.
TEST_F(Display, TogglesWriteTheirSettingAtOnce)
{
    wine(1, QStringLiteral("Alpha"), 2);
    TF_Main& w = activatedWindow();
    const MainActions& a = w.actions();
    const struct {
        QAction* action;
        const char* key;
    } toggles[] = {{a.A_Show_Entries, "GridDisplayEntries"}, {a.A_Show_DrinkWine, "GridDisplayDrinkedWines"},
                   {a.A_Show_Label, "GridDisplayLabel"},     {a.A_ShowIndicBoire, "DisplayDrinkWinePictogram"},
                   {a.A_HideStockEmpty, "Hide0StockWine"},   {a.A_ShowAll, "ShowAllData"},
                   {a.A_UseLastSavedGrid, "UseSavedGrid"}};
    for (const auto& t : toggles) {
        for (int round = 0; round < 2; ++round) {
            t.action->trigger();
            // The default is the opposite of the expected value, so a key that was never written
            // fails instead of passing.
            EXPECT_EQ(settings::IniReadBool(kGrids, QLatin1String(t.key), !t.action->isChecked()),
                      t.action->isChecked())
                << t.key;
        }
    }
}

// 99 matches no expected value, so a mode that writes nothing fails; the None modes store -1.
TEST_F(Display, ModesWriteTheirSettingAtOnce)
{
    wine(1, QStringLiteral("Alpha"), 2);
    TF_Main& w = activatedWindow();
    const MainActions& a = w.actions();
    const struct {
        QAction* action;
        const char* section;
        const char* key;
        int value;
    } modes[] = {{a.A_ShowNotation_Heart, "WineForm", "PictureNoteRepresentation", 2},
                 {a.A_ShowNotation_None, "WineForm", "PictureNoteRepresentation", -1},
                 {a.A_ShowNotation_BlueGrappe, "WineForm", "PictureNoteRepresentation", 4},
                 {a.A_ShowWineColoredCell, "Grids", "DisplayWineColorInGrid", 1},
                 {a.A_ShowWineColor_None, "Grids", "DisplayWineColorInGrid", -1},
                 {a.A_ShowWineColor, "Grids", "DisplayWineColorInGrid", 0}};
    for (const auto& m : modes) {
        m.action->trigger();
        EXPECT_EQ(settings::IniReadInteger(QLatin1String(m.section), QLatin1String(m.key), 99), m.value) << m.key;
    }
    // The score column follows the notation mode: hidden under None, shown again once Stars is
    // chosen.
    a.A_ShowNotation_None->trigger();
    EXPECT_FALSE(w.grid()->isColumnVisible(wine::kScoreColumn)) << "hidden while no notation is wanted";
    a.A_ShowNotation_Stars->trigger();
    EXPECT_TRUE(w.grid()->isColumnVisible(wine::kScoreColumn));
}

// The colour and bottle columns share one caption, and the label and thumbnail columns share
// another, so offering both columns of a pair shows up as a caption counted twice.
TEST_F(Display, TheColumnChooserOffersEachCaptionOnceInEveryMode)
{
    wine(1, QStringLiteral("Alpha"), 2);
    TF_Main& w = activatedWindow();
    const MainActions& a = w.actions();
    // A new menu on each call reflects the mode and label toggle just set.
    const auto offered = [&] {
        ui::GridHeaderMenu menu(*w.grid(), QString());
        QStringList captions;
        for (QAction* item : menu.actions()) {
            if (item->menu() && item->text() == w.grid()->texts().columns) {
                for (QAction* c : item->menu()->actions())
                    captions << c->text();
            }
        }
        return captions;
    };
    const QString colour = w.grid()->column(wine::kBottleColumn).caption;
    const QString label = w.grid()->column(wine::kLabelColumn).caption;
    // These asserts guard the premise of the counts below: with different captions the counts
    // would prove nothing.
    ASSERT_EQ(w.grid()->column(wine::kColourColumn).caption, colour) << "the two colour columns share a caption";
    ASSERT_EQ(w.grid()->column(wine::kThumbnailColumn).caption, label) << "so do the two label columns";
    const struct {
        QAction* colourMode;
        bool labels;
        int colours; // times the colour caption is offered
    } cases[] = {{a.A_ShowWineColor_None, false, 0},
                 {a.A_ShowWineColor, true, 0},
                 {a.A_ShowWineColoredCell, false, 1},
                 {a.A_ShowWineColoredBottle, true, 1},
                 {a.A_ShowWineColoredBottle, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colourMode->objectName().toStdString() + (c.labels ? " with labels" : ""));
        c.colourMode->trigger();
        // trigger flips the checkable action, so it fires only when the toggle is not yet in this
        // case's state.
        if (a.A_Show_Label->isChecked() != c.labels)
            a.A_Show_Label->trigger();
        const QStringList captions = offered();
        EXPECT_EQ(captions.count(colour), c.colours);
        EXPECT_EQ(captions.count(label), 1);
        // The set matches the list's size only when no caption appears twice.
        EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), captions.size())
            << captions.join(QLatin1Char('|')).toStdString();
    }
}

// Only wine 1 has a vintage, so grouping by vintage gives two groups; the one without a value
// reads '(empty)' after the caption and comes before 2015.
TEST_F(Display, AGroupWithoutAValueSaysSo)
{
    wine(1, QStringLiteral("Alpha"), 2);
    wine(2, QStringLiteral("Beta"), 2);
    exec({QStringLiteral("UPDATE vins SET vin_millesime = 2015 WHERE vin_idx = 1")});
    TF_Main& w = activatedWindow();
    w.actions().A_Group_Annee->trigger();
    const QString vintage = w.grid()->column(QStringLiteral("VIN_MILLESIME")).caption;
    QStringList captions;
    for (const ui::ExportNode& group : w.grid()->exportData().rows)
        captions << group.text;
    EXPECT_EQ(captions, (QStringList{vintage + QStringLiteral(" : (empty)"), vintage + QStringLiteral(" : 2015")}));
}

TEST_F(Display, DetailTogglesReloadTheGridWithTheirLevel)
{
    wine(1, QStringLiteral("Alpha"), 2);
    TF_Main& w = activatedWindow();
    // A level holds rows when the grid has a model for it; the entries level gets one only after
    // its toggle reloads the grid.
    const auto levelHasRows = [&](const QString& name) {
        for (const ui::DetailLevel& level : w.grid()->detailLevels())
            if (level.name == name)
                return level.model != nullptr;
        return false;
    };
    EXPECT_FALSE(levelHasRows(wine::kEntriesLevel));
    w.actions().A_Show_Entries->trigger();
    EXPECT_TRUE(levelHasRows(wine::kEntriesLevel));
    EXPECT_FALSE(levelHasRows(wine::kExitsLevel));
    w.actions().A_ShowIndicBoire->trigger();
    EXPECT_FALSE(w.grid()->isColumnVisible(wine::kIndicatorColumn));
}

// Three wines cover a JPEG label, a PNG label and a path with no file behind it.
TEST_F(Display, LabelThumbnailsAreLetterBoxedOnceLoaded)
{
    const QString jpeg = imagesFolder() + QStringLiteral("wide.jpg");
    const QString png = imagesFolder() + QStringLiteral("label.png");
    writePicture(jpeg, QSize(400, 200), Qt::black);
    writePicture(png, QSize(10, 10), Qt::black);
    for (int key = 1; key <= 3; ++key)
        wine(key, QStringLiteral("Wine %1").arg(key), 2);
    exec({QStringLiteral("UPDATE vins SET vin_etiquette = '%1' WHERE vin_idx = 1").arg(jpeg),
          QStringLiteral("UPDATE vins SET vin_etiquette = '%1' WHERE vin_idx = 2").arg(png),
          QStringLiteral("UPDATE vins SET vin_etiquette = '/nowhere/gone.jpg' WHERE vin_idx = 3")});
    // Written before the window starts, so it opens with 40×40 thumbnails; from that size the grid
    // is expected to make rows 42 high and the thumbnail column 43 wide.
    settings::IniWriteBool(kGrids, QStringLiteral("GridDisplayLabel"), true);
    settings::IniWriteInteger(kGrids, QStringLiteral("GridDisplayLabelHeight"), 40);
    settings::IniWriteInteger(kGrids, QStringLiteral("GridDisplayLabelWidth"), 40);

    TF_Main& w = activatedWindow();
    ui::DataGrid& grid = *w.grid();
    EXPECT_TRUE(grid.isColumnVisible(wine::kThumbnailColumn));
    EXPECT_FALSE(grid.isColumnVisible(wine::kLabelColumn));
    EXPECT_EQ(grid.rowHeight(), 42);
    EXPECT_EQ(grid.columnWidth(wine::kThumbnailColumn), 43);

    // The 400×200 JPEG fitted into 40×40 becomes 40×20 with a 10-pixel white band above and below,
    // so rows 5, 20 and 34 fall in the top band, the picture and the bottom band.
    const QImage thumb = grid.cellValue(1, wine::kThumbnailColumn).value<QImage>();
    ASSERT_EQ(thumb.size(), QSize(40, 40));
    EXPECT_EQ(thumb.pixelColor(20, 5), QColor(Qt::white)) << "band above the picture";
    EXPECT_EQ(thumb.pixelColor(20, 20), QColor(Qt::black));
    EXPECT_EQ(thumb.pixelColor(20, 34), QColor(Qt::white)) << "band below the picture";

    // A PNG keeps what its cell holds; a missing file empties the cell.
    const QImage marker(5, 5, QImage::Format_RGB32);
    // The marker lets a kept value be told from a cleared one; setCellValue takes the column
    // first, unlike cellValue.
    grid.setCellValue(wine::kThumbnailColumn, 2, marker);
    grid.setCellValue(wine::kThumbnailColumn, 3, marker);
    w.display().LoadLabelThumbnails();
    EXPECT_FALSE(grid.cellValue(2, wine::kThumbnailColumn).isNull());
    EXPECT_TRUE(grid.cellValue(3, wine::kThumbnailColumn).isNull());
}

class ScorePictures : public MainWindowFixture {
  protected:
    // Full pictures red, empty ones blue; the count of each along a cell.
    std::pair<int, int> drawnPictures(TF_Main& w, int key)
    {
        ui::DataGrid& grid = *w.grid();
        ui::GroupingModel* model = grid.gridModel();
        const QModelIndex cell = model->findMaster(key).siblingAtColumn(model->columnIndex(wine::kScoreColumn));
        const QRect rect = grid.view()->visualRect(cell);
        // The grab needs a shown window with its painting done, and visualRect is in viewport
        // coordinates too.
        const QImage shot = grid.view()->viewport()->grab().toImage();
        int full = 0;
        int empty = 0;
        for (int i = 0; i < 9; ++i) {
            // Slot i is sampled at its centre, 20 pixels per picture after an offset of 2 across
            // and 1 down; for i = 3, x = left + 72. Other colours count as neither, so slots past
            // the drawn pictures add nothing.
            const QColor c = shot.pixelColor(rect.left() + 2 + 20 * i + 10, rect.top() + 1 + 8);
            full += c == QColor(Qt::red);
            empty += c == QColor(Qt::blue);
        }
        return {full, empty};
    }
};

// With five as the maximum and blank leading on, a score of 3 draws 3 full and 2 empty, and a
// score of 7, past the maximum, draws 7 full and no empty; with the fill off, 3 full and none
// empty.
TEST_F(ScorePictures, FillUpToTheMaximumOrDrawEveryPoint)
{
    writePicture(imagesFolder() + QStringLiteral("etoile20x20_jaune.bmp"), QSize(20, 20), Qt::red);
    writePicture(imagesFolder() + QStringLiteral("etoile20x20_vide.bmp"), QSize(20, 20), Qt::blue);
    wine(1, QStringLiteral("Three"), 2);
    wine(2, QStringLiteral("Seven"), 2);
    exec({QStringLiteral("UPDATE vins SET vin_note_etoiles = 3 WHERE vin_idx = 1"),
          QStringLiteral("UPDATE vins SET vin_note_etoiles = 7 WHERE vin_idx = 2")});
    settings::IniWriteInteger(QStringLiteral("WineForm"), QStringLiteral("PictureNoteRepresentation"), 0);
    settings::IniWriteInteger(QStringLiteral("WineForm"), QStringLiteral("NotationMaxPicture"), 5);
    settings::IniWriteBool(QStringLiteral("WineForm"), QStringLiteral("PictureNoteBlankLeading"), true);
    TF_Main& w = activatedWindow();
    // 190 pixels hold the nine sampled 20-pixel slots: 2 + 9 × 20 = 182.
    w.grid()->setColumnWidth(wine::kScoreColumn, 190);
    w.grid()->setColumnOrder({wine::kScoreColumn});
    w.resize(1200, 700);
    w.show();
    processEvents();

    EXPECT_EQ(drawnPictures(w, 1), std::make_pair(3, 2));
    EXPECT_EQ(drawnPictures(w, 2), std::make_pair(7, 0));

    w.actions().A_ShowNotation_Completed->trigger(); // fill off
    EXPECT_EQ(drawnPictures(w, 1), std::make_pair(3, 0));
}

// Two types share red.bmp and one names an absent file: the shared file is read once into one
// image, each type with a file gets an item pointing at image 0, and the other type gets no item.
TEST_F(Display, BottlePicturesSharedByTypesAreLoadedOnce)
{
    QDir().mkpath(imagesFolder() + QStringLiteral("bottles"));
    writePicture(imagesFolder() + QStringLiteral("bottles/red.bmp"), QSize(16, 32), Qt::darkRed);
    wine(1, QStringLiteral("Alpha"), 2);
    exec({QStringLiteral("INSERT INTO l_types_alcools (tal_idx, tal_type, tal_image) VALUES (901, 'Red', 'red.bmp')"),
          QStringLiteral("INSERT INTO l_types_alcools (tal_idx, tal_type, tal_image) VALUES (902, 'Rosé', 'red.bmp')"),
          QStringLiteral(
              "INSERT INTO l_types_alcools (tal_idx, tal_type, tal_image) VALUES (903, 'White', 'none.bmp')")});
    TF_Main& w = activatedWindow();

    w.actions().A_ShowWineColoredBottle->trigger();

    const BottleImages& bottles = w.display().bottleImages();
    EXPECT_EQ(bottles.filesRead(), 1);
    EXPECT_EQ(bottles.images().size(), 1);
    ASSERT_EQ(bottles.items().size(), 2) << "a type without its picture file gets no item";
    EXPECT_EQ(bottles.itemImages(), (QList<int>{0, 0}));
    EXPECT_EQ(bottles.items()[1].description, QStringLiteral("Rosé"));
    EXPECT_EQ(w.grid()->column(wine::kBottleColumn).items.size(), 2);
    EXPECT_TRUE(w.grid()->isColumnVisible(wine::kBottleColumn));
    // The bottle mode writes 2 to the colour setting at once.
    EXPECT_EQ(settings::IniReadInteger(kGrids, QStringLiteral("DisplayWineColorInGrid"), 99), 2);

    // Leaving the bottle mode drops the items and hides the column.
    w.actions().A_ShowWineColor_None->trigger();
    EXPECT_TRUE(w.display().bottleImages().items().isEmpty());
    EXPECT_FALSE(w.grid()->isColumnVisible(wine::kBottleColumn));
}

} // namespace
} // namespace cave::shell::test
