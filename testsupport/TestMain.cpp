// Test entry: every test process gets its own home, data, config, cache and runtime
// folders, so no test reads or writes the real user's files.
#include "FramedDisplay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/cave-test-XXXXXX"));
    const QByteArray root = sandbox.path().toUtf8();
    for (const char* sub : {"home", "data", "config", "cache", "runtime", "etc-xdg"})
        QDir().mkpath(sandbox.path() + QLatin1Char('/') + QLatin1String(sub));
    setenv("CAVE_TEST_SANDBOX", root.constData(), 1);
    setenv("HOME", (root + "/home").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("XDG_CONFIG_DIRS", (root + "/etc-xdg").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
    QFile::setPermissions(sandbox.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No test may open a real modal box: they are recorded unless a test says otherwise.
    if (!std::getenv("CORKHAVEN_MSGBOX"))
        setenv("CORKHAVEN_MSGBOX", (root + "/messages.txt").constData(), 1);
    cave::test::startFramedDisplayWhenAsked();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
