// Template loading: every kind of fault is a load error naming its place,
// and a faulty template leaves the layout as it was.
#include "ReportTestKit.h"

#include "TemplateReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace cave::report;
using namespace cave::report::test;
using cave::memdata::FieldType;
using cave::memdata::MemField;

namespace {

// One template case: a name for the trace, the template text, and a fragment of the expected error
// text.
struct LoadCase {
    const char* name;
    const char* report;   // the "report" object, or a whole file when it does not start with '{"'
    const char* expected; // part of the error text ("" = loads)
};

const LoadCase kCases[] = {
    {"valid",
     R"({"pipeline": "Cave", "bands": [{"kind": "detail", "items": [{"kind": "dbText", "name": "A", "field": "VIN_IDX"}]}]})",
     ""},
    {"malformed JSON", "{\"format\": \"corkhaven-report\", \"version\": 1, \"report\": {\n  \"bands\": [}",
     "line 2, column 14: malformed JSON"},
    {"other format", R"({"format": "something-else", "version": 1, "report": {}})", "not a report template"},
    {"newer version", R"({"format": "corkhaven-report", "version": 2, "report": {}})", "version 2 is newer"},
    {"unknown item kind", R"({"bands": [{"kind": "detail", "items": [{"kind": "sparkle"}]}]})",
     "report.bands[0].items[0]: unknown item kind \"sparkle\""},
    {"unknown band kind", R"({"bands": [{"kind": "middle"}]})", "report.bands[0]: unknown band kind \"middle\""},
    {"group band outside a group", R"({"bands": [{"kind": "groupHeader"}]})", "group bands belong in \"groups\""},
    {"second detail band", R"({"bands": [{"kind": "detail"}, {"kind": "detail"}]})",
     "report.bands[1]: a second detail band"},
    {"unknown field",
     R"({"pipeline": "Cave", "bands": [{"kind": "detail", "items": [{"kind": "dbText", "name": "A", "field": "NO_SUCH"}]}]})",
     "unknown field \"NO_SUCH\" of pipeline \"Cave\""},
    {"unknown group field", R"({"pipeline": "Cave", "groups": [{"name": "G", "field": "NOPE"}]})",
     "report.groups[0]: unknown field \"NOPE\""},
    {"unknown reset group",
     R"({"pipeline": "Cave", "bands": [{"kind": "summary", "items": [{"kind": "dbCalc", "name": "C", "field": "VIN_QTE", "resetGroup": "Nowhere"}]}]})",
     "unknown group \"Nowhere\""},
    {"unknown handler", R"({"bands": [{"kind": "detail", "events": {"beforePrint": "NotRegistered"}}]})",
     "unknown handler \"NotRegistered\""},
    {"unknown event", R"({"bands": [{"kind": "detail", "events": {"onGetText": "Known"}}]})",
     "unknown event \"onGetText\" here"},
    {"duplicate name",
     R"({"bands": [{"kind": "title", "items": [{"kind": "label", "name": "X"}]}, {"kind": "summary", "items": [{"kind": "label", "name": "X"}]}]})",
     "report.bands[1].items[0]: duplicate name \"X\""},
    {"unknown pipeline", R"({"pipeline": "Cellar"})", "unknown pipeline \"Cellar\""},
    {"unknown key", R"({"bands": [{"kind": "detail", "hieght": 5}]})", "unknown key \"hieght\""},
    {"wrong value type", R"({"bands": [{"kind": "detail", "height": "tall"}]})", "\"height\" must be a number"},
    {"bad colour", R"({"bands": [{"kind": "detail", "items": [{"kind": "shape", "brush": "#12"}]}]})",
     "is not a colour"},
    {"missing field", R"({"pipeline": "Cave", "bands": [{"kind": "detail", "items": [{"kind": "dbText"}]}]})",
     "\"field\" missing"},
    {"sub-report page band",
     R"({"bands": [{"kind": "detail", "items": [{"kind": "subReport", "report": {"bands": [{"kind": "pageHeader"}]}}]}]})",
     "a sub-report has no pageHeader band"},
    {"unknown symbology", R"({"bands": [{"kind": "detail", "items": [{"kind": "barCode", "symbology": "ean13"}]}]})",
     "unknown symbology \"ean13\""},
    {"sub-report with code",
     R"({"bands": [{"kind": "detail", "items": [{"kind": "subReport", "report": {}, "code": {"ProgramStream": "AQA="}}]}]})",
     ""},
    {"sub-report code not an object",
     R"({"bands": [{"kind": "detail", "items": [{"kind": "subReport", "report": {}, "code": "AQA="}]}]})",
     "report.bands[0].items[0]: \"code\" must be an object"},
    {"sub-report stream not base 64",
     R"({"bands": [{"kind": "detail", "items": [{"kind": "subReport", "report": {}, "code": {"ProgramStream": "A*A="}}]}]})",
     "report.bands[0].items[0].code: \"ProgramStream\" must be base 64 text"},
    // Bounds: what a damaged template may hold.
    {"margin too wide", R"({"margins": {"left": 1e308}})", "report.margins: \"left\" must be from 0 to 2000 mm"},
    {"negative margin", R"({"margins": {"top": -1e9}})", "\"top\" must be from 0 to 2000 mm"},
    {"no printable area", R"({"margins": {"left": 110, "right": 100}})",
     "report.margins: the margins leave no printable area on a 210 x 297 mm page"},
    {"custom paper too large", R"({"paper": {"width": 3000, "height": 100}})", "up to 2000 mm"},
    {"item far right", R"({"bands": [{"kind": "title", "items": [{"kind": "label", "name": "Far", "left": 1e300}]}]})",
     "report.bands[0].items[0]: \"left\" must be from 0 to 2000 mm on the page"},
    {"item far above", R"({"bands": [{"kind": "title", "items": [{"kind": "shape", "name": "Up", "top": -1e300}]}]})",
     "\"top\" must be from 0 to 2000 mm"},
    {"item too wide in inches",
     R"({"units": "in", "bands": [{"kind": "title", "items": [{"kind": "line", "name": "Rule", "width": 100}]}]})",
     "\"width\" must be from 0 to 2000 mm"},
    {"item inside a region",
     R"({"bands": [{"kind": "title", "items": [{"kind": "region", "name": "R", "items": [{"kind": "label", "name": "In", "height": 1e20}]}]}]})",
     "report.bands[0].items[0].items[0]: \"height\" must be from 0 to 2000 mm"},
    {"band too high", R"({"bands": [{"kind": "detail", "name": "Body", "height": 1e6}]})",
     "report.bands[0]: \"height\" must be from 0 to 2000 mm"},
    {"column too wide", R"({"columns": {"count": 2, "width": 1e9}})", "\"width\" must be from 0"},
    {"font too large",
     R"({"bands": [{"kind": "title", "items": [{"kind": "label", "name": "Big", "font": {"size": 1e300}}]}]})",
     "report.bands[0].items[0].font: \"size\" must be above 0 and up to 1000 points"},
    {"pen too wide", R"({"bands": [{"kind": "title", "items": [{"kind": "shape", "name": "S", "penWidth": 1e9}]}]})",
     "\"penWidth\" must be from 0 to 100 points"},
    {"minimum size above the size",
     R"({"bands": [{"kind": "title", "items": [{"kind": "label", "name": "L", "fit": "shrink", "minSize": 12, "font": {"size": 9}}]}]})",
     "\"minSize\" must be from 0.5 to 9"},
    {"unknown fit", R"({"bands": [{"kind": "title", "items": [{"kind": "label", "fit": "squeeze"}]}]})",
     "unknown fit \"squeeze\" (one of elide, wrap, shrink)"},
    {"report stream not a text",
     R"({"format": "corkhaven-report", "version": 1, "report": {}, "code": {"ProgramStream": 12}})",
     "code: \"ProgramStream\" must be base 64 text"},
};

// A title band of `count` labels, and a label whose caption is `length` characters long.
QByteArray crowdedBand(int count)
{
    // Labels are named L0 to L(count-1), each name unique, so only the number of items can make
    // the band fail.
    QByteArray items;
    for (int i = 0; i < count; ++i)
        items += (i ? ", " : "") + QByteArray(R"({"kind": "label", "name": "L)") + QByteArray::number(i) + "\"}";
    return R"({"bands": [{"kind": "title", "name": "Crowd", "items": [)" + items + "]}]}";
}

// The caption is length copies of 'x', so 10000 and 10001 sit on either side of the limit.
QByteArray longCaption(int length)
{
    return R"({"bands": [{"kind": "title", "items": [{"kind": "label", "name": "Long", "caption": ")" +
           QByteArray(length, 'x') + "\"}]}]}";
}

