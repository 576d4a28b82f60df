// The cellar book from the sample cellar: every wine with its purchases,
// exits and places, the places left out on request, and label pictures that
// fail reported once.
#include "ReportLibraryTest.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>

namespace {

class CellarLogReport : public cave::test::ReportLibraryTest {};

TEST_F(CellarLogReport, PrintsEveryWineWithItsPurchasesExitsAndPlacesInBothLanguages)
{
    struct Case {
        const char* language;
        QStringList captions;
    };
    const Case cases[] = {{"EN", {"Cellar book", "Purchase date", "Date drunk", "Appellation", "(rep_cellarlog)"}},
                          {"FR", {"Livre de cave", "(rep_cellarlog)"}}};
    const int wines = scalar("SELECT COUNT(*) FROM V_IMP_CAVE1").toInt();
    const int purchases =
        scalar("SELECT COUNT(*) FROM V_ENTREES WHERE ENT_CODE_VIN IN (SELECT VIN_IDX FROM VINS)").toInt();
    const int exits = scalar("SELECT COUNT(*) FROM SORTIES WHERE SOR_CODE_VIN IN (SELECT VIN_IDX FROM VINS)").toInt();
    const int places =
        scalar("SELECT COUNT(*) FROM V_STOCK_VIN WHERE SV_CODE_VIN IN (SELECT VIN_IDX FROM VINS)").toInt();
    ASSERT_GT(purchases * exits * places, 0);
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(run(callOf("rep_cellarlog", c.language))) << boxes().join("\n").toStdString();
        const QString text = pdfText("rep_cellarlog", ++n);
        for (const QString& caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << c.language << ": " << caption.toStdString();
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtYear", n).size(), wines);
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtSubPurchasesENT_QTE", n).size(), purchases);
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtSubExitsSOR_QTE", n).size(), exits);
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtSubPlacesEMP_NOM", n).size(), places);
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(CellarLogReport, TheConditionAndThePlacesOptionNarrowTheBook)
{
    struct Case {
        const char* where;
        bool places;
        int wines;
        QString placeCount;
    };
    // The main window's key lists for a filtered grid of thousands of rows.
    QStringList first{"1", "2"};
    QStringList second;
    for (int k = 100001; k <= 101498; ++k)
        first << QString::number(k);
    for (int k = 200001; k <= 201500; ++k)
        second << QString::number(k);
    const QByteArray manyKeys =
        ("WHERE (VIN_IDX IN (" + first.join(',') + ") OR VIN_IDX IN (" + second.join(',') + "))").toUtf8();
    const Case cases[] = {
        {"VIN_IDX IN (1, 2)", true, 2, "SELECT COUNT(*) FROM V_STOCK_VIN WHERE SV_CODE_VIN IN (1, 2)"},
        {"WHERE VIN_IDX = 1", false, 1, "SELECT 0 FROM RDB$DATABASE"},
        {manyKeys.constData(), true, 2, "SELECT COUNT(*) FROM V_STOCK_VIN WHERE SV_CODE_VIN IN (1, 2)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto call = callOf("rep_cellarlog");
        call.where = c.where;
        call.dialog = [&](QDialog& d) {
            d.findChild<QCheckBox*>("CB_PrintSitePlace")->setChecked(c.places);
            return true;
        };
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        const std::string where = QString(c.where).left(40).toStdString();
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtYear", ++n).size(), c.wines) << where;
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtSubPlacesEMP_NOM", n).size(), scalar(c.placeCount).toInt()) << where;
    }
}

TEST_F(CellarLogReport, LabelPicturesThatFailToLoadAreReportedOnce)
{
    const QString broken = outputFolder() + "/broken.jpg";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    exec({QString("UPDATE VINS SET VIN_ETIQUETTE = '%1'").arg(broken)});
    ASSERT_TRUE(run(callOf("rep_cellarlog")));
    ASSERT_EQ(boxes().size(), 1) << boxes().join("\n").toStdString();
    EXPECT_TRUE(boxes().first().startsWith("LabelPictureError"));
    EXPECT_TRUE(boxes().first().contains("broken.jpg"));
    EXPECT_EQ(pdfCount(), 1);
}

} // namespace
