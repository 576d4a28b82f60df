/*
 * Checks how label pictures are fitted into white boxes by LetterBox, and which kind of thumbnail
 * a file yields. It also covers where score pictures are placed and drawn in a grid cell, and
 * which colour loadPicture makes transparent. Inputs are plain colour fills made by filled, or
 * files written to a temporary folder, so each expected pixel can be worked out from sizes alone.
 */
#include "LabelPictureCases.h"
#include "PictureLoader.h"
#include "ScorePictures.h"
#include "TestSupport.h"
#include "Thumbnail.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

using namespace cave::ui;

namespace {

// RGB32 has no alpha, so every pixel of the fill is opaque.
QImage filled(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A 400×200 label scaled to fit 40×40 becomes 40×20, and is placed at (40 − 20) / 2 = 10 from the
// top. Rows 10 to 29 are therefore red, and the white bands lie above and below.
TEST(LetterBoxTest, wideLabelIsCentredVerticallyOnWhite)
{
    const QImage box = LetterBox(filled(400, 200, Qt::red), 40, 40);
    ASSERT_EQ(box.size(), QSize(40, 40));
    EXPECT_EQ(box.format(), QImage::Format_RGB888);
    EXPECT_EQ(QColor(box.pixel(20, 5)), QColor(Qt::white)); // band above
    EXPECT_EQ(QColor(box.pixel(20, 10)), QColor(Qt::red));  // picture from offset 10
    EXPECT_EQ(QColor(box.pixel(20, 29)), QColor(Qt::red));  // 20 rows high
    EXPECT_EQ(QColor(box.pixel(20, 30)), QColor(Qt::white));
    EXPECT_EQ(QColor(box.pixel(0, 20)), QColor(Qt::red)); // full width
    EXPECT_EQ(QColor(box.pixel(39, 20)), QColor(Qt::red));
}

TEST(LetterBoxTest, tallLabelIsCentredHorizontallyAndSmallOneKeepsItsSize)
{
    const QImage box = LetterBox(filled(100, 300, Qt::blue), 60, 30);
    ASSERT_EQ(box.size(), QSize(60, 30));
    // 30 * 100 / 300 = 10 wide, at (60 - 10) / 2 = 25.
    EXPECT_EQ(QColor(box.pixel(24, 15)), QColor(Qt::white));
    EXPECT_EQ(QColor(box.pixel(25, 15)), QColor(Qt::blue));
    EXPECT_EQ(QColor(box.pixel(34, 15)), QColor(Qt::blue));
    EXPECT_EQ(QColor(box.pixel(35, 15)), QColor(Qt::white));
    // A picture smaller than the box is returned at its own 20×10 size, neither enlarged nor
    // padded. A null picture gives a null result.
    EXPECT_EQ(LetterBox(filled(20, 10, Qt::blue), 40, 40).size(), QSize(20, 10));
    EXPECT_TRUE(LetterBox(QImage(), 40, 40).isNull());
}

// Transparent parts of a label show the white of its box, whatever its size.
TEST(LetterBoxTest, transparentPartsAreWhite)
{
    for (const cave::test::LabelPictureCase& c : cave::test::labelPictureCases()) {
        const QImage picture = QImage::fromData(c.bytes);
        // Cases that are not meant to print, or that Qt cannot decode, are skipped. Each remaining
        // picture is tried in a large and a small box.
        if (!c.prints || picture.isNull())
            continue;
        for (const int side : {100, 30}) {
            const QImage box = LetterBox(picture, side, side);
            EXPECT_EQ(cave::test::fittedPictureFault(box, c), QString()) << c.file.toStdString() << " in " << side;
            if (c.transparent) {
                // The left edge at mid-height is expected to be box colour for these transparent
                // cases; the tolerance of 8 allows for scaling blur.
                EXPECT_TRUE(cave::test::looksLike(box.pixelColor(0, box.height() / 2), Qt::white, 8))
                    << c.file.toStdString();
            }
        }
    }
}

TEST(LabelThumbnailTest, fileKindDecidesWhatTheCellGets)
{
    const QString dir = cave::test::makeTempFolder();
    ASSERT_TRUE(filled(400, 200, Qt::red).save(dir + QStringLiteral("/label.JPG"), "JPG"));
    ASSERT_TRUE(filled(400, 200, Qt::red).save(dir + QStringLiteral("/label.png"), "PNG"));
    ASSERT_TRUE(cave::test::writeFile(dir + QStringLiteral("/broken.bmp"), "not a picture"));

    const LabelThumbnail jpg = loadLabelThumbnail(dir + QStringLiteral("/label.JPG"), 40, 40);
    EXPECT_EQ(jpg.kind, LabelThumbnail::Kind::Picture);
    EXPECT_EQ(jpg.image.size(), QSize(40, 40));
    // The JPG, despite its upper-case extension, is decoded and letterboxed to 40×40. The PNG
    // gives Unchanged, while a missing file and an undecodable one both give Empty.
    EXPECT_EQ(loadLabelThumbnail(dir + QStringLiteral("/label.png"), 40, 40).kind, LabelThumbnail::Kind::Unchanged);
    EXPECT_EQ(loadLabelThumbnail(dir + QStringLiteral("/gone.jpg"), 40, 40).kind, LabelThumbnail::Kind::Empty);
    EXPECT_EQ(loadLabelThumbnail(dir + QStringLiteral("/broken.bmp"), 40, 40).kind, LabelThumbnail::Kind::Empty);
}

// score of maximum places, with fill asking for empty pictures after the full ones; full and empty
// are the expected counts.
struct ScoreCase {
    int score;
    int maximum;
    bool fill;
    int full;
    int empty;
};

class ScorePlacesTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScorePlacesTest, countsFullAndEmptyPictures)
{
    const ScoreCase& c = GetParam();
    const QList<ScorePlace> places = scorePlaces(c.score, c.maximum, c.fill);
    EXPECT_EQ(std::count_if(places.begin(), places.end(), [](const ScorePlace& p) { return p.full; }), c.full);
    EXPECT_EQ(std::count_if(places.begin(), places.end(), [](const ScorePlace& p) { return !p.full; }), c.empty);
    // Places step 20 pixels apart from a 2-pixel margin, which matches the 20×20 pictures used by
    // the painter test.
    for (int i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i].x, 2 + 20 * i);
}