// A plain "report" object is wrapped into a version 1 corkhaven-report file. Text starting with
// {"format", or not starting with { at all, is returned as it stands.
QByteArray fileText(const LoadCase& c)
{
    const QByteArray text(c.report);
    if (text.startsWith("{\"format\"") || !text.startsWith('{'))
        return text;
    return "{\"format\": \"corkhaven-report\", \"version\": 1, \"report\": " + text + "}";
}

} // namespace

TEST(TemplateLoad, EachFaultIsALoadErrorWithItsPlace)
{
    // An empty table is enough for the name checks; VIN_QTE serves the dbCalc case's field.
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer),
                           MemField(QStringLiteral("VIN_QTE"), FieldType::Integer)},
                          {});
    for (const LoadCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case loads into a new report, so names loaded by an earlier case are absent.
        auto report = makeReport();
        report->addPipeline(QStringLiteral("Cave"), cave.get());
        // With "Known" registered, the unknown-event case can fail only on the event name and not
        // on the handler.
        report->handlers().add(QStringLiteral("Known"), [](ReportEvent&) {});
        const QString errors = loadTemplateText(*report, fileText(c));
        // An empty expected text requires no errors at all; otherwise the joined error text only
        // has to contain the fragment.
        if (QByteArray(c.expected).isEmpty())
            EXPECT_EQ(errors, QString());
        else
            EXPECT_TRUE(errors.contains(QString::fromUtf8(c.expected))) << errors.toStdString();
    }
}

