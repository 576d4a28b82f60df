// Bottle and neck labels: copies per wine or per bottle, bar codes read back
// from the printed pages, the label-sheet list.
#include "LabelRows.h"
#include "LabelSheets.h"
#include "ReportLibraryTest.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

// SetUp gives wines 1, 2 and 3 stocks of 3, 0 and 1, so labels per bottle and labels per wine give
// different counts.
class Labels : public cave::test::ReportLibraryTest {
  protected:
    void SetUp() override
    {
        ReportLibraryTest::SetUp();
        exec({"UPDATE VINS SET VIN_QTE = 3 WHERE VIN_IDX = 1", "UPDATE VINS SET VIN_QTE = 0 WHERE VIN_IDX = 2",
              "UPDATE VINS SET VIN_QTE = 1 WHERE VIN_IDX = 3"});
    }
    // Chooses the first sheet of a paper size.
    static std::function<bool(QDialog&)> chooseSheet(const QString& paper)
    {
        // Returns false, which cancels the run, when the paper has no sheets.
        return [paper](QDialog& d) {
            d.findChild<QRadioButton*>(paper)->setChecked(true);
            auto* list = d.findChild<QListWidget*>("LB_Type");
            if (list->count() == 0)
                return false;
            list->setCurrentRow(0);
            return true;
        };
    }
};

TEST_F(Labels, CopiesFollowTheModeAndBarCodesDecodeToThePaddedKey)
{
    struct Case {
        const char* library;
        const char* free;
        QStringList codes;
    };
    // ALL prints one label per bottle: three for wine 1, none for wine 2 with no stock and one for
    // wine 3, so four codes. ONE prints one label per wine whatever its stock, so three codes.
    const Case cases[] = {
        {"rep_labels", "ALL", {"000001", "000001", "000001", "000003"}},
        {"rep_labels", "ONE", {"000001", "000002", "000003"}},
        {"rep_necktags", "ALL", {"000001", "000001", "000001", "000003"}},
        {"rep_necktags", "ONE", {"000001", "000002", "000003"}},
    };
    // Outputs are numbered per library, so each library's runs are counted apart.
    QMap<QString, int> runs;
    for (const Case& c : cases) {
        auto call = callOf(c.library);
        // Limits the labels to the three wines whose stock SetUp set.
        call.where = "VIN_IDX IN (1, 2, 3)";
        call.free = c.free;
        call.dialog = chooseSheet("A4");
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        const int n = ++runs[c.library];
        // The bar code items carry the wine keys padded to six digits.
        EXPECT_EQ(itemTexts(c.library, "qlBarCode1", n), c.codes) << c.library << " " << c.free;
        // The reader reports each distinct symbol of a page once.
        QStringList decoded = barCodes(c.library, n);
        // The reader's order and repeats are not relied on, so both sides are compared as sorted
        // distinct codes; the expected lists are already in order.
        decoded.removeDuplicates();
        decoded.sort();
        QStringList distinct = c.codes;
        distinct.removeDuplicates();
        EXPECT_EQ(decoded, distinct) << c.library << " " << c.free;
    }
}

TEST_F(Labels, EveryShippedSheetPrintsAndAnEmptyConditionTakesEveryWine)
{
    // The sheets shipped in the application's Reports folder.
    const QString reports = cave::test::appFolder() + "Reports";
    int n = 0;
    for (const QString paper : {"A4", "Letter"}) {
        const auto sheets = cave::reports::labelSheets(reports, paper);
        // At least three A4 sheets and two Letter sheets are expected.
        EXPECT_GE(sheets.size(), paper == "A4" ? 3 : 2) << paper.toStdString();
        for (int i = 0; i < sheets.size(); ++i) {
            auto call = callOf("rep_labels");
            call.free = "ONE";
            // Captures i, so each sheet of the paper is printed in turn.
            call.dialog = [paper, i](QDialog& d) {
                d.findChild<QRadioButton*>(paper)->setChecked(true);
                d.findChild<QListWidget*>("LB_Type")->setCurrentRow(i);
                return true;
            };
            ASSERT_TRUE(run(call)) << sheets[i].fileName.toStdString() << boxes().join("\n").toStdString();
            ++n;
            // No condition is given, so in ONE mode every wine of VINS gets one label.
            EXPECT_EQ(itemTexts("rep_labels", "qlBarCode1", n).size(), scalar("SELECT COUNT(*) FROM VINS").toInt());
            // Page widths are in millimetres: 210 for A4 and 215.9 for Letter.
            EXPECT_EQ(pageModel("rep_labels", n).value("pageWidth").toDouble(), paper == "A4" ? 210 : 215.9);
        }
    }
}

