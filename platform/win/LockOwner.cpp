/*
 * Decides whether the process named in a single-instance lock file still holds the lock.
 * readLockFileInfo parses the file's lines. thisMachine gathers the host name, machine id and boot
 * id, and whether the lock folder is on a network file system. judgeLockOwner first checks which
 * machine wrote the lock, then whether that machine was rebooted, then whether the process id is
 * alive and still runs the same program.
 */
#include "LockOwner.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

#include <signal.h>
#include <sys/vfs.h>

namespace cave::win {

namespace {

// Network and cluster file systems (statfs magic numbers).
bool isSharedFileSystem(long type)
{
    switch (static_cast<unsigned long>(type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and the like)
    case 0x5346414FUL: // AFS
    case 0x00C36400UL: // Ceph
    case 0x01161970UL: // GFS2
    case 0x7461636FUL: // OCFS2
    case 0x73757245UL: // Coda
    case 0x564C:       // NCP
        return true;
    default:
        return false;
    }
}

bool processRuns(qint64 pid)
{
    // Signal 0 only probes, and success or EPERM (the process exists but belongs to another user)
    // both mean the id is in use. An id of 0 or below would address process groups, so it is
    // refused first.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Only this machine writes in a folder of its own; in a shared one the
// machine id tells, else the computer name.
bool namesThisMachine(const LockFileInfo& lock, const ThisMachine& machine)
{
    if (!machine.sharedFolder)
        return true;
    // Machine ids decide only when both sides have one. Otherwise a lock with no computer name
    // counts as this machine's.
    if (!lock.machineId.isEmpty() && !machine.machineId.isEmpty())
        return lock.machineId == machine.machineId;
    return lock.computer.isEmpty() || lock.computer == machine.computer;
}

} // namespace

bool readLockFileInfo(const QString& path, LockFileInfo& info)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reads at most 4096 bytes, and missing lines come back empty through value().
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool ok = false;
    info.pid = lines.value(0).trimmed().toLongLong(&ok);
    info.program = QString::fromUtf8(lines.value(1).trimmed());
    info.computer = QString::fromUtf8(lines.value(2).trimmed());
    info.machineId = lines.value(3).trimmed();
    info.bootId = lines.value(4).trimmed();
    return ok && info.pid > 0;
}

LockOwner judgeLockOwner(const LockFileInfo& lock, const ThisMachine& machine)
{
    if (!namesThisMachine(lock, machine))
        return LockOwner::OtherComputer;
    // Differing boot ids mean the machine restarted after the lock was written, so the process
    // cannot still run.
    if (!lock.bootId.isEmpty() && !machine.bootId.isEmpty() && lock.bootId != machine.bootId)
        return LockOwner::Gone;
    if (!processRuns(lock.pid))
        return LockOwner::Gone;
    // A process id taken again by another program since.
    const QString program = runningProgramName(lock.pid);
    if (!lock.program.isEmpty() && !program.isEmpty() && program != lock.program)
        return LockOwner::Gone;
    return LockOwner::RunsHere;
}

ThisMachine thisMachine(const QString& folder)
{
    ThisMachine machine;
    machine.computer = QSysInfo::machineHostName();
    machine.machineId = QSysInfo::machineUniqueId();
    machine.bootId = QSysInfo::bootUniqueId();
    struct statfs fs {};
    // When statfs fails, the folder counts as not shared.
    machine.sharedFolder = ::statfs(QFile::encodeName(folder).constData(), &fs) == 0 && isSharedFileSystem(fs.f_type);
    return machine;
}

QString runningProgramName(qint64 pid)
{
    const QString process = QStringLiteral("/proc/%1/").arg(pid);
    // Uses the file name of the /proc exe link. When that link cannot be read, it uses the text of
    // comm, and both give nothing once the process has ended.
    const QString executable = QFileInfo(process + QStringLiteral("exe")).symLinkTarget();
    if (!executable.isEmpty())
        return QFileInfo(executable).fileName();
    QFile comm(process + QStringLiteral("comm"));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QString();
}

} // namespace cave::win
