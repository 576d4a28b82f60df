// The common body of a form plug-in's entry, run in this process: what the
// body sees, what it answers, and what every failure leaves behind.
#include "DllCommon.h"
#include "DM_Objet.h"
#include "DatabaseSandbox.h"
#include "DbTestKit.h"
#include "Globals.h"
#include "PluginLaunch.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QWidget>

#include <cstdlib>
#include <stdexcept>

using namespace cave;
using namespace cave::plugin;

namespace {

// The plug-in side owns no data module of its own before a call.
class DllCommonTest : public cave::test::DatabaseSandbox {
  protected:
    DllCommonTest() : DatabaseSandbox({cave::test::SandboxOptions::Database::Empty, false, false}) {}
    // Each test starts with no data module and fresh globals, as a plug-in does before a call, and
    // with its own window set so the test can see it given back.
    void SetUp() override
    {
        DatabaseSandbox::SetUp();
        m_dm.reset();
        DM_Objet = nullptr;
        resetGlobals();
        setApplicationWindow(&m_ownWindow);
    }
    void TearDown() override
    {
        setApplicationWindow(nullptr);
        DatabaseSandbox::TearDown();
    }

    // Builds the block a host would send; _USER is padded with spaces so a test can see the body
    // get it trimmed, and `extra` is appended as raw lines.
    QByteArray request(const QString& database, const char* extra = "") const
    {
        DllParams p;
        p.add(QStringLiteral("_DATABASE"), database);
        p.add(QStringLiteral("_DLL"), QStringLiteral("/app/fbembed.dll"));
        p.add(QStringLiteral("_USER"), QStringLiteral(" ") + dbtest::databaseUser() + QStringLiteral(" "));
        p.add(QStringLiteral("_PASSWORD"), dbtest::databasePassword());
        p.add(QStringLiteral("_CHEMIN_APP"), QStringLiteral("/app/"));
        p.add(QStringLiteral("_LANGUAGE_FILE"), QStringLiteral("English.ISL"));
        p.add(QStringLiteral("_CURRENT_SKINNAME"), QStringLiteral("Dark"));
        return p.toText() + extra;
    }
    QByteArray request(const char* extra = "") const { return request(databasePath(), extra); }

    QString messages() const { return QString::fromUtf8(cave::test::readFile(boxFile())); }

    QWidget m_ownWindow;
    QWidget m_hostWindow;
    QWidget m_owner;
};

} // namespace