// Neck labels: a type of drink without colours takes the layout's band and
// text colours, not those of the label before it.
TEST_F(Labels, NeckLabelColoursComeFromTheTypeOrElseFromTheLayout)
{
    // Type 12 loses its colours, while types 1 and 2 get their own. Wines 2 and 4 use type 12, and
    // each follows a wine whose type has colours, so a colour left over from the previous label
    // would show.
    exec({"UPDATE L_TYPES_ALCOOLS SET TAL_COULEUR = NULL, TAL_TEXTE_COULEUR = NULL WHERE TAL_IDX = 12",
          "UPDATE L_TYPES_ALCOOLS SET TAL_COULEUR = 11202810, TAL_TEXTE_COULEUR = 0 WHERE TAL_IDX = 2",
          "UPDATE L_TYPES_ALCOOLS SET TAL_COULEUR = 2097280, TAL_TEXTE_COULEUR = 65280 WHERE TAL_IDX = 1",
          "UPDATE VINS SET VIN_CODE_TYPE_ALCOOL = 2 WHERE VIN_IDX = 1",
          "UPDATE VINS SET VIN_CODE_TYPE_ALCOOL = 12 WHERE VIN_IDX IN (2, 4)",
          "UPDATE VINS SET VIN_CODE_TYPE_ALCOOL = 1 WHERE VIN_IDX = 3"});
    struct Row {
        const char* key;
        const char* band;
        const char* text;
    };
    // Wines 2 and 4 have a type without colours, so they expect the layout's band and text
    // colours.
    const Row expected[] = {{"000001", "#faf0aa", "#000000"}, // colours of its type
                            {"000002", "#7b1e2e", "#ffffff"}, // none: the layout's
                            {"000003", "#800020", "#00ff00"},
                            {"000004", "#7b1e2e", "#ffffff"}};
    auto call = callOf("rep_necktags");
    call.where = "VIN_IDX IN (1, 2, 3, 4)";
    call.free = "ONE";
    ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
    // Each label's elements come in layout order: band, type text, ..., bar code.
    QMap<QString, QPair<QString, QString>> labels;
    // Hold the latest band and text colours seen; they are assigned to a key when its bar code
    // element comes, which relies on the layout order.
    QString band;
    QString text;
    for (const QJsonValue& page : pageModel("rep_necktags").value("pages").toArray()) {
        for (const QJsonValue& v : page.toObject().value("elements").toArray()) {
            const QJsonObject e = v.toObject();
            const QString name = e.value("name").toString();
            if (name == "ShapeColor")
                band = e.value("brush").toString();
            else if (name == "TxtColor")
                text = e.value("font").toObject().value("colour").toString();
            else if (name == "qlBarCode1")
                labels[e.value("data").toString()] = {band, text};
        }
    }
    // Four distinct keys, one per wine of the condition.
    ASSERT_EQ(labels.size(), 4);
    for (const Row& r : expected) {
        EXPECT_EQ(labels.value(r.key).first, r.band) << r.key;
        EXPECT_EQ(labels.value(r.key).second, r.text) << r.key;
    }
}

