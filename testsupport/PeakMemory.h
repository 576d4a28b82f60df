// Peak memory, for tests and benchmarks that bound what a run may take: this process's own (its
// peak reset where the system allows it), or a child's run to its end.
//
//     PeakWatch watch;                  // the peak starts from now
//     print();
//     EXPECT_LT(watch.growthMegabytes(), 100);
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cave::test {

class PeakWatch {
  public:
    PeakWatch();
    // False where the system keeps the peak of the whole life of the process.
    bool available() const { return m_available; }
    // How far the peak of resident memory rose above the resident memory at the start.
    double growthMegabytes() const;

  private:
    bool m_available = false;
    double m_start = 0;
};

struct ChildRun {
    int exitCode = -1; // -1: it did not end by itself (a signal, or ended after its time)
    QByteArray out;
    QByteArray err;
    double peakMegabytes = 0; // its own peak resident memory
};

// Runs `program` with `arguments` in `folder` to its end, this process's environment with the
// "NAME=value" settings of `environment` over it; a child still running after `timeoutMs` is
// ended.
ChildRun runChild(const QString& program, const QStringList& arguments, const QString& folder,
                  const QStringList& environment = {}, int timeoutMs = 60000);

} // namespace cave::test
