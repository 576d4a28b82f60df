// The wine sheet's stored event code on print: the drinking advice it writes
// under the drink-window years, and code that cannot be used.
#include "WineSheetCode.h"
#include "ReportLibraryTest.h"
#include "WineSheet.h"
#include "qsCodeModule.h"

#include "DM_Report.h"
#include "TestSupport.h"

#include <QDate>

namespace {

using cave::qs::TqsCodeModule;
using cave::qs::TqsProgram;

class WineSheetCode : public cave::test::ReportLibraryTest {
  protected:
    // The advice printed: the texts of the three advice labels, empty ones left out.
    QStringList advice(int n) const
    {
        QStringList shown;
        for (const char* label : {"DrinkAdviceYoung", "DrinkAdviceReady", "DrinkAdvicePast"})
            shown << itemTexts("rep_winesheet", label, n);
        shown.removeAll(QString());
        return shown;
    }
};

QString year(int offset)
{
    return QString::number(QDate::currentDate().year() + offset);
}

TEST_F(WineSheetCode, TheAdviceFollowsTheDrinkWindowOfEachWine)
{
    struct Case {
        QString start, end; // years of wine 1; wine 2 has none
        QString advice;
    };
    const Case cases[] = {
        {year(3), year(12), "Too young: keep it until " + year(3)},
        {year(-2), year(2), "Ready to drink"},
        {year(0), year(0), "Ready to drink"},
        {year(-12), year(-1), "Past its window: drink it soon"},
        {"NULL", year(5), "Ready to drink"},
        {year(-5), "NULL", "Ready to drink"},
        {"NULL", "NULL", ""},
    };
    exec({"UPDATE VINS SET VIN_BOIRE_DEBUT = NULL, VIN_BOIRE_FIN = NULL WHERE VIN_IDX = 2"});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.start + " " + c.end).toStdString());
        exec({QString("UPDATE VINS SET VIN_BOIRE_DEBUT = %1, VIN_BOIRE_FIN = %2 WHERE VIN_IDX = 1")
                  .arg(c.start, c.end)});
        auto call = callOf("rep_winesheet");
        call.where = "VIN_IDX IN (1, 2)";
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        ++n;
        // Wine 2 never inherits wine 1's years, whichever prints first.
        EXPECT_EQ(advice(n), c.advice.isEmpty() ? QStringList() : QStringList{c.advice});
        const QString text = pdfText("rep_winesheet", n);
        if (!c.advice.isEmpty()) {
            EXPECT_TRUE(text.contains(c.advice)) << text.toStdString();
        }
        for (const char* word : {"Too young", "Ready to drink", "Past its window"}) {
            if (!c.advice.startsWith(word)) {
                EXPECT_FALSE(text.contains(word)) << word;
            }
        }
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(WineSheetCode, TheAdvicePrintsInTheSheetsLanguage)
{
    exec({"UPDATE VINS SET VIN_BOIRE_DEBUT = NULL, VIN_BOIRE_FIN = NULL WHERE VIN_IDX = 2",
          QString("UPDATE VINS SET VIN_BOIRE_DEBUT = %1, VIN_BOIRE_FIN = %2 WHERE VIN_IDX = 1").arg(year(4), year(9))});
    auto call = callOf("rep_winesheet", "FR");
    call.where = "VIN_IDX IN (1, 2)";
    ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
    EXPECT_EQ(advice(1), QStringList{"Trop jeune : à garder jusqu'en " + year(4)});
    EXPECT_FALSE(pdfText("rep_winesheet", 1).contains("Too young"));
}

// A code stream written by the module: one global program and one handler.
QString stream(const QByteArray& global, const QByteArray& handler)
{
    TqsCodeModule module;
    auto* program = new TqsProgram;
    program->setChildTypeValue(cave::qs::child::GlobalProgram);
    program->SetSource(global);
    module.AddProgram(program);
    cave::qs::TqsEventHandler* h = module.CreateEventHandler("TxtDrinkTo", "OnGetText");
    h->SetSource(handler);
    return QString::fromLatin1(module.programStream().toBase64());
}

TEST_F(WineSheetCode, CodeThatCannotBeUsedAnswersFalseWithTheErrorShown)
{
    const QByteArray global = "function Twice(N: Integer): Integer;\r\nbegin\r\n  Result := N * 2;\r\nend;";
    const QByteArray handler = "procedure TxtDrinkToOnGetText(var Text: String);\r\nbegin\r\n  Text := "
                               "IntToStr(Twice(StrToIntDef(Text, 0)));\r\nend;";
    struct Case {
        const char* name;
        QString code;
        QString box; // the start of the box's key
    };
    const Case cases[] = {
        {"global",
         stream("function Twice(N: Integer): Integer;\r\nbegin\r\n  Result := N * 2\r\n  Result := 1;\r\nend;",
                handler),
         "Could not compile program: Twice"},
        {"handler",
         stream(global,
                "procedure TxtDrinkToOnGetText(var Text: String);\r\nbegin\r\n  Text := 'a'\r\n  Text := 'b';\r\nend;"),
         "Could not compile program: TxtDrinkToOnGetText"},
        {"unreadable", QString::fromLatin1(QByteArray("\x01\x06\x03TqX\x01x\x63").toBase64()),
         "The report template :/rep_winesheet/rep_winesheet.rtm cannot be loaded:"},
    };
    auto call = callOf("rep_winesheet");
    call.where = "VIN_IDX = 1";
    const QByteArray block = cave::reports::reportBlock(call);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto attach = [&c](cave::reports::TDM_Report& dm) {
            dm.qlReportbase().setCodeModule({{"ProgramStream", c.code}});
            cave::reports::attachWineSheetCode(dm);
        };
        EXPECT_FALSE(cave::reports::runWineSheet(nullptr, block.constData(), "rep_winesheet", attach));
        EXPECT_EQ(pdfCount(), 0);
        const QStringList shown = boxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(c.box)) << shown.first().toStdString();
        cave::test::writeFile(boxFile(), {});
    }
    // The same calls with code that compiles print the sheet.
    const auto sound = [&](cave::reports::TDM_Report& dm) {
        dm.qlReportbase().setCodeModule({{"ProgramStream", stream(global, handler)}});
        cave::reports::attachWineSheetCode(dm);
    };
    exec({"UPDATE VINS SET VIN_BOIRE_FIN = 2030 WHERE VIN_IDX = 1"});
    EXPECT_TRUE(cave::reports::runWineSheet(nullptr, block.constData(), "rep_winesheet", sound));
    EXPECT_EQ(itemTexts("rep_winesheet", "TxtDrinkTo"), QStringList{"4060"});
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

} // namespace
