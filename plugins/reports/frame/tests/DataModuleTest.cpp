// The report data module on a copy of the starter cellar: read-only queries
// into memory tables, drinking indicators, pictures fitted into images.
#include "DM_Report.h"
#include "DataError.h"
#include "DbTestKit.h"
#include "ReportParams.h"
#include "TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace cave::reports;

namespace {

class ReportDataModule : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_db = cave::dbtest::builtStarterPath();
        ParseReportParams({"_DATABASE=" + m_db, "_USER=" + cave::dbtest::databaseUser(),
                           "_PASSWORD=" + cave::dbtest::databasePassword(), "_CHEMIN_APP=" + cave::test::appFolder()});
        m_dm = std::make_unique<TDM_Report>("rep_test", "rep_test");
    }

    QString m_db;
    std::unique_ptr<TDM_Report> m_dm;
};

} // namespace

TEST_F(ReportDataModule, QueriesFillMemoryTablesAndWriteNothing)
{
    ASSERT_TRUE(m_dm->ConnectReportDatabase());
    m_dm->loadQuery("Cave", "SELECT * FROM V_CAVE ORDER BY VIN_IDX");
    cave::memdata::MemData& cave = m_dm->table("Cave");
    const int wines = cave.recordCount();
    EXPECT_GT(wines, 0);
    EXPECT_NE(m_dm->qlReportbase().findPipeline("Cave"), nullptr);
    EXPECT_THROW(m_dm->loadQuery("Other", "DELETE FROM VINS"), cave::DataError);
    EXPECT_THROW(m_dm->loadQuery("Other", "SELECT * FROM NO_SUCH_VIEW"), cave::DataError);
    m_dm->loadQuery("Count", "SELECT COUNT(*) AS N FROM VINS");
    EXPECT_GT(m_dm->table("Count").value("N").toInt(), 0);
    EXPECT_TRUE(m_dm->DisconnectReportDatabase());

    m_dm->SetDrinkIndicators(cave, 2024);
    EXPECT_EQ(cave.recordCount(), wines);
    for (int row = 0; row < cave.recordCount(); ++row) {
        const int expected = TDM_Report::drinkIndicator(cave.rowValue(row, cave.fieldIndex("VIN_BOIRE_DEBUT")),
                                                        cave.rowValue(row, cave.fieldIndex("VIN_BOIRE_FIN")), 2024);
        EXPECT_EQ(cave.rowValue(row, cave.fieldIndex("indic_boire")).toInt(), expected);
    }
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
    EXPECT_TRUE(m_dm->FitPictureIntoImage(folder + "/wide.png", image, Qt::white));
    const QImage fitted = image.Picture();
    ASSERT_EQ(fitted.size(), QSize(76, 76));
    EXPECT_EQ(QColor(fitted.pixel(38, 38)), QColor(Qt::red));
    EXPECT_EQ(QColor(fitted.pixel(38, 2)), QColor(Qt::white)); // centred vertically on the background

    cave::report::TqlImage flat;
    flat.setGeometry(0, 0, 20, 0);
    EXPECT_FALSE(m_dm->FitPictureIntoImage(folder + "/wide.png", flat, Qt::white));
    EXPECT_FALSE(flat.hasPicture());
    EXPECT_FALSE(m_dm->FitPictureIntoImage(folder + "/missing.png", image, Qt::white));
    EXPECT_TRUE(TDM_Report::LoadPictureAsBitmap(folder + "/missing.png").isNull());
}
