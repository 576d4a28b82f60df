// Closing the main window: position saved, connection released, backup by policy.
#include "MainWindowFixture.h"

#include "Settings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace cave::shell::test {
namespace {

// Fixture helpers: a fresh save folder per case, opening and closing the main window as a user
// does, and reading the zip entry modes of an archive.
class Close : public MainWindowFixture {
  protected:
    // A new save folder in the settings.
    static QString useSaveFolder()
    {
        const QString saves = cave::test::makeTempFolder(QStringLiteral("saves"));
        // Each case gets its own folder, so archives from earlier cases never count toward the
        // next one.
        settings::IniWriteString(QStringLiteral("GlobalSettings"), QStringLiteral("SaveFolder"), saves);
        return saves;
    }
    // A window opened on a connected cellar, closed as the user closes it.
    void closeTheWindow()
    {
        // A previous close sets DM_Objet to null, so a new data module is created and connected
        // before each window.
        if (!DM_Objet) {
            DM_Objet = new TDM_Objet();
            EXPECT_TRUE(DM_Objet->ConnectDatabase());
        }
        TF_Main& w = activatedWindow();
        w.show();
        w.close();
    }
    // The Unix mode stored with each entry of an archive, in octal ("none": none stored).
    static std::vector<std::string> entryModes(const QString& archive)
    {
        std::vector<std::string> modes;
        int code = 0;
        // Opened read-only. If opening fails, an empty vector is returned, and the comparison
        // against the expected entry then fails.
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
        if (!za)
            return modes;
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            // Only entries written by a Unix system carry a mode, stored in the upper 16 bits of
            // the external attributes. For example, 0100644 << 16 reads back as "100644".
            const bool fromUnix = zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
                                  system == ZIP_OPSYS_UNIX;
            modes.push_back(fromUnix ? QString::number(attributes >> 16, 8).toStdString() : "none");
        }
        // Discarded rather than closed, because nothing was changed.
        zip_discard(za);
        return modes;
    }
};

TEST_F(Close, BacksUpByPolicyAndFreesTheDataModule)
{
    // archives is the expected number of zip files. The once-a-day cases show that this policy
    // decides alone. Last backup yesterday with AutoBackup off still makes one archive. Last
    // backup today with AutoBackup on makes none.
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
        const QString saves = useSaveFolder();
        const QString global = QStringLiteral("GlobalSettings");
        settings::IniWriteBool(global, QStringLiteral("OneBackupPerDay"), c.oneBackupPerDay);
        settings::IniWriteBool(global, QStringLiteral("AutoBackup"), c.autoBackup);
        settings::IniWriteInteger(global, QStringLiteral("LastBackup"), c.lastBackup);
        closeTheWindow();

        EXPECT_EQ(QDir(saves).entryList({QStringLiteral("*.zip")}).size(), c.archives) << c.name;
        // Closing the window must free the data module in every case.
        EXPECT_EQ(DM_Objet, nullptr) << c.name;
        settings::FormPosition stored;
        // The main window's position must be stored in every case.
        EXPECT_TRUE(settings::LoadFormPosition(QStringLiteral("F_Main"), stored)) << c.name;
        // Reset so the next case opens a new window.
        m_window.reset();
    }
}

// The close-time backup stores the cellar with the database file's own
// permissions, less any write right of group and others.
TEST_F(Close, TheArchiveKeepsTheCellarFromWritesByOtherUsers)
{
    const struct {
        mode_t file;
        const char* entry; // a regular file's mode, in octal
    } cases[] = {
        {0600, "100600"}, {0640, "100640"}, {0644, "100644"}, {0660, "100640"}, {0666, "100644"}, {0664, "100644"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::number(c.file, 8).toStdString());
        const QString saves = useSaveFolder();
        settings::IniWriteBool(QStringLiteral("GlobalSettings"), QStringLiteral("OneBackupPerDay"), false);
        settings::IniWriteBool(QStringLiteral("GlobalSettings"), QStringLiteral("AutoBackup"), true);
        // The database file's mode is set before the close, so the backup made at close sees it.
        ASSERT_EQ(::chmod(QFile::encodeName(databasePath()).constData(), c.file), 0);
        closeTheWindow();
        const QStringList archives = QDir(saves).entryList({QStringLiteral("*.zip")});
        // An ASSERT, so archives.first() is never taken from an empty list.
        ASSERT_EQ(archives.size(), 1);
        EXPECT_EQ(entryModes(saves + archives.first()), std::vector<std::string>{c.entry});
        m_window.reset();
    }
}

} // namespace
} // namespace cave::shell::test
