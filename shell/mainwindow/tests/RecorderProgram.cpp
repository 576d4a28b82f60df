/*
 * Sets up and clears a temporary program folder for the recorder test plug-in. setUpRecorder makes
 * the program and record folders, copies the English language file, and points the globals'
 * program folder and the recorder's environment variables at them. install and takeRecord build on
 * those folder paths, so setUpRecorder must run first. tearDownRecorder unsets the variables,
 * including the send variable that tests set themselves.
 */
#include "RecorderProgram.h"

#include "Globals.h"
#include "TestPluginProtocol.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace cave::shell::test {

void RecorderProgram::setUpRecorder()
{
    m_app = cave::test::makeTempFolder(QStringLiteral("app")) + QLatin1Char('/');
    m_record = cave::test::makeTempFolder(QStringLiteral("record")) + QLatin1Char('/');
    QDir().mkpath(m_app + QStringLiteral("Reports"));
    ASSERT_TRUE(
        QFile::copy(cave::test::appFolder() + QStringLiteral("English.ISL"), m_app + QStringLiteral("English.ISL")));
    globals().applicationFolder = m_app;
    setenv(testplugin::kRecordFolderVariable, m_record.toLocal8Bit().constData(), 1);
    setenv(testplugin::kAnswerVariable, testplugin::kAnswerNone, 1);
}

void RecorderProgram::tearDownRecorder()
{
    unsetenv(testplugin::kRecordFolderVariable);
    unsetenv(testplugin::kAnswerVariable);
    unsetenv(testplugin::kSendVariable);
}

void RecorderProgram::install(const QString& relativePath) const
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(CAVE_TEST_PLUGIN_DIR "testplugin_recorder.so"), m_app + relativePath))
        << relativePath.toStdString();
}

QByteArray RecorderProgram::takeRecord(const QString& name) const
{
    const QString path = m_record + name;
    const QByteArray record = cave::test::readFile(path);
    // Removing the file means a later takeRecord of the same name only sees what the next call
    // writes.
    QFile::remove(path);
    return record;
}

} // namespace cave::shell::test
