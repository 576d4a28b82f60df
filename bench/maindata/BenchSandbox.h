// The private home, data, settings and runtime folders a benchmark runs the real program in:
// the given cellar with the model database beside it, no first-start work, no backups, and
// message boxes recorded instead of shown.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace cave::bench {

struct BenchSandbox {
    QString root; // ends with '/'
    QString data() const { return root + QStringLiteral("data/Corkhaven/"); }

    // Empties the sandbox, then puts `cellar` and the app folder's model database in it.
    bool prepare(const QString& cellar, const QString& appFolder) const;
    // The system's environment with every folder of the program pointing into the sandbox.
    QProcessEnvironment environment() const;
};

} // namespace cave::bench