TEST_F(DllCommonTest, BodyRunsWithItsOwnConnectedDataModuleAndAnswers)
{
    // Set before the call to show the body starts from reset globals, not from what an earlier
    // call left.
    globals().applicationTitle = QStringLiteral("left over from an earlier call");
    QByteArray block = request("_CLE=12\r\n");
    bool ran = false;
    // The body checks, during the call, that the host's window is adopted, a connected data module
    // exists and the block's keys were read.
    const int32_t result = runFormPlugin(&m_hostWindow, &m_owner, block.data(), [&](const FormPluginCall& call) {
        ran = true;
        EXPECT_EQ(call.ownerWindow, &m_owner);
        EXPECT_EQ(applicationWindow(), &m_hostWindow);
        EXPECT_TRUE(DM_Objet && DM_Objet->connected());
        EXPECT_EQ(globals().databaseUser, dbtest::databaseUser());
        EXPECT_TRUE(globals().applicationTitle.isEmpty()); // module state starts afresh
        EXPECT_EQ(call.params.intValue(QStringLiteral("_CLE")), 12);
        return std::optional<QString>(QStringLiteral("12"));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, 0);
    // The answer replaces the block from its start with a single _RESULT line.
    EXPECT_STREQ(block.constData(), "_RESULT=12\r\n");
    // After the call the plug-in's data module is freed and this module's own window is back.
    EXPECT_EQ(DM_Objet, nullptr);
    EXPECT_EQ(applicationWindow(), &m_ownWindow);
}

TEST_F(DllCommonTest, NoAnswerLeavesTheBlockAsItCame)
{
    QByteArray block = request();
    const QByteArray before = block;
    runFormPlugin(&m_hostWindow, &m_owner, block.data(),
                  [](const FormPluginCall&) { return std::optional<QString>(); });
    EXPECT_EQ(block, before);
}

TEST_F(DllCommonTest, FailuresLeaveTheBlockUnchangedAndFreeEverything)
{
    struct Case {
        const char* name;
        QByteArray block;
        FormPluginBody body;
        bool bodyRuns;
        const char* message;
    };
    const auto answer = [](const char* text) {
        return [text](const FormPluginCall&) { return std::optional<QString>(QString::fromUtf8(text)); };
    };
    // 2000 digits do not fit the request's buffer; this case expects the answer dropped with no
    // message at all.
    static const std::string longAnswer(2000, '9');
    // A block that names no database, or not by a full path, opens no cellar
    // of the working folder (which holds one here).
    const QByteArray named = "_DATABASE=" + databasePath().toUtf8() + "\r\n";
    // Removing the exact _DATABASE line leaves a block with no database; replacing it gives a bare
    // file name.
    const QByteArray unnamed = request().replace(named, "");
    const QByteArray relative = request().replace(named, "_DATABASE=cave.dat\r\n");
    const QString workingFolder = QDir::currentPath();
    // The guard puts the working folder back whatever the cases do.
    QDir::setCurrent(m_folder);
    const auto back = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
    // Each case: the block, the body, whether the body is reached, and what the message box must
    // show.
    const Case cases[] = {
        {"no database named", unnamed, answer("1"), false, ""},
        {"database named without its folder", relative, answer("1"), false, ""},
        {"open mode not a number", request("_MODEOUVERTURE=edit\r\n"), answer("1"), false, "edit"},
        {"database missing", request(m_folder + QStringLiteral("none.dat")), answer("1"), false, ""},
        {"body throws", request(),
         [](const FormPluginCall&) -> std::optional<QString> { throw std::runtime_error("form failed"); }, true,
         "form failed"},
        {"own key not a number", request("_CLE=x1\r\n"),
         [](const FormPluginCall& call) {
             return std::optional<QString>(QString::number(call.params.intValue(QStringLiteral("_CLE"))));
         },
         true, "x1"},
        {"answer longer than the request", request(), answer(longAnswer.c_str()), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(boxFile());
        QByteArray block = c.block;
        const QByteArray before = block;
        bool ran = false;
        // The body is wrapped to record whether the common body got as far as calling it.
        runFormPlugin(&m_hostWindow, &m_owner, block.data(), [&](const FormPluginCall& call) {
            ran = true;
            return c.body(call);
        });
        EXPECT_EQ(ran, c.bodyRuns);
        // Whatever failed, the block stays byte for byte as it came and nothing of the call is
        // left behind.
        EXPECT_EQ(block, before);
        EXPECT_EQ(DM_Objet, nullptr);
        EXPECT_EQ(applicationWindow(), &m_ownWindow);
        // An empty message means any message will do, a non-empty one must appear in the recorded
        // text, and null means no message at all.
        if (c.message && !*c.message)
            EXPECT_FALSE(messages().isEmpty());
        else if (c.message)
            EXPECT_TRUE(messages().contains(QString::fromUtf8(c.message))) << messages().toStdString();
        else
            EXPECT_EQ(messages().toStdString(), std::string());
        // Failure messages must not carry the database password from the block.
        EXPECT_FALSE(messages().contains(dbtest::databasePassword()));
    }
}

TEST_F(DllCommonTest, GuardedEntriesAnswerFalseOnExceptions)
{
    // runGuarded turns both standard exceptions and thrown non-exception values into false.
    EXPECT_TRUE(runGuarded([] { return true; }));
    EXPECT_FALSE(runGuarded([]() -> bool { throw std::runtime_error("x"); }));
    EXPECT_FALSE(runGuarded([]() -> bool { throw 1; }));
}
