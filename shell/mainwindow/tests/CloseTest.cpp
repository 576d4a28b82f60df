// Closing the main window: position saved, connection released, backup by policy.
#include "MainWindowFixture.h"

#include "Settings.h"
#include "TestSupport.h"

#include <QDir>

namespace cave::shell::test {
namespace {

using Close = MainWindowFixture;

TEST_F(Close, BacksUpByPolicyAndFreesTheDataModule)
{
    const struct {
        const char* name;
        bool oneBackupPerDay;
        bool autoBackup;
        int lastBackup;
        int archives;
    } cases[] = {
        {"every close", false, true, 0, 1},
        {"off", false, false, 0, 0},
        {"once a day, not yet today", true, false, settings::todayDateSerial() - 1, 1},
        {"once a day, done today", true, true, settings::todayDateSerial(), 0},
    };
    for (const auto& c : cases) {
        const QString saves = cave::test::makeTempFolder(QStringLiteral("saves"));
        const QString global = QStringLiteral("GlobalSettings");
        settings::IniWriteString(global, QStringLiteral("SaveFolder"), saves);
        settings::IniWriteBool(global, QStringLiteral("OneBackupPerDay"), c.oneBackupPerDay);
        settings::IniWriteBool(global, QStringLiteral("AutoBackup"), c.autoBackup);
        settings::IniWriteInteger(global, QStringLiteral("LastBackup"), c.lastBackup);
        if (!DM_Objet) {
            DM_Objet = new TDM_Objet();
            EXPECT_TRUE(DM_Objet->ConnectDatabase());
        }
        TF_Main& w = activatedWindow();
        w.show();
        w.close();

        EXPECT_EQ(QDir(saves).entryList({QStringLiteral("*.zip")}).size(), c.archives) << c.name;
        EXPECT_EQ(DM_Objet, nullptr) << c.name;
        settings::FormPosition stored;
        EXPECT_TRUE(settings::LoadFormPosition(QStringLiteral("F_Main"), stored)) << c.name;
        m_window.reset();
    }
}

} // namespace
} // namespace cave::shell::test
