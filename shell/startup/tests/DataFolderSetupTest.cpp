// The first start's preparation of the data folder, cut short at each file.
#include "DataFolderSetup.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kStarterFiles[] = {"DBREF.DAT", "settings.ini", "cave.dat"};

bool sameAsProgramFolder(const QString& dataFolder, const char* name)
{
    return cave::test::readFile(dataFolder + QLatin1String(name)) ==
           cave::test::readFile(cave::test::appFolder() + QLatin1String(name));
}

} // namespace

// A link to a folder that does not exist, where a file should go, makes its
// copy fail as a full disk does at that point. The cellar comes last, so a cut start leaves no cellar and the
// next start, with the space back, finishes the folder with the starter files.
TEST(DataFolderSetup, PreparationCutAtEachFileIsFinishedByTheNextStart)
{
    for (const char* blocked : kStarterFiles) {
        SCOPED_TRACE(blocked);
        const QString data = cave::test::makeTempFolder(QStringLiteral("prep")) + QStringLiteral("Corkhaven/");
        const QString blocker = data + QLatin1String(blocked);
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(QFile::link(data + QStringLiteral("gone/") + QLatin1String(blocked), blocker));

        const cave::Status cut = cave::shell::prepareDataFolder(cave::test::appFolder(), data);
        ASSERT_FALSE(cut.ok());
        EXPECT_TRUE(cut.error().contains(blocker)) << cut.error().toStdString();
        EXPECT_FALSE(QFileInfo(data + QStringLiteral("cave.dat")).isFile()) << "no cellar until the rest is there";
        for (const char* name : kStarterFiles) {
            if (qstrcmp(name, blocked) == 0)
                break;
            EXPECT_TRUE(sameAsProgramFolder(data, name)) << name << " is whole";
        }
        EXPECT_TRUE(QDir(data).entryList({QStringLiteral(".*.*")}, QDir::Files | QDir::Hidden).isEmpty())
            << "no temporary file is left";

        ASSERT_TRUE(QFile::remove(blocker));
        const cave::Status finished = cave::shell::prepareDataFolder(cave::test::appFolder(), data);
        ASSERT_TRUE(finished.ok()) << finished.error().toStdString();
        for (const char* name : kStarterFiles)
            EXPECT_TRUE(sameAsProgramFolder(data, name)) << name;
    }
}
