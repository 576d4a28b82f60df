// The report data module on a copy of the starter cellar: read-only queries
// into memory tables, drinking indicators, pictures fitted into images.
#include "DM_Report.h"
#include "DataError.h"
#include "DbTestKit.h"
#include "KeyListCondition.h"
#include "LabelPictureCases.h"
#include "ReportParams.h"
#include "ReportWaitWindow.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace cave::reports;

namespace {

// Each test gets a fresh data module over the built starter database, so no table or picture count
// is left over from an earlier test.
class ReportDataModule : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_db = cave::dbtest::builtStarterPath();
        // The parameters are set before the module exists, and ConnectReportDatabase takes the
        // database, user and password from them, as the refusal test at the end relies on.
        ParseReportParams({"_DATABASE=" + m_db, "_USER=" + cave::dbtest::databaseUser(),
                           "_PASSWORD=" + cave::dbtest::databasePassword(), "_CHEMIN_APP=" + cave::test::appFolder()});
        m_dm = std::make_unique<TDM_Report>("rep_test", "rep_test");
    }

    // The database path is kept so a test can move to its folder and name it by file name alone.
    QString m_db;
    std::unique_ptr<TDM_Report> m_dm;
};

} // namespace

TEST_F(ReportDataModule, QueriesFillMemoryTablesAndWriteNothing)
{
    ASSERT_TRUE(m_dm->ConnectReportDatabase());
    // The rows go into a memory table named "Cave", and the report then finds a pipeline of that
    // same name.
    m_dm->loadQuery("Cave", "SELECT * FROM V_CAVE ORDER BY VIN_IDX");
    cave::memdata::MemData& cave = m_dm->table("Cave");
    const int wines = cave.recordCount();
    EXPECT_GT(wines, 0);
    EXPECT_NE(m_dm->qlReportbase().findPipeline("Cave"), nullptr);
    // Both a statement that would write and a statement on an unknown view throw DataError, rather
    // than running or giving an empty table.
    EXPECT_THROW(m_dm->loadQuery("Other", "DELETE FROM VINS"), cave::DataError);
    EXPECT_THROW(m_dm->loadQuery("Other", "SELECT * FROM NO_SUCH_VIEW"), cave::DataError);
    m_dm->loadQuery("Count", "SELECT COUNT(*) AS N FROM VINS");
    // A COUNT query yields a single row, so value("N") reads that row.
    EXPECT_GT(m_dm->table("Count").value("N").toInt(), 0);
    // The connection is closed before the indicators are set, so SetDrinkIndicators must work on
    // the memory table alone.
    EXPECT_TRUE(m_dm->DisconnectReportDatabase());

    // The indicators are computed for 2024. The table keeps its row count, and each row gets an
    // indic_boire value.
    m_dm->SetDrinkIndicators(cave, 2024);
    EXPECT_EQ(cave.recordCount(), wines);
    for (int row = 0; row < cave.recordCount(); ++row) {
        // Each row's expected value comes from the static drinkIndicator applied to that row's two
        // drinking years, so the memory column must agree with the function row by row.
        const int expected = TDM_Report::drinkIndicator(cave.rowValue(row, cave.fieldIndex("VIN_BOIRE_DEBUT")),
                                                        cave.rowValue(row, cave.fieldIndex("VIN_BOIRE_FIN")), 2024);
        EXPECT_EQ(cave.rowValue(row, cave.fieldIndex("indic_boire")).toInt(), expected);
    }
    // Once the indicators are filled, the table is left on its first record, which recNo counts as
    // 1.
    EXPECT_EQ(cave.recNo(), 1);
}

