// The engine's report tree as code modules see it: sub-report modules, captions, lookup
// and the design state passed on.
#include "ReportModuleHost.h"

#include "TqlReport.h"
#include "qsCodeModule.h"

#include <gtest/gtest.h>

using namespace cave::report;
using namespace cave::qs;
using cave::scriptrt::ReportModuleHost;

// SetReport links a module and a host both ways, so the module lists built from the main host
// follow the host tree, and SetReport(nullptr) clears the host's codeModule again.
TEST(ReportModuleHost, SubReportModulesAndLookup)
{
    TqlReport report;
    report.setName("Sheet");
    TqlBand& detail = report.addBand(BandKind::Detail);
    detail.add<TqlLabel>("Title");
    auto* sub = detail.add<TqlSubReport>("Vintages");
    sub->report().addBand(BandKind::Detail).add<TqlLabel>("Line");
    report.adoptComponents();

    std::vector<QByteArray> looked;
    ReportModuleHost main(report, "Main", [&](TqlComponent& c) {
        looked.push_back(c.name().toUtf8());
        return TqsObjectRef{&c, "TqlComponent", qsNoHandle};
    });
    // hostOf gives the host made for the sub-report's own report. That host takes the sub-report
    // component's name, while the main host's name stays empty even though its list entry reads
    // "Main".
    ReportModuleHost* child = main.hostOf(sub->report());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parentReport(), &main);
    EXPECT_EQ(child->name(), "Vintages");
    EXPECT_EQ(main.name(), "");

    TqsCodeModule mainModule;
    TqsCodeModule childModule;
    mainModule.SetReport(&main);
    childModule.SetReport(child);
    EXPECT_EQ(childModule.parentModule(), &mainModule);
    TqsModuleList children;
    qsBuildChildCodeModuleList(&main, children);
    EXPECT_EQ(children, (TqsModuleList{{"Vintages", &childModule}}));
    TqsModuleList parents;
    qsBuildParentCodeModuleList(&childModule, parents);
    EXPECT_EQ(parents, (TqsModuleList{{"Main", &mainModule}, {"Vintages", &childModule}}));

    // Lookup ignores case and also reaches the report itself ("SHEET"). The callback runs only for
    // names that are found, so the child's failed "Title" adds nothing to `looked`.
    EXPECT_TRUE(mainModule.FindUserObject("title"));
    EXPECT_TRUE(mainModule.FindUserObject("SHEET"));
    EXPECT_TRUE(childModule.FindUserObject("Line"));
    EXPECT_FALSE(childModule.FindUserObject("Title")); // another layout's item
    EXPECT_EQ(looked, (std::vector<QByteArray>{"Title", "Sheet", "Line"}));

    // A design state set on the main host disables only the main module. The child's module keeps
    // running.
    main.setDesignState({TqlDesignState::CodeSuspended});
    EXPECT_FALSE(mainModule.isEnabled());
    EXPECT_TRUE(childModule.isEnabled());
    childModule.SetReport(nullptr);
    EXPECT_EQ(child->codeModule(), nullptr);
}
