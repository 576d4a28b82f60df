// Who holds a single-instance lock file, as far as this machine can tell.
#pragma once

#include <QByteArray>
#include <QString>

namespace cave::win {

// The lines a lock file holds: process id, program name, computer name,
// machine id and boot id (the last two may be missing).
struct LockFileInfo {
    qint64 pid = 0;
    QString program;
    QString computer;
    QByteArray machineId;
    QByteArray bootId;
};

// What is known of the machine that reads the lock.
struct ThisMachine {
    QString computer;
    QByteArray machineId;
    QByteArray bootId;
    // The lock folder is on a network file system that other computers may write.
    bool sharedFolder = false;
};

enum class LockOwner {
    Gone,          // the lock may be taken over
    RunsHere,      // a program of this machine holds it
    OtherComputer, // a program of another computer may hold it
};

// The lock file's lines; false when it names no process.
bool readLockFileInfo(const QString& path, LockFileInfo& info);

// A lock names this machine by its machine id, by its computer name, or
// because the folder is of this machine alone: a lock there was written
// here, under whatever name the machine then had. Here, the owner is gone
// when its boot has ended, or its process id is free or now another
// program's; another computer's is never judged gone.
LockOwner judgeLockOwner(const LockFileInfo& lock, const ThisMachine& machine);

// The machine this process runs on, and whether `folder` is shared by others.
ThisMachine thisMachine(const QString& folder);

// The program name a running process has ("cave"); empty when it runs no more.
QString runningProgramName(qint64 pid);

} // namespace cave::win