TEST_F(ReportDataModule, PicturesFitTheImageAndZeroSizesLeaveItEmpty)
{
    const QString folder = cave::test::makeTempFolder("pictures");
    QImage wide(200, 50, QImage::Format_RGB32);
    wide.fill(Qt::red);
    wide.save(folder + "/wide.png");
    cave::report::TqlImage image;
    image.setGeometry(0, 0, 20, 20); // 76 x 76 screen pixels
    // The 200 x 50 picture has a ratio of 4:1. Fitted into 76 x 76 it becomes 76 wide and 19 high,
    // with (76 - 19) / 2 = 28.5 rows above it, so the centre (38, 38) is red and row 2 lies in the
    // white band.
    EXPECT_TRUE(m_dm->FitPictureIntoImage(folder + "/wide.png", image, Qt::white));
    const QImage fitted = image.Picture();
    ASSERT_EQ(fitted.size(), QSize(76, 76));
    EXPECT_EQ(QColor(fitted.pixel(38, 38)), QColor(Qt::red));
    EXPECT_EQ(QColor(fitted.pixel(38, 2)), QColor(Qt::white)); // centred vertically on the background

    cave::report::TqlImage flat;
    // A target of zero height has no room for the picture, so fitting answers false and places no
    // picture.
    flat.setGeometry(0, 0, 20, 0);
    EXPECT_FALSE(m_dm->FitPictureIntoImage(folder + "/wide.png", flat, Qt::white));
    EXPECT_FALSE(flat.hasPicture());
    // A missing file fails in both ways: fitting answers false, and the bitmap comes back null.
    EXPECT_FALSE(m_dm->FitPictureIntoImage(folder + "/missing.png", image, Qt::white));
    EXPECT_TRUE(TDM_Report::LoadPictureAsBitmap(folder + "/missing.png").isNull());
}

// Transparent parts show the background; a file that does not decode whole
// places nothing, also as a bitmap.
TEST_F(ReportDataModule, EveryKindOfLabelPictureIsFittedOnTheBackgroundOrLeftOut)
{
    const QString folder = cave::test::makeTempFolder("kinds");
    const QColor band(200, 230, 170);
    for (const cave::test::LabelPictureCase& c : cave::test::labelPictureCases()) {
        const std::string name = c.file.toStdString();
        const QString file = cave::test::writeLabelPicture(folder, c);
        ASSERT_FALSE(file.isEmpty()) << name;
        cave::report::TqlImage image;
        image.setGeometry(0, 0, 30, 10); // 113 x 38: the picture's full height, centred across
        // The answer follows the case's prints flag: files that decode fit, the others answer
        // false.
        EXPECT_EQ(m_dm->FitPictureIntoImage(file, image, band), c.prints) << name;
        // The bitmap loader agrees with the fit, and is null exactly for the cases that do not
        // print.
        EXPECT_EQ(TDM_Report::LoadPictureAsBitmap(file).isNull(), !c.prints) << name;
        if (!c.prints) {
            EXPECT_FALSE(image.hasPicture()) << name;
            continue;
        }
        const QImage fitted = image.Picture();
        ASSERT_EQ(fitted.size(), QSize(113, 38)) << name;
        // The picture spans the full height and is centred across, so the left edge and the corner
        // (0, 0) are background.
        EXPECT_EQ(fitted.pixelColor(0, 0), band) << name;
        // fittedPictureFault returns an empty string when the fitted image matches what the case
        // expects. Any text it returns is the fault, reported with the file name.
        EXPECT_EQ(cave::test::fittedPictureFault(fitted, c), QString()) << name;
        if (c.transparent) {
            // The bitmap keeps the alpha channel, while the fitted image has the band painted
            // under that same spot.
            EXPECT_EQ(qAlpha(TDM_Report::LoadPictureAsBitmap(file).pixel(2, 20)), 0) << name;
        }
    }
}

