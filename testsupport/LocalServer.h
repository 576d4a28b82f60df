// A knowledge-base test server (the wine record's
// knowledgebase/tests/servers/ folder) run with Debian's Python on a free
// port of 127.0.0.1, logging what it receives; stopped with the object (and
// by itself after a minute).
#pragma once

#include <QProcess>
#include <QStringList>

namespace cave::test {

class LocalServer {
  public:
    // `script` is a file of the servers folder; `args` are passed after "--log <file>".
    LocalServer(const QString& script, const QStringList& args = {});
    ~LocalServer();

    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    // The lines received so far.
    QStringList log() const;

  private:
    QProcess m_process;
    QString m_log;
    int m_port = 0;
};

} // namespace cave::test
