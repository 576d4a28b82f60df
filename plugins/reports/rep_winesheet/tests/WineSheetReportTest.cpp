// The wine sheet of one wine from the sample cellar, its stars, label
// region, the condition rule, a connection and a disconnection that fail.
#include "DM_Report.h"
#include "DbTestKit.h"
#include "LabelPictureCases.h"
#include "ReportLibraryTest.h"
#include "ReportLog.h"
#include "ReportParams.h"
#include "TestSupport.h"
#include "TransactionGuard.h"
#include "WineSheet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>

namespace {

// The tests build on ReportLibraryTest's helpers. Each run of a library is later read back by its
// 1-based run number within the test.
class WineSheetReport : public cave::test::ReportLibraryTest {
  protected:
    // A wine with purchases and exits.
    int busyWine()
    {
        // Picks the lowest wine code among purchases that also has at least one exit, so both the
        // purchase total and the exit total have rows behind them.
        return scalar("SELECT FIRST 1 E.ENT_CODE_VIN FROM ENTREES E WHERE EXISTS "
                      "(SELECT 1 FROM SORTIES S WHERE S.SOR_CODE_VIN = E.ENT_CODE_VIN) ORDER BY E.ENT_CODE_VIN")
            .toInt();
    }
};

// Each case prints the same wine with one library in one language. Captions are only checked as
// contained in the PDF text, so a case lists just some of them.
TEST_F(WineSheetReport, PrintsOneWineWithItsPurchasesExitsAndCaptionsInBothLanguages)
{
    struct Case {
        const char* library;
        const char* language;
        QStringList captions;
    };
    const Case cases[] = {
        {"rep_winesheet",
         "EN",
         {"Wine sheet", "Purchases", "Bottles taken out", "Purchase date", "Supplier", "Bottles bought", "Cuvée"}},
        {"rep_winesheet", "FR", {"Fiche du vin", "Achats", "Sorties de cave"}},
        {"rep_winesheet2", "EN", {"Wine sheet", "Purchases", "Tasting notes", "(rep_winesheet2)"}},
        {"rep_winesheet2", "FR", {"Fiche du vin", "Achats", "(rep_winesheet2)"}}};
    const int wine = busyWine();
    // A zero means no wine in the sample cellar has both purchases and exits.
    ASSERT_GT(wine, 0);
    const QString key = QString::number(wine);
    // The expected values come straight from SQL before any run, so the sheet's items are compared
    // with the database, not with each other.
    const QString winery = scalar("SELECT VIN_DOMAINE_CHATEAU FROM VINS WHERE VIN_IDX = " + key).toString();
    const int purchases = scalar("SELECT COUNT(*) FROM ENTREES WHERE ENT_CODE_VIN = " + key).toInt();
    const int bought = scalar("SELECT SUM(ENT_QTE) FROM ENTREES WHERE ENT_CODE_VIN = " + key).toInt();
    const int drunk = scalar("SELECT SUM(SOR_QTE) FROM SORTIES WHERE SOR_CODE_VIN = " + key).toInt();
    // Run numbers count per library: rep_winesheet's EN and FR runs are 1 and 2, and
    // rep_winesheet2 starts again at 1.
    QMap<QString, int> runs;
    for (const Case& c : cases) {
        auto call = callOf(c.library, c.language);
        call.where = "VIN_IDX = " + key;
        // On failure, the message boxes gathered so far are printed.
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        const int n = ++runs[c.library];
        const QString text = pdfText(c.library, n);
        for (const QString& caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << c.library << " " << c.language << ": " << caption.toStdString();
        EXPECT_EQ(itemTexts(c.library, "TxtWinery", n), QStringList{winery});
        // Expects one TxtOrderQty item per purchase row.
        EXPECT_EQ(itemTexts(c.library, "TxtOrderQty", n).size(), purchases);
        EXPECT_EQ(itemTexts(c.library, "TotalPurchased", n), QStringList{QString::number(bought)});
        EXPECT_EQ(itemTexts(c.library, "TotalDrunk", n), QStringList{QString::number(drunk)});
    }
    // None of the four runs may open a message box.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(WineSheetReport, StarsFollowTheRatingAndTheLabelRegionShowsOnlyAPictureThatLoads)
{
    // Writes a readable 60×40 PNG and a .jpg holding plain text, so the second exists but cannot
    // decode.
    const QString picture = outputFolder() + "/label.png";
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    ASSERT_TRUE(image.save(picture));
    const QString broken = outputFolder() + "/broken.jpg";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    struct Case {
        const char* rating;
        int stars;
        QString label;
        bool shown;
    };
    // Covers a missing file, a valid picture, a broken file and an empty path. Only the valid
    // picture shows, and a NULL rating prints no stars.
    const Case cases[] = {{"3", 3, "/nowhere/label.jpg", false},
                          {"0", 0, picture, true},
                          {"NULL", 0, broken, false},
                          {"5", 5, "", false}};
    int n = 0;
    for (const Case& c : cases) {
        // The rating goes in unquoted, so "NULL" becomes SQL NULL, while the label path is quoted.
        exec({QString("UPDATE VINS SET VIN_NOTE_ETOILES = %1, VIN_ETIQUETTE = '%2' WHERE VIN_IDX = 1")
                  .arg(c.rating, c.label)});
        auto call = callOf("rep_winesheet");
        call.where = "VIN_IDX = 1";
        ASSERT_TRUE(run(call));
        ++n;
        // Star i prints exactly when i is at most the rating: rating 3 gives one item each for
        // stars 1 to 3 and none for stars 4 and 5.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(itemTexts("rep_winesheet", QString("qlStar%1").arg(i), n).size(), i <= c.stars ? 1 : 0)
                << c.rating << " star " << i;
        EXPECT_EQ(itemTexts("rep_winesheet", "ImageEtiquette", n).size(), c.shown ? 1 : 0) << c.label.toStdString();
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

// The label region shows a picture that decodes whole, its transparent
// parts white; any other is left out, in both sheets.
TEST_F(WineSheetReport, EveryKindOfLabelPicturePrintsOnWhiteOrIsLeftOut)
{
    QMap<QString, int> runs;
    for (const char* library : {"rep_winesheet", "rep_winesheet2"}) {
        for (const cave::test::LabelPictureCase& c : cave::test::labelPictureCases()) {
            const std::string name = std::string(library) + " " + c.file.toStdString();
            const QString file = cave::test::writeLabelPicture(outputFolder(), c);
            exec({QString("UPDATE VINS SET VIN_ETIQUETTE = '%1' WHERE VIN_IDX = 1").arg(file)});
            auto call = callOf(library);
            call.where = "VIN_IDX = 1";
            ASSERT_TRUE(run(call)) << name;
            // The counter is per library, since the two libraries' runs are numbered apart.
            const int n = ++runs[library];
            EXPECT_EQ(itemTexts(library, "ImageEtiquette", n).size(), c.prints ? 1 : 0) << name;
            int labels = 0;
            for (const QImage& picture : pdfPictures(library, n)) {
                // Other pictures on the page are skipped. Only those isFittedLabel accepts count
                // as the label.
                if (!cave::test::isFittedLabel(picture))
                    continue;
                ++labels;
                // The top-left pixel must be within 8 of white, where the picture's transparent
                // parts are printed over white.
                EXPECT_TRUE(cave::test::looksLike(picture.pixelColor(0, 0), Qt::white, 8)) << name;
                EXPECT_EQ(cave::test::fittedPictureFault(picture, c), QString()) << name;
            }
            // Exactly one fitted label when the case prints, and none otherwise.
            EXPECT_EQ(labels, c.prints ? 1 : 0) << name;
        }
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(WineSheetReport, TheConditionMayHoldWhereOrBeBlank)
{
    const int wines = scalar("SELECT COUNT(*) FROM VINS").toInt();
    struct Case {
        const char* where;
        int sheets;
    };
    // A condition with or without a leading "where" selects wine 2 alone. A blank one prints one
    // sheet per row of VINS.
    const Case cases[] = {{"VIN_IDX = 2", 1}, {"where VIN_IDX = 2", 1}, {"", wines}};
    int n = 0;
    for (const Case& c : cases) {
        auto call = callOf("rep_winesheet");
        call.where = c.where;
        ASSERT_TRUE(run(call)) << c.where << boxes().join("\n").toStdString();
        // Each sheet has one TxtWinery item, so their count is the number of sheets.
        EXPECT_EQ(itemTexts("rep_winesheet", "TxtWinery", ++n).size(), c.sheets) << c.where;
    }
}

TEST_F(WineSheetReport, AConnectionFailureIsLoggedShownAndAnswersFalse)
{
    // The log file is named after the current month as yyyyMM.LOG.
    const QString log = cave::reports::logFolder() + "/" + QDate::currentDate().toString("yyyyMM") + ".LOG";
    QFile before(log);
    // The size before the run lets the test seek past older lines and read only what this run
    // appended.
    const qint64 size = before.exists() ? before.size() : 0;
    auto call = callOf("rep_winesheet");
    // The folder does not exist, so opening the database must fail.
    call.database = outputFolder() + "/missing/cave.dat";
    call.where = "VIN_IDX = 1";
    EXPECT_FALSE(run(call));
    // The failure must give no PDF and exactly one message box, which starts with
    // DatabaseOpenError.
    EXPECT_EQ(pdfCount(), 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().startsWith("DatabaseOpenError")) << boxes().first().toStdString();
    QFile after(log);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly)) << log.toStdString();
    after.seek(size);
    EXPECT_TRUE(QString::fromUtf8(after.readAll()).contains("Connexion Base : Erreur"));
}

// Both sheets carry the "Comment" caption: the first over the exits'
// comments, the second over the friends' comments.
TEST_F(WineSheetReport, BothSheetsCaptionTheirCommentsInBothLanguages)
{
    // Adds a friend's comment (from the lowest AMIS_IDX) and an exit comment on wine 1, so both
    // comment sections have a row to caption.
    exec({"INSERT INTO VINS_AMIS (VAM_IDX, VAM_CODE_VIN, VAM_CODE_AMI, VAM_COMMENTAIRE) "
          "VALUES (9001, 1, (SELECT MIN(AMIS_IDX) FROM AMIS), 'Superbe')",
          "INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE, SOR_COMMENTAIRE) "
          "VALUES (9001, 1, '2024-05-01', 1, 'Anniversaire')"});
    struct Case {
        const char* library;
        const char* item;
        const char* language;
        const char* caption;
    };
    const Case cases[] = {{"rep_winesheet", "Comment#Exits", "EN", "Comment"},
                          {"rep_winesheet", "Comment#Exits", "FR", "Commentaire"},
                          {"rep_winesheet2", "Comment", "EN", "Comment"},
                          {"rep_winesheet2", "Comment", "FR", "Commentaire"}};
    QMap<QString, int> runs;
    for (const Case& c : cases) {
        auto call = callOf(c.library, c.language);
        call.where = "VIN_IDX = 1";
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        // Only the caption item is compared, and it must appear exactly once.
        EXPECT_EQ(itemTexts(c.library, c.item, ++runs[c.library]), QStringList{c.caption})
            << c.library << " " << c.language;
    }
}

// Ending the transaction is refused at close-down (a unique index over
// names held twice fails only at commit): one log line, no message box, the
// work rolled back and the connection closed.
TEST_F(WineSheetReport, AFailedDisconnectIsLoggedAndOtherwiseIgnored)
{
    // The two friends share a name, so the unique index created later cannot hold.
    exec({"INSERT INTO AMIS (AMIS_IDX, AMIS_PRENOMNOM) VALUES (9001, 'Camille Twice')",
          "INSERT INTO AMIS (AMIS_IDX, AMIS_PRENOMNOM) VALUES (9002, 'Camille Twice')"});
    const QString log = cave::reports::logFolder() + "/" + QDate::currentDate().toString("yyyyMM") + ".LOG";
    const qint64 size = QFile(log).exists() ? QFile(log).size() : 0;
    // The parameters are parsed directly because this test drives TDM_Report itself instead of
    // run().
    cave::reports::ParseReportParams({"_DATABASE=" + databasePath(), "_USER=" + cave::dbtest::databaseUser(),
                                      "_PASSWORD=" + cave::dbtest::databasePassword(),
                                      "_CHEMIN_APP=" + cave::test::appFolder()});
    {
        // The inner scope destroys the report object before its log is read.
        cave::reports::TDM_Report dm("rep_winesheet", "rep_winesheet");
        ASSERT_TRUE(cave::reports::connectWineSheet(dm));
        {
            // Work still open on the connection: the disconnect is refused.
            cave::TransactionGuard work(dm.DBReport());
            ASSERT_TRUE(work.exec("CREATE UNIQUE INDEX UX_AMIS_TWICE ON AMIS (AMIS_PRENOMNOM)"));
            // While the guard's work is open, the disconnect answers false.
            EXPECT_FALSE(dm.DisconnectReportDatabase());
        }
        // After the guard's scope ends, a second disconnect succeeds and the connection is closed.
        EXPECT_TRUE(dm.DisconnectReportDatabase());
        EXPECT_FALSE(dm.DBReport().connected());
    }
    QFile after(log);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly)) << log.toStdString();
    after.seek(size);
    const QString lines = QString::fromUtf8(after.readAll());
    // The prefix, with its spaces, must appear exactly once: the refused disconnect is logged a
    // single time.
    EXPECT_EQ(lines.count("BPL              Déconnexion Base : Erreur "), 1) << lines.toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
    // The index is absent from RDB$INDICES, so its creation was rolled back.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UX_AMIS_TWICE'").toInt(), 0);
}

} // namespace
