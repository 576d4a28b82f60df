/*
 * Runs a Python test server script as a child process, reads the port it prints on its first
 * output line, and reads back the request log it writes to a fresh temporary folder; the
 * destructor kills the process if it still runs.
 */
#include "LocalServer.h"

#include "TestSupport.h"

#include <QFile>

namespace cave::winesheet::test {

LocalServer::LocalServer(const QString& script, const QStringList& args)
    : m_log(cave::test::makeTempFolder(QStringLiteral("server")) + QStringLiteral("requests.log"))
{
    const QString path = QStringLiteral(KB_TEST_SERVERS_DIR "/") + script;
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{path, QStringLiteral("--log"), m_log} + args);
    // If the process does not start within 5 s or prints nothing within 10 s, the port is never
    // read.
    if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(10000))
        return;
    m_port = m_process.readLine().trimmed().toInt();
}

LocalServer::~LocalServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QStringList LocalServer::log() const
{
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace cave::winesheet::test
