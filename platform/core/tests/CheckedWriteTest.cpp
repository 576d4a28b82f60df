#include "CheckedWrite.h"
#include "FullDisk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>

using namespace cave;

namespace {

const QByteArray kOld = "old content, whole\n";

// Enough bytes that some of them stay in the write buffer until the last flush.
QByteArray bigText()
{
    return QByteArray(100000, 'n');
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// The fault this helper exists for: on a full disk the final flush fails, and
// the old file must survive it (a plain QSaveFile commit renames an empty file
// over it). Each way of writing is tried: streamed, whole, and by a library;
// on a full disk, and with a few kilobytes free, where the disk takes the
// first part of the writes (then the reason is the system's, never "Unknown
// error": the stream of small writes a PDF writer makes showed that one).
TEST(CheckedWrite, FullDiskKeepsTheOldFileAndSaysWhy)
{
    const QString folder = test::makeTempFolder(QStringLiteral("full"));
    test::FullDisk disk(folder);
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString target = disk.path() + QStringLiteral("file.txt");
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    struct Case {
        const char* name;
        int freeKilobytes;
        bool systemReason; // the reason must be the system's text
        std::function<Status()> write;
    };
    const auto smallWrite = [&] {
        CheckedSaveFile file(target);
        if (Status opened = file.open(); !opened)
            return opened;
        EXPECT_TRUE(file.write("new"));
        return file.commit();
    };
    const auto streamed = [&](int pieceSize) {
        return [&target, pieceSize] {
            CheckedSaveFile file(target);
            if (Status opened = file.open(); !opened)
                return opened;
            const QByteArray text = bigText();
            for (qsizetype at = 0; at < text.size(); at += pieceSize)
                file.device().write(text.mid(at, pieceSize));
            return file.commit();
        };
    };
    const auto byALibrary = [&] {
        const QString beside = temporaryPathBeside(target);
        QFile out(beside);
        if (out.open(QIODevice::WriteOnly))
            out.write(bigText()); // fails: short or empty file
        out.close();
        return replaceWithWritten(beside, target, bigText().size());
    };
    const Case cases[] = {
        {"small write, fails only at the flush", 0, false, smallWrite},
        {"large write", 0, false, [&] { return writeFileWhole(target, bigText()); }},
        {"streamed into the device", 0, false, streamed(100000)},
        {"written by a library beside the target", 0, false, byALibrary},
        {"large write, a few KB free", 8, true, [&] { return writeFileWhole(target, bigText()); }},
        {"streamed in large pieces, a few KB free", 8, true, streamed(100000)},
        {"streamed in small pieces, a few KB free", 8, true, streamed(700)},
        {"written by a library beside the target, a few KB free", 8, false, byALibrary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        disk.release();
        ASSERT_TRUE(test::writeFile(target, kOld));
        disk.fill(c.freeKilobytes);
        const Status status = c.write();
        EXPECT_FALSE(status.ok());
        if (c.systemReason) {
            EXPECT_EQ(status.error().toStdString(), noSpace.toStdString());
        } else {
            EXPECT_TRUE(status.error().contains(QStringLiteral("space"), Qt::CaseInsensitive) ||
                        status.error().contains(QStringLiteral("bytes")))
                << status.error().toStdString();
        }
        EXPECT_EQ(test::readFile(target), kOld);
        EXPECT_EQ(filesIn(disk.path()), (QStringList{QStringLiteral("file.txt"), QStringLiteral("filler")}))
            << "no temporary file is left behind";
    }
    disk.release();
    ASSERT_TRUE(writeFileWhole(target, "new").ok()) << "with room again the same write replaces the file";
    EXPECT_EQ(test::readFile(target), QByteArray("new"));
}

// A disk with room for part of a write takes that part without an error; the
// rest is refused with the system's reason, never an "Unknown error".
TEST(CheckedWrite, WriteTakenInPartGivesTheSystemsReason)
{
    const QString folder = test::makeTempFolder(QStringLiteral("part"));
    const QString source = folder + QStringLiteral("source.bin");
    ASSERT_TRUE(test::writeFile(source, QByteArray(1 << 20, 's')));
    test::FullDisk disk(folder + QStringLiteral("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString target = disk.path() + QStringLiteral("file.bin");
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const std::function<Status()> writes[] = {
        [&] { return writeFileWhole(target, QByteArray(1 << 20, 'n')); },
        [&] { return copyFileWhole(source, target); },
    };
    for (const auto& write : writes) {
        disk.release();
        disk.fill();
        const QString filler = disk.path() + QStringLiteral("filler");
        ASSERT_TRUE(QFile::resize(filler, QFileInfo(filler).size() - 40 * 1024));
        const Status status = write();
        ASSERT_FALSE(status.ok());
        EXPECT_TRUE(status.error().contains(reason)) << status.error().toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

TEST(CheckedWrite, FailuresOfTheWriterAndOfTheFolderChangeNothing)
{
    const QString folder = test::makeTempFolder(QStringLiteral("checked"));
    const QString target = folder + QStringLiteral("file.txt");
    ASSERT_TRUE(test::writeFile(target, kOld));

    CheckedSaveFile refused(target);
    ASSERT_TRUE(refused.open());
    refused.write("half");
    refused.fail(QStringLiteral("the exporter gave up"));
    const Status status = refused.commit();
    EXPECT_EQ(status.error().toStdString(), "the exporter gave up");
    EXPECT_EQ(test::readFile(target), kOld);

    // A file standing where the folder should be.
    ASSERT_TRUE(test::writeFile(folder + QStringLiteral("plain"), "x"));
    EXPECT_FALSE(writeFileWhole(folder + QStringLiteral("plain/file.txt"), "new").ok());
    EXPECT_FALSE(replaceWithWritten(folder + QStringLiteral("never-written"), target).ok());
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("file.txt"), QStringLiteral("plain")}));
}

TEST(CheckedWrite, PermissionsAskedForAreTheNewFiles)
{
    const QString folder = test::makeTempFolder(QStringLiteral("modes"));
    const QString fresh = folder + QStringLiteral("fresh.ini");
    const QString existing = folder + QStringLiteral("existing.ini");
    ASSERT_TRUE(test::writeFile(existing, kOld));
    ASSERT_TRUE(
        QFile::setPermissions(existing, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const QString& path : {fresh, existing}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(writeFileWhole(path, "secret=1\n", ownerOnly).ok());
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
        EXPECT_EQ(test::readFile(path), QByteArray("secret=1\n"));
    }
}
