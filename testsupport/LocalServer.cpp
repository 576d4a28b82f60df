/*
 * Starts a Python test server as a child process, with its request log in a fresh temporary
 * folder. It reads the port the server prints as its first line, and kills the server on
 * destruction; log() reads the file back.
 */
#include "LocalServer.h"

#include "TestSupport.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace cave::test {

LocalServer::LocalServer(const QString& script, const QStringList& args)
    : m_log(makeTempFolder(QStringLiteral("server")) + QStringLiteral("requests.log"))
{
    const QString path = sourceFolder() + QStringLiteral("plugins/winesheet/knowledgebase/tests/servers/") + script;
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // The server keeps none of the test's files open, the database's
    // included: an inherited descriptor would hold the engine's lock on it.
    m_process.setChildProcessModifier([] {
        // Every descriptor from 3 up, capped at 65536, gets close-on-exec, so only standard input,
        // output and error reach the server.
        const long last = qMin(::sysconf(_SC_OPEN_MAX), 65536L);
        for (int fd = 3; fd < last; ++fd)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    });
    m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{path, QStringLiteral("--log"), m_log} + args);
    // If the start fails or there is no output within 10 s, m_port stays 0 and started() answers
    // false.
    if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(10000))
        return;
    // A first line that is not a number also gives port 0.
    m_port = m_process.readLine().trimmed().toInt();
}

LocalServer::~LocalServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // Waits after the kill so the process is reaped before the QProcess goes away.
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

} // namespace cave::test
