// Every shipped layout, printed in English and French from a cellar whose
// names run to 40 characters, draws each word inside the box of the item
// that printed it; label texts keep clear of the label's edge.
#include "ReportLibraryTest.h"
#include "ShippedLayouts.h"
#include "TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

class TextInsideItems : public cave::test::ReportLibraryTest {
  protected:
    // Names of 40 characters, wide letters and a name without a blank among them.
    void giveLongNames()
    {
        // VIN_IDX modulo 3 spreads three different 40-character shapes over the wines: one with
        // blanks and wide letters, one with no blank at all, and one in capitals with accents.
        exec({"UPDATE VINS SET VIN_DOMAINE_CHATEAU = CASE MOD(VIN_IDX, 3) "
              "WHEN 0 THEN 'Domaine WMW des Grandes Murailles Mommès' "
              "WHEN 1 THEN 'MegaWeinbergsWurzelMuschelkalkMischungWW' "
              "ELSE 'CHÂTEAU MOUTON WAGEMANN GRAND MILLÉSIMÉ' END, "
              "VIN_CUVEE = 'Cuvée Maximilien Wagemann Mémoire Wolfra'",
              "UPDATE L_APPELLATIONS SET APP_NOM_APPELLATION = 'Montagne-Saint-Émilion Wurmberg Mâconna'",
              "UPDATE L_REGIONS SET REG_NOM = 'Nouvelle-Zélande Marlborough Wairau Mont'",
              "UPDATE ADRESSES SET ADR_MAIL = 'maximilien.wagemann-mommessin@domaine.fr', "
              "ADR_WWW = 'https://www.wagemann-mommessin-vins.fr/m', ADR_SOCIETE = 'Wagemann Mommessin & Fils "
              "Négociants SA'"});
    }
};

TEST_F(TextInsideItems, EveryShippedLayoutInBothLanguagesKeepsEachWordInItsItem)
{
    giveLongNames();
    const QString reports = cave::test::appFolder() + "Reports";
    // Each layout gives the library, the where clause, the free setting and the dialog choice that
    // select one shipped layout.
    const auto layouts = cave::reports::shippedLayouts(cave::reports::labelSheetFiles(reports));
    QMap<QString, int> runs;
    for (const QString language : {"EN", "FR"}) {
        for (const auto& layout : layouts) {
            auto call = callOf(layout.library, language);
            call.where = layout.where;
            call.free = layout.free;
            const QString choice = layout.choice;
            call.dialog = [choice](QDialog& d) { return cave::reports::pickChoice(d, choice); };
            ASSERT_TRUE(run(call)) << layout.library.toStdString() << boxes().join("\n").toStdString();
            // Libraries that ship several layouts run several times, so n keeps track of the
            // output file to read.
            const int n = ++runs[layout.library];
            // Each word in the PDF must lie inside an item that shows it; the failures come back
            // as readable lines.
            const QStringList outside = wordsOutsideTheirItems(layout.library, n);
            EXPECT_TRUE(outside.isEmpty())
                << layout.library.toStdString() << " " << language.toStdString() << " " << choice.toStdString() << ":\n"
                << outside.join("\n").toStdString();
        }
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

// Text items of the label sheets and the neck labels sit at least 1.5 mm
// inside the label (a column's width and the detail band's height).
TEST(LabelEdges, EveryTextKeepsOneAndAHalfMillimetresInsideTheLabel)
{
    // Millimetres, the same unit as the layout's positions and sizes.
    constexpr double inset = 1.5;
    QStringList files;
    const QString reports = cave::test::appFolder() + "Reports/";
    for (const QString& sheet : cave::reports::labelSheetFiles(reports))
        files << reports + sheet;
    files << cave::test::sourceFolder() + "plugins/reports/rep_necktags/rep_necktags.rtm";
    // The label sheets plus the neck labels must give at least six files, so an empty folder
    // cannot pass unnoticed.
    ASSERT_GE(files.size(), 6);
    for (const QString& file : files) {
        const QJsonObject report =
            QJsonDocument::fromJson(cave::test::readFile(file)).object().value("report").toObject();
        // The column width serves as the label's width, and the detail band's height as its
        // height.
        const double width = report.value("columns").toObject().value("width").toDouble();
        ASSERT_GT(width, 0) << file.toStdString();
        for (const QJsonValue& band : report.value("bands").toArray()) {
            if (band.toObject().value("kind").toString() != "detail")
                continue;
            const double height = band.toObject().value("height").toDouble();
            for (const QJsonValue& v : band.toObject().value("items").toArray()) {
                const QJsonObject item = v.toObject();
                const QString kind = item.value("kind").toString();
                // Shapes, images, lines and bar codes without printed text draw no text, so the
                // inset does not apply to them. showText counts as true when absent.
                if (kind == "shape" || kind == "image" || kind == "line" ||
                    (kind == "barCode" && !item.value("showText").toBool(true)))
                    continue;
                const double left = item.value("left").toDouble();
                const double top = item.value("top").toDouble();
                // An item without a size counts as 20 by 5 mm.
                const double right = left + item.value("width").toDouble(20);
                const double bottom = top + item.value("height").toDouble(5);
                // The extra 0.001 absorbs rounding. For example, a 70 mm label accepts a right
                // edge of up to 68.501.
                EXPECT_TRUE(left >= inset && top >= inset && right <= width - inset + 0.001 &&
                            bottom <= height - inset + 0.001)
                    << QDir(file).dirName().toStdString() << " " << item.value("name").toString().toStdString() << " "
                    << left << "," << top << " to " << right << "," << bottom << " in " << width << "x" << height;
            }
        }
    }
}

} // namespace