// Cases: 3 of 5 filled gives 3 full and 2 empty, and without fill only the 3 full. A score of 7
// above its maximum of 5 still gives 7 full, and −1 gives none full and 3 empty.
INSTANTIATE_TEST_SUITE_P(Scores, ScorePlacesTest,
                         ::testing::Values(ScoreCase{3, 5, true, 3, 2}, ScoreCase{3, 5, false, 3, 0},
                                           ScoreCase{7, 5, true, 7, 0}, ScoreCase{0, 5, true, 0, 5},
                                           ScoreCase{-1, 3, true, 0, 3}));

TEST(ScorePainterTest, drawsPicturesAndLeavesBlankCellsToTheGrid)
{
    QPixmap star(20, 20);
    star.fill(Qt::yellow);
    QPixmap hollow(20, 20);
    hollow.fill(Qt::gray);
    const CellPainter paint = makeScorePainter(star, hollow, 5, true);
    QImage cell(120, 22, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter p(&cell);
    QStyleOptionViewItem opt;
    opt.rect = cell.rect();
    // False for a null value and for a blank string tells the caller nothing was drawn, so the
    // grid paints the cell itself.
    EXPECT_FALSE(paint(p, opt, GridRow(), QVariant()));
    EXPECT_FALSE(paint(p, opt, GridRow(), QStringLiteral("  ")));
    EXPECT_TRUE(paint(p, opt, GridRow(), 2));
    p.end();
    // Score 2 fills places 0 and 1, so the centre of place 1 (x = 2 + 20 + 10 = 32) is the yellow
    // star. Place 4, beyond the score, shows the gray hollow picture, and the 2-pixel margin stays
    // white.
    EXPECT_EQ(QColor(cell.pixel(2 + 20 * 1 + 10, 10)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(cell.pixel(2 + 20 * 4 + 10, 10)), QColor(Qt::gray));
    EXPECT_EQ(QColor(cell.pixel(1, 10)), QColor(Qt::white));
}

TEST(PictureLoaderTest, bottomLeftPixelOrWhiteBecomesTransparent)
{
    const QString dir = cave::test::makeTempFolder();
    QImage glyph = filled(32, 32, Qt::magenta);
    QPainter(&glyph).fillRect(8, 8, 16, 16, Qt::white);
    ASSERT_TRUE(glyph.save(dir + QStringLiteral("/new32x32.bmp"), "BMP"));

    // By default the bottom-left pixel's colour, magenta here, becomes transparent. Pixel (0,0)
    // shares it and is cleared, while the white square is kept opaque.
    const QImage bottomLeft = loadPicture(dir + QStringLiteral("/new32x32.bmp")).toImage();
    EXPECT_EQ(qAlpha(bottomLeft.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(bottomLeft.pixel(16, 16)), 255); // white inside stays
    // With Transparency::White the roles swap: the white square is cleared and magenta stays.
    const QImage white = loadPicture(dir + QStringLiteral("/new32x32.bmp"), Transparency::White).toImage();
    EXPECT_EQ(qAlpha(white.pixel(16, 16)), 0);
    EXPECT_EQ(qAlpha(white.pixel(0, 0)), 255);
    EXPECT_TRUE(loadPicture(dir + QStringLiteral("/missing.bmp")).isNull());
    EXPECT_TRUE(loadGlyph(dir + QStringLiteral("/missing.bmp")).isNull());
}

} // namespace
