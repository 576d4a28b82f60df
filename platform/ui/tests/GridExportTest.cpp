/*
 * Exercises grid export on the cellar fixture, grouped by country, with one purchase detail level,
 * two hidden columns and VIN_QTE sums in the footer and in each group footer. SetUp rebuilds that
 * grid before each test. exported() runs one exporter into an in-memory buffer and hands back its
 * bytes. The tests check the snapshot that exportData builds, the text the HTML and XML exporters
 * write from it, that a device refusing writes gives a failed result, and that writeFile replaces
 * an existing file whole and fails when the target sits under a plain file.
 */
#include "CellarFixture.h"
#include "DataGrid.h"
#include "GridExportData.h"
#include "HtmlGridExporter.h"
#include "TestSupport.h"
#include "XmlGridExporter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

using namespace cave::ui;
using cave::ui::test::cellarColumns;
using cave::ui::test::makeCellar;
using cave::ui::test::makePurchases;

namespace {

// A device that refuses every write.
class FullDevice : public QIODevice {
  protected:
    // Nothing here reads, so any read is answered with -1, the QIODevice error value.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override
    {
        // Every write returns -1, which QIODevice::write passes back to the exporter; the error
        // string gives that failure a message to report.
        setErrorString(QStringLiteral("disk full"));
        return -1;
    }
};

class GridExportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        source = makeCellar();
        // This name carries an ampersand and angle brackets, so the HTML test can check that they
        // are escaped and the XML test can check that they read back unchanged.
        source->setData(source->index(1, 1), QStringLiteral("Vasse & Fils <Bourgogne>"));
        purchases = makePurchases();
        grid.setColumns(cellarColumns());
        grid.setModel(source.get(), QStringLiteral("VIN_IDX"));
        // With IMAGE and COLOR hidden, the snapshot test expects six exported columns.
        grid.setColumnVisible(QStringLiteral("IMAGE"), false);
        grid.setColumnVisible(QStringLiteral("COLOR"), false);
        // The detail level is built over the purchases model, so each wine row can carry its
        // purchases beneath it.
        DetailLevel level = cave::ui::test::purchaseLevel(purchases.get());
        grid.addDetailLevel(level);
        // Grouping by PAY_NOM gives the three country groups that the HTML and XML tests count.
        grid.setGrouping({QStringLiteral("PAY_NOM")});
        grid.setFooterSummaries({{QStringLiteral("VIN_QTE"), SummaryKind::Sum, QStringLiteral("0"), {}}});
        grid.setGroupSummaries({{QStringLiteral("VIN_QTE"), SummaryKind::Sum, QStringLiteral("0"), {}}});
    }

    // A failed export records a test failure through EXPECT_TRUE but still returns whatever
    // reached the buffer, so the calling test goes on.
    QByteArray exported(const GridExporter& exporter)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(grid.exportTo(exporter, buffer, QStringLiteral("Cave")).ok());
        return buffer.data();
    }

    // The grid is given raw pointers to these models, and members are destroyed in reverse order,
    // so both models outlive the grid.
    std::unique_ptr<QStandardItemModel> source;
    std::unique_ptr<QStandardItemModel> purchases;
    DataGrid grid;
};

TEST_F(GridExportTest, snapshotHoldsEveryGroupRecordAndDetail)
{
    const GridExportData data = grid.exportData();
    EXPECT_EQ(data.recordCount, 5); // groups are exported open although collapsed on screen
    ASSERT_EQ(data.rows.size(), 3);
    EXPECT_EQ(data.columns.size(), 6);
    const ExportNode& spain = data.rows[0];
    EXPECT_EQ(spain.text, QStringLiteral("Pays : Espagne"));
    ASSERT_EQ(spain.children.size(), 2); // wine 3 and the group footer
    const ExportNode& wine3 = spain.children[0];
    EXPECT_EQ(wine3.cells[0], QStringLiteral("3"));
    ASSERT_EQ(wine3.children.size(), 1);
    EXPECT_EQ(wine3.children[0].children.size(), 1); // one purchase, header row left out
    EXPECT_EQ(spain.children[1].kind, RowKind::GroupFooter);
    // The footer cell at position 4 of the six exported columns holds the sum, 23, over all five
    // wines.
    EXPECT_EQ(data.footer[4], QStringLiteral("23"));
}

TEST_F(GridExportTest, htmlEscapesTextAndNestsDetails)
{
    const QString html = QString::fromUtf8(exported(HtmlGridExporter()));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // The escaped form must appear and the raw "<Bourgogne>" must not, so the name cannot be read
    // as a tag.
    EXPECT_TRUE(html.contains(QStringLiteral("Vasse &amp; Fils &lt;Bourgogne&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<Bourgogne>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Pays : France")));
    EXPECT_TRUE(html.contains(QStringLiteral("<caption>Entrées</caption>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tfoot>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Château Pérac")));
    // One group row for each of the three countries.
    EXPECT_EQ(html.count(QStringLiteral("<tr class=\"group\">")), 3);
}

TEST_F(GridExportTest, xmlReadsBackWithTheSameStructure)
{
    QXmlStreamReader xml(exported(XmlGridExporter()));
    int groups = 0;
    int records = 0;
    int details = 0;
    QStringList names;
    while (!xml.atEnd()) {
        // Only start elements are counted; text, end tags and the document start are skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("group"))
            ++groups;
        else if (xml.name() == QLatin1String("detail"))
            ++details;
        else if (xml.name() == QLatin1String("record"))
            ++records;
        else if (xml.name() == QLatin1String("cell") &&
                 xml.attributes().value(QLatin1String("column")) == QLatin1String("VIN_DOMAINE_CHATEAU"))
            names << xml.readElementText();
    }
    // atEnd also turns true on malformed input, so without this check a cut-off document could
    // pass with low counts.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(groups, 3);
    EXPECT_EQ(details, 2);     // wines 1 and 3 have purchases
    EXPECT_EQ(records, 5 + 3); // the wines and their three purchases
    EXPECT_TRUE(names.contains(QStringLiteral("Vasse & Fils <Bourgogne>")));
}

TEST_F(GridExportTest, failingDeviceIsReported)
{
    FullDevice device;
    device.open(QIODevice::WriteOnly);
    const HtmlGridExporter html;
    const XmlGridExporter xml;
    // The casts give the initializer list a single element type; the HTML and XML exporters are
    // different types.
    for (const GridExporter* exporter :
         {static_cast<const GridExporter*>(&html), static_cast<const GridExporter*>(&xml)})
        EXPECT_FALSE(grid.exportTo(*exporter, device).ok()) << exporter->fileExtension().toStdString();
}

TEST_F(GridExportTest, writeFileReplacesTheFileWhole)
{
    const QString path = cave::test::makeTempFolder() + QStringLiteral("/exportation.html");
    // The old content is written first, so the doctype check shows that the export replaced the
    // file and did not append to it.
    ASSERT_TRUE(cave::test::writeFile(path, "old"));
    ASSERT_TRUE(HtmlGridExporter().writeFile(grid.exportData(), path).ok());
    EXPECT_TRUE(cave::test::readFile(path).startsWith("<!DOCTYPE html>"));
    // The target lies under a file, not a folder, so it cannot be created and writeFile has to
    // report failure.
    EXPECT_FALSE(XmlGridExporter().writeFile(grid.exportData(), path + QStringLiteral("/x.xml")).ok());
}

} // namespace