TEST(TemplateLoad, ABandHoldsAtMostAThousandItemsAndATextTenThousandCharacters)
{
    // The limits are exact: 1000 items and a 10000-character caption load, while 100000 items or
    // 10001 characters fail. EXPECT_EQ compares the whole text, so each failing case must give
    // exactly that one error.
    const struct {
        QByteArray report;
        const char* expected;
    } cases[] = {
        {crowdedBand(1000), ""},
        {crowdedBand(100000), "report.bands[0]: a band holds 100000 items, more than 1000"},
        {longCaption(10000), ""},
        {longCaption(10001), "report.bands[0].items[0]: \"caption\" is longer than 10000 characters"},
    };
    for (const auto& c : cases) {
        auto report = makeReport();
        const QString errors = loadTemplateText(
            *report, "{\"format\": \"corkhaven-report\", \"version\": 1, \"report\": " + c.report + "}");
        if (QByteArray(c.expected).isEmpty())
            EXPECT_EQ(errors, QString());
        else
            EXPECT_EQ(errors, QString::fromUtf8(c.expected));
    }
}

// A layout holding the label "Kept" is loaded first; then a file with two labels named "New" must
// throw TemplateLoadError naming the file's path and the duplicate.
TEST(TemplateLoad, AFaultyTemplateLeavesTheLayoutAndThrowsWithTheFileName)
{
    auto report = makeReport();
    ASSERT_EQ(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1,
        "report": {"name": "good", "bands": [{"kind": "title", "items": [{"kind": "label", "name": "Kept", "caption": "kept"}]}]}})"),
              QString());
    const QString folder = cave::test::makeTempFolder(QStringLiteral("templates"));
    const QString bad = folder + QStringLiteral("/bad.rtm");
    // The bad template is written to a real file because loadTemplate reads by path.
    cave::test::writeFile(bad, R"({"format": "corkhaven-report", "version": 1,
        "report": {"bands": [{"kind": "title", "items": [{"kind": "label", "name": "New"}, {"kind": "label", "name": "New"}]}]}})");
    try {
        report->loadTemplate(bad);
        FAIL() << "no error";
    } catch (const TemplateLoadError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(bad));
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("duplicate name \"New\"")));
    }
    // After the failed load, the first layout is still in place: "Kept" is found, and generating
    // gives only its text.
    EXPECT_NE(report->find<TqlLabel>(QStringLiteral("Kept")), nullptr);
    EXPECT_EQ(report->generate().texts(), QStringList{QStringLiteral("kept")});
    // A file that does not exist throws the same error type.
    EXPECT_THROW(report->loadTemplate(folder + QStringLiteral("/missing.rtm")), TemplateLoadError);
}

