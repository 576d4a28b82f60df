// The cellar book from the sample cellar: every wine with its purchases,
// exits and places, the places left out on request, and label pictures of
// every kind: printed on their band, or named once when they do not decode whole.
#include "LabelPictureCases.h"
#include "ReportLibraryTest.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>

namespace {

class CellarLogReport : public cave::test::ReportLibraryTest {};

// The expected counts come straight from the database, and the child counts are limited to wines
// that exist. The counts are never negative, so a positive product proves that purchases, exits
// and places each have at least one row.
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
        // Each run adds one PDF, and n tracks its index so that every check reads the output of
        // this language.
        ASSERT_TRUE(run(callOf("rep_cellarlog", c.language))) << boxes().join("\n").toStdString();
        const QString text = pdfText("rep_cellarlog", ++n);
        for (const QString& caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << c.language << ": " << caption.toStdString();
        // One TxtYear item prints per wine, so its count must equal the rows of V_IMP_CAVE1.
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtYear", n).size(), wines);
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtSubPurchasesENT_QTE", n).size(), purchases);
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtSubExitsSOR_QTE", n).size(), exits);
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtSubPlacesEMP_NOM", n).size(), places);
    }
    // A failed label picture or any other error would leave a message here.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

// The cases cover a condition without "WHERE", one with it and places turned off, and a long pair
// of key lists.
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
    // first holds 2 + 1,498 = 1,500 keys and second holds 1,500. Only wines 1 and 2 are expected
    // to print, so every larger key must match no wine.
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
        // Sets the places box before the report goes on, which overrides the ticked default.
        call.dialog = [&](QDialog& d) {
            d.findChild<QCheckBox*>("CB_PrintSitePlace")->setChecked(c.places);
            return true;
        };
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        // The condition is cut to 40 characters so the long key list does not flood the failure
        // message.
        const std::string where = QString(c.where).left(40).toStdString();
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtYear", ++n).size(), c.wines) << where;
        EXPECT_EQ(itemTexts("rep_cellarlog", "TxtSubPlacesEMP_NOM", n).size(), scalar(c.placeCount).toInt()) << where;
    }
}

// Each kind of label picture on every wine: one that does not decode whole is
// named once and left out; transparent parts show the band's colour.
TEST_F(CellarLogReport, LabelPicturesPrintOnTheirBandOrAreNamedOnceWhenTheyDoNotDecodeWhole)
{
    // Every wine gets the same picture in each case, so a bad file that is named only once shows
    // that failures are gathered and reported together.
    int n = 0;
    for (const cave::test::LabelPictureCase& c : cave::test::labelPictureCases()) {
        const std::string name = c.file.toStdString();
        const QString file = cave::test::writeLabelPicture(outputFolder(), c);
        exec({QString("UPDATE VINS SET VIN_ETIQUETTE = '%1'").arg(file)});
        // Only messages added by this run are examined.
        const qsizetype before = boxes().size();
        ASSERT_TRUE(run(callOf("rep_cellarlog"))) << name;
        const QStringList shown = boxes().mid(before);
        const QStringList images = itemTexts("rep_cellarlog", "ImageEtiquette", ++n);
        if (!c.prints) {
            ASSERT_EQ(shown.size(), 1) << name << shown.join("\n").toStdString();
            EXPECT_TRUE(shown.first().startsWith("LabelPictureError")) << name;
            // The file must be named exactly once even though every wine carries it.
            EXPECT_EQ(shown.first().count(c.file), 1) << name << shown.first().toStdString();
            EXPECT_TRUE(images.isEmpty()) << name;
            continue;
        }
        EXPECT_TRUE(shown.isEmpty()) << name << shown.join("\n").toStdString();
        EXPECT_FALSE(images.isEmpty()) << name;
        int labels = 0;
        for (const QImage& picture : pdfPictures("rep_cellarlog", n)) {
            if (!cave::test::isFittedLabel(picture))
                continue;
            ++labels;
            // An empty string from fittedPictureFault means the fitted label matched what the case
            // expects.
            EXPECT_EQ(cave::test::fittedPictureFault(picture, c), QString()) << name;
        }
        EXPECT_GT(labels, 0) << name;
    }
    // One PDF is expected per case, including the cases whose picture failed, so a bad picture
    // does not stop the print.
    EXPECT_EQ(pdfCount(), n);
}

} // namespace