// The label-sheet dialog opens on the sheet printed on last (or the first
// of the paper), keeps what OK prints on, and says why OK does nothing.
TEST_F(Labels, TheSheetDialogOpensOnTheLastSheetUsedOrTheFirst)
{
    const QString reports = cave::test::appFolder() + "Reports";
    // The first A4 sheet and the last Letter sheet, as the folder lists them.
    const QString firstA4 = cave::reports::labelSheets(reports, "A4").first().fileName;
    const QString letter = cave::reports::labelSheets(reports, "Letter").last().fileName;
    struct Case {
        const char* name;
        QString stored;   // LastLabelSheet before the call
        QString paper;    // ticked when the dialog opens
        QString selected; // chosen when it opens
    };
    // An empty name and a name no longer in the folder both fall back to A4 and its first sheet;
    // "etiq_A4_gone.rtm" contains no "Letter", so A4 is ticked.
    const Case cases[] = {
        {"never printed", QString(), "A4", firstA4},
        {"last printed on Letter", letter, "Letter", letter},
        {"last sheet gone", "etiq_A4_gone.rtm", "A4", firstA4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored name is set before each run, so no case depends on the one before it.
        ASSERT_TRUE(cave::settings::IniWriteString("rep_labels", "LastLabelSheet", c.stored));
        QString paper;
        QString selected;
        auto call = callOf("rep_labels");
        call.where = "VIN_IDX = 1";
        call.dialog = [&](QDialog& d) {
            for (const char* name : {"A4", "Letter"})
                if (d.findChild<QRadioButton*>(name)->isChecked())
                    paper = name;
            auto* list = d.findChild<QListWidget*>("LB_Type");
            if (list->currentItem() && list->currentItem()->isSelected())
                selected = list->currentItem()->data(Qt::UserRole).toString();
            return true; // OK as it opened
        };
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        EXPECT_EQ(paper, c.paper);
        EXPECT_EQ(selected, c.selected);
        // OK writes the selected sheet back, so the empty and vanished names end up replaced by
        // the first A4 sheet.
        EXPECT_EQ(cave::settings::IniReadString("rep_labels", "LastLabelSheet", ""), c.selected);
    }
    // One PDF per case.
    EXPECT_EQ(pdfCount(), 3);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(Labels, OkWithoutASheetSaysSoAndASheetThatCannotBeKeptStillPrints)
{
    // No sheet chosen: a hint, and the dialog stays open until Cancel.
    auto call = callOf("rep_labels");
    call.dialog = [](QDialog& d) {
        // Clearing both the selection and the current item leaves templateFile empty.
        d.findChild<QListWidget*>("LB_Type")->clearSelection();
        d.findChild<QListWidget*>("LB_Type")->setCurrentItem(nullptr);
        // Clicks OK, which acceptOptions refuses, so the dialog must still be visible afterwards.
        auto* buttons = d.findChild<QDialogButtonBox*>();
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // Then cancels the dialog.
        return false;
    };
    EXPECT_FALSE(run(call));
    ASSERT_EQ(boxes().size(), 1);
    // A box's text begins with its message key followed by a tab.
    EXPECT_TRUE(boxes().first().startsWith("NoLabelSheetChosen\t")) << boxes().first().toStdString();
    // settings.ini cannot be written (a folder stands in its place): the
    // labels print and the user hears why the sheet is not kept.
    const QString settingsFile = cave::settings::settingsFilePath();
    // A folder at the settings file's path makes IniWriteString fail.
    QFile::remove(settingsFile);
    ASSERT_TRUE(QDir().mkpath(settingsFile));
    call.where = "VIN_IDX = 1";
    call.dialog = chooseSheet("A4");
    EXPECT_TRUE(run(call));
    EXPECT_EQ(pdfCount(), 1);
    // The first box is still counted, so this run adds the second.
    ASSERT_EQ(boxes().size(), 2) << boxes().join("\n").toStdString();
    EXPECT_TRUE(boxes().last().startsWith("LastLabelSheetNotSaved")) << boxes().last().toStdString();
    // The warning names the settings file that could not be written.
    EXPECT_TRUE(boxes().last().contains(settingsFile)) << boxes().last().toStdString();
    // Removes the folder so later tests can write settings again.
    QDir(settingsFile).removeRecursively();
}

TEST_F(Labels, TheSheetsShowTheCaptionsOfTheCallsLanguage)
{
    struct Case {
        const char* language;
        const char* paper;
        QStringList shown;
    };
    // French shows decimal commas and its own words, and Letter sizes in inches; English shows
    // decimal points.
    const Case cases[] = {
        {"FR",
         "A4",
         {"A4 14 étiquettes 99,1 x 38,1 mm", "A4 21 étiquettes 63,5 x 38,1 mm", "A4 65 étiquettes 38,1 x 21,2 mm"}},
        {"FR", "Letter", {"Letter 10 étiquettes 4 x 2 pouces", "Letter 30 étiquettes 2,625 x 1 pouce"}},
        {"EN", "A4", {"A4 14 labels 99.1 x 38.1 mm", "A4 21 labels 63.5 x 38.1 mm", "A4 65 labels 38.1 x 21.2 mm"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        QStringList shown;
        auto call = callOf("rep_labels", c.language);
        call.dialog = [&](QDialog& d) {
            d.findChild<QRadioButton*>(c.paper)->setChecked(true);
            auto* list = d.findChild<QListWidget*>("LB_Type");
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            // Chooses the last row, so the last caption shown is the one printed.
            list->setCurrentRow(list->count() - 1);
            return true;
        };
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        EXPECT_EQ(shown, c.shown) << c.language << " " << c.paper;
        // The chosen caption must print a page of its own paper's width.
        EXPECT_EQ(pageModel("rep_labels", ++n).value("pageWidth").toDouble(),
                  QLatin1String(c.paper) == "A4" ? 210 : 215.9)
            << "the chosen caption prints its own sheet";
    }
}

TEST(LabelSheetNames, ShowWordsAndMapBackToTheirOwnFile)
{
    const QString folder = cave::test::makeTempFolder("sheets");
    // Five files: two A4 sheets, one Letter sheet, one without the etiq_ prefix and one with a
    // lowercase a4; only the first two count for A4, so both the prefix and the case matter.
    for (const char* name : {"etiq_A4_21_labels_63.5x38.1mm.rtm", "etiq_Letter__odd__name.rtm", "etiq_A4 spaced.rtm",
                             "other_A4.rtm", "etiq_a4_lower.rtm"})
        ASSERT_TRUE(cave::test::writeFile(folder + "/" + name, "{}"));
    const auto a4 = cave::reports::labelSheets(folder, "A4");
    ASSERT_EQ(a4.size(), 2);
    // The shown name drops "etiq_" and ".rtm" and turns underscores into spaces. The expected
    // order matches the file names, where a space sorts before an underscore, not the shown names.
    EXPECT_EQ(a4[0].displayName, "A4 spaced");
    EXPECT_EQ(a4[0].fileName, "etiq_A4 spaced.rtm");
    EXPECT_EQ(a4[1].displayName, "A4 21 labels 63.5x38.1mm");
    EXPECT_EQ(a4[1].fileName, "etiq_A4_21_labels_63.5x38.1mm.rtm");
    const auto letter = cave::reports::labelSheets(folder, "Letter");
    ASSERT_EQ(letter.size(), 1);
    // Only the file name is checked for the name with doubled underscores.
    EXPECT_EQ(letter[0].fileName, "etiq_Letter__odd__name.rtm");
}

TEST(LabelBarCodeText, PadsToSixDigitsAndKeepsLongerKeys)
{
    // Keys below six digits are zero-padded, and longer keys are kept whole.
    EXPECT_EQ(cave::reports::labelBarCodeText(42), "000042");
    EXPECT_EQ(cave::reports::labelBarCodeText(1234567), "1234567");
}

} // namespace