TEST_F(ReportDataModule, APictureIsReadOncePerSizeWhateverTheWinesThatShowIt)
{
    const QString folder = cave::test::makeTempFolder("fitted");
    QImage photo(2000, 1500, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(folder + "/label.jpg", "JPEG"));
    cave::report::TqlImage header;
    header.setGeometry(0, 0, 30, 20);
    cave::report::TqlImage small;
    small.setGeometry(0, 0, 10, 10);

    // Both passes over three wines showing the same label.
    std::vector<qint64> keys;
    // Two passes over three wines make six fits of one file at one size and on one background.
    for (int pass = 0; pass < 2; ++pass) {
        for (int wine = 0; wine < 3; ++wine) {
            ASSERT_TRUE(m_dm->FitPictureIntoImage(folder + "/label.jpg", header, Qt::white));
            // Equal cache keys show that every fit hands back the same image data rather than a
            // new one.
            keys.push_back(header.Picture().cacheKey());
        }
    }
    // The fresh module starts at zero reads, so six fits that cost one read show the result is
    // cached.
    EXPECT_EQ(m_dm->picturesRead(), 1);
    EXPECT_TRUE(std::all_of(keys.begin(), keys.end(), [&](qint64 k) { return k == keys.front(); }))
        << "the pages keep one picture";
    const QImage fitted = header.Picture();
    EXPECT_EQ(QColor(fitted.pixel(fitted.width() / 2, fitted.height() / 2)).green(), QColor(Qt::darkGreen).green());

    // The cache is keyed by size and by background as well as by file, so each change costs one
    // more read.
    ASSERT_TRUE(m_dm->FitPictureIntoImage(folder + "/label.jpg", small, Qt::white));
    EXPECT_EQ(m_dm->picturesRead(), 2) << "another size is fitted once more";
    ASSERT_TRUE(m_dm->FitPictureIntoImage(folder + "/label.jpg", header, Qt::black));
    EXPECT_EQ(m_dm->picturesRead(), 3) << "and another background";

    // A failed read is remembered too: three tries of a missing file add only one to the count, 3
    // + 1 = 4.
    for (int wine = 0; wine < 3; ++wine)
        EXPECT_FALSE(m_dm->FitPictureIntoImage(folder + "/missing.jpg", header, Qt::white));
    EXPECT_EQ(m_dm->picturesRead(), 4) << "a file that cannot be read is tried once";
}