// The top code object stays on the main report. Outer declares none and stays empty, so nothing
// passes down from the parent. Inner keeps its whole object, including the "Note" key next to
// ProgramStream.
TEST(TemplateLoad, EachReportKeepsItsOwnCodeWhole)
{
    auto report = makeReport();
    ASSERT_EQ(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {"bands": [
        {"kind": "detail", "items": [{"kind": "subReport", "name": "Outer", "report": {"bands": [
            {"kind": "detail", "items": [{"kind": "subReport", "name": "Inner", "report": {},
                                          "code": {"ProgramStream": "AgA=", "Note": "inner"}}]}]}}]}]},
        "code": {"ProgramStream": "AQA="}})"),
              QString());
    const auto* outer = report->find<TqlSubReport>(QStringLiteral("Outer"));
    const auto* inner = report->find<TqlSubReport>(QStringLiteral("Inner"));
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(report->codeModule(), (QJsonObject{{QStringLiteral("ProgramStream"), QStringLiteral("AQA=")}}));
    EXPECT_TRUE(outer->report().codeModule().isEmpty());
    EXPECT_EQ(inner->report().codeModule(), (QJsonObject{{QStringLiteral("ProgramStream"), QStringLiteral("AgA=")},
                                                         {QStringLiteral("Note"), QStringLiteral("inner")}}));
}

// The template's "pipelines" entry links Entrees to Cave through VIN_IDX and ENT_CODE_VIN, and
// after loading, the Entrees master is the same pipeline object found as "Cave".
TEST(TemplateLoad, DeclaredMasterLinksAreAppliedToThePipelines)
{
    auto cave = makeTable({MemField(QStringLiteral("VIN_IDX"), FieldType::Integer)}, {{1}});
    auto entrees = makeTable({MemField(QStringLiteral("ENT_CODE_VIN"), FieldType::Integer)}, {{1}, {2}});
    auto report = makeReport();
    report->addPipeline(QStringLiteral("Cave"), cave.get());
    report->addPipeline(QStringLiteral("Entrees"), entrees.get());
    ASSERT_EQ(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {"pipelines": [
        {"name": "Entrees", "master": "Cave", "links": [{"master": "VIN_IDX", "detail": "ENT_CODE_VIN"}]}]}})"),
              QString());
    EXPECT_EQ(report->findPipeline(QStringLiteral("Entrees"))->master(), report->findPipeline(QStringLiteral("Cave")));
    // A link naming the unknown detail field ENT_NOPE must give some error text; the message
    // itself is not checked.
    EXPECT_NE(loadTemplateText(*report, R"({"format": "corkhaven-report", "version": 1, "report": {"pipelines": [
        {"name": "Entrees", "master": "Cave", "links": [{"master": "VIN_IDX", "detail": "ENT_NOPE"}]}]}})"),
              QString());
}
