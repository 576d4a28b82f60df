// The scripts' handles of the engine's objects outlive nothing: an object the engine destroys
// takes its handles with it.
#include "ReportObjects.h"
#include "ReportClasses.h"

#include "TqlBand.h"
#include "TqlReport.h"
#include "qsBridgeObjects.h"
#include "qsErrors.h"
#include "qsObjectValue.h"
#include "qsProgram.h"
#include "qsRtti.h"

#include <gtest/gtest.h>

#include <new>

using namespace cave::report;
using namespace cave::qs;

namespace {

// Runs "function Main: String" whose code sees `name` as the object of `ref`; its result or
// its run error.
QString readThrough(const QByteArray& name, const TqsObjectRef& ref, const QByteArray& body)
{
    TqsProgram program;
    program.onGetObject = [&](const QByteArray& wanted, TqsValue*& value) {
        if (qsSameName(wanted, name.constData()))
            value = qsNewNamedObjectValue(name, ref);
    };
    program.SetSource("function Main: String;\r\nbegin\r\n  " + body + "\r\nend;");
    program.Compile();
    if (program.GetSyntaxError())
        return QStringLiteral("syntax error");
    try {
        return QString::fromUtf8(program.Execute()->AsString());
    } catch (const ECodeError& e) {
        return QStringLiteral("error: ") + e.message();
    }
}

} // namespace

TEST(ReportObjects, AHandleNeverReachesALaterObjectAtTheSameAddress)
{
    qsRegisterReportClasses();
    alignas(TqlLabel) unsigned char place[sizeof(TqlLabel)];
    auto* old = new (place) TqlLabel;
    old->setName(QStringLiteral("Old"));
    old->SetCaption(QStringLiteral("old caption"));
    const TqsObjectRef label = qsReportObject(old, "TqlLabel");
    ASSERT_EQ(readThrough("Old", label, "Old.Font.Bold := True;\r\n  Result := Old.Caption;").toStdString(),
              "old caption");
    ASSERT_TRUE(old->font().bold);
    const TqsHandle font = TqsObjectTable::handleOf(qsReportFont(*old));
    ASSERT_NE(font, qsNoHandle);

    old->~TqlLabel();
    auto* later = new (place) TqlLabel; // the same address
    later->setName(QStringLiteral("Later"));
    later->SetCaption(QStringLiteral("later caption"));
    EXPECT_FALSE(TqsObjectTable::resolve(label.handle));
    EXPECT_FALSE(TqsObjectTable::resolve(font));
    for (const char* body : {"Result := Old.Caption;", "Old.Caption := 'changed';", "Old.Font.Bold := True;"})
        EXPECT_EQ(readThrough("Old", label, body).toStdString(), "error: Object no longer exists: Old") << body;
    EXPECT_EQ(later->Caption().toStdString(), "later caption");
    EXPECT_FALSE(later->font().bold);
    EXPECT_NE(TqsObjectTable::handleOf(qsReportFont(*later)), font);
    // The object at that address now has a handle of its own.
    const TqsObjectRef again = qsReportObject(later, "TqlLabel");
    EXPECT_NE(again.handle, label.handle);
    EXPECT_EQ(readThrough("Later", again, "Result := Later.Caption;").toStdString(), "later caption");
    later->~TqlLabel();
}