TEST(ReportKeyLists, OnlyKeyListsReadAsKeys)
{
    struct Case {
        const char* condition;
        std::optional<QSet<qint64>> keys;
    };
    // Keys come only from VIN_IDX IN lists of whole numbers, joined by OR, with an optional WHERE
    // in any case and outer brackets. Anything else gives no keys: AND, another column, a
    // subquery, a trailing comma, an unbalanced bracket, an empty text.
    const Case cases[] = {
        {"WHERE VIN_IDX IN (3,1,2)", QSet<qint64>{1, 2, 3}},
        {"VIN_IDX IN (4)", QSet<qint64>{4}},
        {"where (VIN_IDX IN (1, 2) OR VIN_IDX IN (7))", QSet<qint64>{1, 2, 7}},
        {"WHERE (1 = 0)", std::nullopt},
        {"WHERE VIN_IDX IN (1) AND VIN_QTE > 0", std::nullopt},
        {"WHERE VIN_IDX IN (1) OR VIN_QTE > 0", std::nullopt},
        {"WHERE VIN_IDX IN (SELECT ENT_CODE_VIN FROM ENTREES)", std::nullopt},
        {"WHERE VIN_IDX IN (1,)", std::nullopt},
        {"WHERE (VIN_IDX IN (1)", std::nullopt},
        {"WHERE VIN_IDXX IN (1)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyListKeys(c.condition), c.keys) << c.condition;

    // Short lists stay in the statement; long ones become the keys to keep.
    QStringList many;
    // The list is built one longer than kKeysKeptInSql, so it sits just past the limit.
    for (int k = 1; k <= kKeysKeptInSql + 1; ++k)
        many << QString::number(k);
    // A list of exactly kKeysKeptInSql numbers stays in the statement unchanged. One more number
    // empties the statement and moves every key into the set.
    const QString shortList = "WHERE VIN_IDX IN (" + many.mid(0, kKeysKeptInSql).join(',') + ")";
    EXPECT_EQ(wineSelection(shortList).where, shortList);
    EXPECT_FALSE(wineSelection(shortList).keys);
    const WineSelection longList = wineSelection("WHERE VIN_IDX IN (" + many.join(',') + ")");
    EXPECT_TRUE(longList.where.isEmpty());
    ASSERT_TRUE(longList.keys);
    EXPECT_EQ(longList.keys->size(), kKeysKeptInSql + 1);
}

namespace {

// Counts what the load tells it and turns the event loop, like the wait window.
// Stops the load the first time it is told anything.
struct Stopper : cave::report::ReportProgress {
    // The progress call throws ReportCancelled, which loadQuery must let through to its caller.
    void progress(Stage, int, int) override
    {
        ++calls;
        throw cave::report::ReportCancelled();
    }
    void finished() override {}
    int calls = 0;
};

// A statement whose sort keeps the engine busy before its only row.
const char* const kSlowStatement = "SELECT FIRST 1 A.RDB$TYPE_NAME AS N FROM RDB$TYPES A CROSS JOIN RDB$TYPES B "
                                   "ORDER BY A.RDB$TYPE_NAME || B.RDB$TYPE_NAME DESC";

} // namespace

TEST_F(ReportDataModule, KeysToKeepNarrowTheLoad)
{
    ASSERT_TRUE(m_dm->ConnectReportDatabase());
    // The smallest key surely exists. 999999 matches no wine here, since only one row must come
    // back.
    m_dm->loadQuery("First", "SELECT MIN(VIN_IDX) AS K FROM VINS");
    const qint64 firstKey = m_dm->table("First").value("K").toLongLong();
    // The key set filters the loaded rows down to those whose VIN_IDX is in it. A key with no row
    // adds nothing.
    m_dm->loadQuery("Cave", "SELECT * FROM V_CAVE ORDER BY VIN_IDX", QSet<qint64>{firstKey, 999999});
    cave::memdata::MemData& cave = m_dm->table("Cave");
    ASSERT_EQ(cave.recordCount(), 1);
    EXPECT_EQ(cave.value("VIN_IDX").toInt(), firstKey);
    // Reloading under the same name refills the same table object, so the reference taken above
    // sees the new rows.
    m_dm->loadQuery("Cave", "SELECT * FROM V_CAVE ORDER BY VIN_IDX");
    EXPECT_GT(cave.recordCount(), 1) << "the next load keeps every row again";
}

TEST_F(ReportDataModule, TheWaitWindowShowsAndEventsTurnWhileTheEngineWorks)
{
    ASSERT_TRUE(m_dm->ConnectReportDatabase());
    cave::report::ReportWaitWindow wait({"Corkhaven", "Please wait", "%1 rows read", "", "", "", "Cancel"}, 0);
    m_dm->setProgress(&wait);
    int ticks = 0;
    bool shown = false;
    // The timer only fires while the event loop turns. A tick during loadQuery therefore proves
    // that events are handled while the statement runs, and shown records whether the window was
    // visible at any tick.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        shown = shown || wait.isVisible();
    });
    timer.start(5);
    m_dm->loadQuery("Slow", kSlowStatement);
    timer.stop();
    // The watcher is detached before it is replaced and before it goes out of scope.
    m_dm->setProgress(nullptr);
    EXPECT_EQ(m_dm->table("Slow").recordCount(), 1);
    EXPECT_GT(ticks, 0) << "the event loop turned while the statement ran";
    EXPECT_TRUE(shown);

    // A watcher that stops the load: the work ends, the connection serves on.
    Stopper stopping;
    m_dm->setProgress(&stopping);
    EXPECT_THROW(m_dm->loadQuery("Slow", kSlowStatement), cave::report::ReportCancelled);
    // One call shows that the load stops at its first report.
    EXPECT_EQ(stopping.calls, 1);
    m_dm->setProgress(nullptr);
    // A later query runs on the same connection, so the cancelled load left it usable.
    m_dm->loadQuery("Count", "SELECT COUNT(*) AS N FROM VINS");
    EXPECT_GT(m_dm->table("Count").value("N").toInt(), 0);
}

// A block naming no database, or one without its folder, opens no cellar of
// the working folder (which holds one here).
TEST_F(ReportDataModule, DatabaseNotNamedByAFullPathIsRefused)
{
    const QFileInfo starter(m_db);
    const QString workingFolder = QDir::currentPath();
    // Moving into the database's own folder makes a bare file name resolvable. The refusal must
    // then come from the missing full path, not from a file that cannot be found.
    QDir::setCurrent(starter.absolutePath());
    // Both an empty name and a file name with no folder are tried.
    for (const QString& named : {QString(), starter.fileName()}) {
        SCOPED_TRACE(named.toStdString());
        ParseReportParams({"_DATABASE=" + named, "_USER=" + cave::dbtest::databaseUser(),
                           "_PASSWORD=" + cave::dbtest::databasePassword(), "_CHEMIN_APP=" + cave::test::appFolder()});
        TDM_Report dm("rep_test", "rep_test");
        EXPECT_THROW(dm.ConnectReportDatabase(), cave::DataError);
    }
    // The working folder is restored so later tests resolve paths as before.
    QDir::setCurrent(workingFolder);
}
