#include "qsFileAccess.h"

#include "qsErrors.h"
#include "qsRunControl.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace cave::qs {

namespace {

QMutex g_mutex;
TqsFileRules g_rules;

// Kinds of files no script may touch: the cellar, settings, libraries, report templates.
const char* const kRefusedSuffixes[] = {"dat", "ini", "so", "rtm"};

// The files a picture folder lets scripts read.
const char* const kPictureSuffixes[] = {"bmp", "png", "jpg", "jpeg", "gif", "ico", "tif", "tiff", "webp", "svg"};

bool hasControlCharacter(const QString& name)
{
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

bool isPictureName(const QFileInfo& info)
{
    for (const char* suffix : kPictureSuffixes) {
        if (info.suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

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

enum class Access { Closed, Pictures, Read, Write };

// The name with its control characters shown as #n.
QString printable(const QString& name)
{
    QString shown;
    for (const QChar c : name)
        shown += c.unicode() < 0x20 || c.unicode() == 0x7f ? QStringLiteral("#%1").arg(c.unicode()) : QString(c);
    return shown;
}

// The folder that decides for a clean real path, and the access it gives.
struct Decision {
    Access access = Access::Closed;
    QString folder;
};

Decision decide(const QString& path)
{
    // The most specific folder that holds the path decides; on a tie the stricter one.
    qsizetype best = 0;
    Decision d;
    const auto consider = [&](const QStringList& folders, Access kind) {
        for (const QString& folder : folders) {
            const qsizetype depth = depthIn(path, folder);
            if (depth > best || (depth == best && depth > 0 && kind < d.access)) {
                best = depth;
                d.access = kind;
                d.folder = folder;
            }
        }
    };
    consider(g_rules.write, Access::Write);
    consider(g_rules.read, Access::Read);
    consider(g_rules.pictures, Access::Pictures);
    consider(g_rules.closed, Access::Closed);
    if (best == 0)
        d.access = Access::Closed;
    return d;
}

QString checked(const QString& fileName, Access wanted)
{
    const QString refused = QStringLiteral("File access denied: %1").arg(qsQuoted(fileName, 300));
    if (fileName.isEmpty() || !QDir::isAbsolutePath(fileName) || hasControlCharacter(fileName))
        throw ECodeError(QStringLiteral("File access denied: %1").arg(printable(qsQuoted(fileName, 300))));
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
    const Decision d = decide(path);
    const bool picture = d.access == Access::Pictures && wanted == Access::Read && isPictureName(info);
    if (!picture && d.access < wanted)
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

qint64 TqsFileAccess::blocksOf(qint64 bytes)
{
    constexpr qint64 block = 4096;
    return std::max<qint64>(1, (bytes + block - 1) / block) * block;
}

void TqsFileAccess::checkWriteSize(const QString& path, qint64 bytes)
{
    const qint64 size = blocksOf(bytes);
    QString folder;
    qint64 limit = 0;
    {
        QMutexLocker lock(&g_mutex);
        folder = decide(path).folder;
        limit = g_rules.folderBytes;
    }
    if (limit > 0 && !folder.isEmpty()) {
        qint64 held = 0;
        QDirIterator it(realFolder(folder), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (it.filePath() != path)
                held += blocksOf(it.fileInfo().size());
        }
        if (held + size > limit)
            throw ECodeError(QStringLiteral("Write limit reached: the folder %1 would hold more than %2 MB")
                                 .arg(folder, QString::number(double(limit) / (1024 * 1024))));
    }
    TqsRunControl::fileWritten(size);
}

} // namespace cave::qs
