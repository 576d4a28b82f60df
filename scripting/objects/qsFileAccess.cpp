#include "qsFileAccess.h"

#include "qsErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace cave::qs {

namespace {

QMutex g_mutex;
TqsFileRules g_rules;

// Kinds of files no script may touch: the cellar, settings, libraries, report templates.
const char* const kRefusedSuffixes[] = {"dat", "ini", "so", "rtm"};

// The real path of a folder (links resolved); empty when it does not exist.
QString realFolder(const QString& folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

// The real path of a file: its folder resolved, its own name kept as written (the name itself
// may not exist yet). Empty when the folder does not exist.
QString realFile(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = realFolder(info.absolutePath());
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

// How many characters of `path` the folder covers (0 when it does not hold the path).
qsizetype depthIn(const QString& path, const QString& folder)
{
    const QString root = realFolder(folder);
    if (root.isEmpty())
        return 0;
    if (root == QLatin1String("/"))
        return 1;
    return path.startsWith(root + QLatin1Char('/')) ? root.size() : 0;
}

enum class Access { Closed, Read, Write };

QString checked(const QString& fileName, Access wanted)
{
    const QString refused = QStringLiteral("File access denied: %1").arg(fileName);
    if (fileName.isEmpty() || !QDir::isAbsolutePath(fileName))
        throw ECodeError(refused);
    const QString clean = QDir::cleanPath(fileName);
    const QFileInfo info(clean);
    if (info.isSymLink() || info.fileName().isEmpty())
        throw ECodeError(refused);
    for (const char* suffix : kRefusedSuffixes) {
        if (info.suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0)
            throw ECodeError(refused);
    }
    const QString path = realFile(clean);
    if (path.isEmpty())
        throw ECodeError(refused);
    QMutexLocker lock(&g_mutex);
    // The most specific folder that holds the path decides; on a tie the stricter one.
    qsizetype best = 0;
    Access access = Access::Closed;
    const auto consider = [&](const QStringList& folders, Access kind) {
        for (const QString& folder : folders) {
            const qsizetype depth = depthIn(path, folder);
            if (depth > best || (depth == best && depth > 0 && kind < access)) {
                best = depth;
                access = kind;
            }
        }
    };
    consider(g_rules.write, Access::Write);
    consider(g_rules.read, Access::Read);
    consider(g_rules.closed, Access::Closed);
    if (best == 0 || access < wanted)
        throw ECodeError(refused);
    return path;
}

} // namespace

void TqsFileAccess::setRules(const TqsFileRules& rules)
{
    QMutexLocker lock(&g_mutex);
    g_rules = rules;
}

QString TqsFileAccess::checkedRead(const QString& fileName)
{
    return checked(fileName, Access::Read);
}

QString TqsFileAccess::checkedWrite(const QString& fileName)
{
    return checked(fileName, Access::Write);
}

} // namespace cave::qs
