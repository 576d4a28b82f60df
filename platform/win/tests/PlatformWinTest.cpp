/*
 * Tests the Windows platform layer: cave message ids and delivery, the user and machine registry
 * stores, the single-instance lock and how a lock's owner is judged, and reading a version block
 * out of an ELF section. The lock tests write lock files by hand, one field per line (pid,
 * program, computer, machine id, boot id), to build owners that have gone. The version test builds
 * small ELF files with elfFile and damages single fields to check each bound the reader must keep.
 */
#include "CaveMessages.h"
#include "FileVersionInfo.h"
#include "LockOwner.h"
#include "RegistryStore.h"
#include "SingleInstance.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSysInfo>

#include <functional>

using namespace cave::win;

namespace {
// Records every cave message it receives, with its two parameters, in arrival order; any other
// event is passed on to QObject.
class Receiver : public QObject {
  public:
    QList<std::tuple<CaveMessage, qintptr, qintptr>> got;
    bool event(QEvent* e) override
    {
        if (!isCaveMessage(e))
            return QObject::event(e);
        // The static_cast holds only because isCaveMessage has already checked the event's type.
        auto* m = static_cast<CaveMessageEvent*>(e);
        got.append({m->message(), m->wParam(), m->lParam()});
        return true;
    }
};
} // namespace

// Each message's registered id must equal its event type, and all the ids must differ. A name that
// belongs to no message registers as -1.
TEST(CaveMessages, SeventeenDistinctNamesMapToStableEvents)
{
    QSet<int> ids;
    for (int i = 0; i < kCaveMessageCount; ++i) {
        const auto message = CaveMessage(i);
        const int id = registerWindowMessage(cavemessageName(message));
        EXPECT_EQ(id, int(eventType(message)));
        ids.insert(id);
    }
    // A duplicate id would leave the set smaller than the message count.
    EXPECT_EQ(ids.size(), kCaveMessageCount);
    EXPECT_EQ(cavemessageName(CaveMessage::AccordPlat), QStringLiteral("Cave_message_Accord_Plat"));
    EXPECT_EQ(cavemessageName(CaveMessage::FicheSortie), QStringLiteral("Cave_message_Fiche_Sortie"));
    EXPECT_EQ(registerWindowMessage(QStringLiteral("Cave_message_Unknown")), -1);
}

// Sending delivers before the call returns. Posting only queues the message, so nothing arrives
// until processEvents runs the queue.
TEST(CaveMessages, SendIsImmediateAndPostIsQueued)
{
    Receiver r;
    sendCaveMessage(&r, CaveMessage::Sys, 12, 3);
    ASSERT_EQ(r.got.size(), 1);
    EXPECT_EQ(r.got[0], std::make_tuple(CaveMessage::Sys, qintptr(12), qintptr(3)));
    postCaveMessage(&r, CaveMessage::NextRec);
    // Still one entry: the posted message is waiting in the event queue.
    EXPECT_EQ(r.got.size(), 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(r.got.size(), 2);
    EXPECT_EQ(std::get<0>(r.got[1]), CaveMessage::NextRec);
}

// The current-user root accepts a write and reads it back, and a value never written reads as no
// value. The machine root refuses the write, and the key stays absent there.
TEST(RegistryStore, UserRootWritesAndMachineRootIsReadOnly)
{
    const QString key = QStringLiteral("Software\\Mirelon\\Corkhaven 2\\Forms\\F_Test");
    EXPECT_FALSE(RegistryStore::keyExists(RegistryRoot::CurrentUser, key));
    ASSERT_TRUE(RegistryStore::writeIntegers(RegistryRoot::CurrentUser, key, {{QStringLiteral("Left"), 10}}));
    EXPECT_TRUE(RegistryStore::keyExists(RegistryRoot::CurrentUser, key));
    EXPECT_EQ(RegistryStore::readInteger(RegistryRoot::CurrentUser, key, QStringLiteral("Left")), 10);
    EXPECT_FALSE(RegistryStore::readInteger(RegistryRoot::CurrentUser, key, QStringLiteral("Top")).has_value());
    EXPECT_FALSE(RegistryStore::writeString(RegistryRoot::LocalMachine, key, QStringLiteral("X"), QStringLiteral("1")));
    EXPECT_FALSE(RegistryStore::keyExists(RegistryRoot::LocalMachine, key));
}

TEST(RegistryStore, GarbageStoreReadsAsEmpty)
{
    // The length 12 is given so the embedded NUL bytes are kept instead of ending the literal.
    ASSERT_TRUE(cave::test::writeFile(RegistryStore::filePath(RegistryRoot::CurrentUser),
                                      QByteArray("\x00\xff\x13garbage[[", 12)));
    EXPECT_FALSE(RegistryStore::readString(RegistryRoot::CurrentUser, QStringLiteral("Software"), QStringLiteral("x"))
                     .has_value());
    // Removes the damaged store so later tests start without it.
    QFile::remove(RegistryStore::filePath(RegistryRoot::CurrentUser));
}

// Two holders of one name in the same process: the second sees the name held. Then a hand-written
// lock naming a finished process must be taken over.
TEST(SingleInstance, SecondHolderIsRefusedAndDeadOwnerIsTakenOver)
{
    {
        // The inner scope destroys both instances, so the name is released before the second half
        // of the test.
        SingleInstance first(QStringLiteral("CaveTestLock"));
        EXPECT_FALSE(first.alreadyExists());
        SingleInstance second(QStringLiteral("CaveTestLock"));
        EXPECT_TRUE(second.alreadyExists());
    }
    // A lock file left by a process that has ended.
    QProcess child;
    child.start(QStringLiteral("true"), {});
    ASSERT_TRUE(child.waitForFinished());
    // A finished QProcess can report 0 for its id; in that case a fixed large number is written
    // instead.
    const qint64 deadPid = child.processId() ? child.processId() : 999999;
    // A temporary instance supplies the lock folder and is destroyed at the end of the statement.
    // The file is the instance name plus ".lock", which matches "CaveDead" below.
    const QString path = SingleInstance(QStringLiteral("Probe")).lockPath() + QStringLiteral("/CaveDead.lock");
    // Only three lines are written: pid, program and this host's name, with no machine id or boot
    // id.
    ASSERT_TRUE(cave::test::writeFile(path, QByteArray::number(deadPid) + "\ncave\n" +
                                                QSysInfo::machineHostName().toUtf8() + "\n"));
    SingleInstance again(QStringLiteral("CaveDead"));
    EXPECT_FALSE(again.alreadyExists());
}

namespace {

// A small 64-bit little-endian ELF file: the null section, the section
// names and one section `name` holding `content`; `damage` changes the
// bytes before they are written.
QByteArray elfFile(const QByteArray& name, const QByteArray& content,
                   const std::function<void(QByteArray&)>& damage = {})
{
    // The leading NUL is the null section's empty name, ".shstrtab" starts at offset 1, and the
    // given name starts at offset 11. The explicit length 11 keeps the embedded NULs. With
    // ".other", the table is 11 + 6 + 1 = 18 bytes.
    const QByteArray names = QByteArray("\0.shstrtab\0", 11) + name + '\0';
    const qsizetype namesAt = 64;
    // The layout is a 64-byte header, then the names, the content and three 64-byte section
    // entries. With ".other" and 20 bytes of content, the content starts at 82, the table at 102,
    // and the file is 294 bytes.
    const qsizetype contentAt = namesAt + names.size();
    const qsizetype tableAt = contentAt + content.size();
    QByteArray file(tableAt + 3 * 64, '\0');
    // Writes value little-endian into size bytes starting at offset at.
    const auto put = [&file](qsizetype at, quint64 value, int size) {
        for (int i = 0; i < size; ++i)
            file[at + i] = char((value >> (8 * i)) & 0xff);
    };
    // The literal is split so the hex escape does not also swallow the following 'E', which is a
    // hex digit.
    file.replace(0, 6,
                 QByteArray("\x7f"
                            "ELF\x02\x01",
                            6));
    // The section table's offset is stored at 0x28.
    put(0x28, quint64(tableAt), 8);
    put(0x3A, 64, 2); // e_shentsize
    put(0x3C, 3, 2);  // e_shnum
    put(0x3E, 1, 2);  // e_shstrndx
    file.replace(namesAt, names.size(), names);
    file.replace(contentAt, content.size(), content);
    // Only the name offset, type, file offset and size are filled; the other fields stay zero.
    // Entry 0 is never written, so it stays all zero.
    const auto section = [&](int index, quint32 nameAt, quint64 offset, quint64 size) {
        const qsizetype at = tableAt + index * 64;
        put(at, nameAt, 4);
        put(at + 4, 1, 4); // SHT_PROGBITS
        put(at + 24, offset, 8);
        put(at + 32, size, 8);
    };
    // Entry 1 points at the names table and entry 2 at the content, under the given name at offset
    // 11.
    section(1, 1, quint64(namesAt), quint64(names.size()));
    section(2, 11, quint64(contentAt), quint64(content.size()));
    // Damage runs after everything is laid out, so it can overwrite any field.
    if (damage)
        damage(file);
    return file;
}

// This test program carries a block of its own, as every module does.
[[gnu::used, gnu::section(".cave_version")]] const char kOwnBlock[] = "\x01"
                                                                      "CAVE-VERSION-BLOCK"
                                                                      "\x01"
                                                                      "Translation=040C04E4\n"
                                                                      "ProductVersion=9.8.7\n";

} // namespace

// A block is found in its section of an ELF file, the running program's
// included; anything else, damaged or hostile files too, gives no block.
TEST(FileVersionInfo, TheBlockComesFromItsSectionAndOtherFilesHaveNone)
{
    VersionBlock block;
    block.countryCode = QStringLiteral("040904B0");
    block.strings.insert(QStringLiteral("ProductVersion"), QStringLiteral("2.0.0"));
    // The formatted block is followed by a NUL, just as kOwnBlock carries one.
    const QByteArray text = formatVersionBlock(block) + '\0';
    const QString dir = cave::test::makeTempFolder();
    // Every case overwrites the same file and reads it back.
    const auto read = [&](const QByteArray& bytes) {
        const QString path = dir + QStringLiteral("file");
        EXPECT_TRUE(cave::test::writeFile(path, bytes));
        return readVersionBlock(path);
    };
    const VersionBlock good = read(elfFile(kVersionSection, text));
    EXPECT_EQ(good.countryCode, QStringLiteral("040904B0"));
    EXPECT_EQ(good.strings.value(QStringLiteral("ProductVersion")), QStringLiteral("2.0.0"));
    // Only strings present in the block appear.
    EXPECT_FALSE(good.strings.contains(QStringLiteral("Comments")));

    // The test's own executable, read from disk, yields kOwnBlock's values.
    const VersionBlock own = readVersionBlock(QCoreApplication::applicationFilePath());
    EXPECT_EQ(own.countryCode, QStringLiteral("040C04E4"));
    EXPECT_EQ(own.strings.value(QStringLiteral("ProductVersion")), QStringLiteral("9.8.7"));

    // Builds a damage step that writes one 64-bit little-endian value at a given offset.
    const auto put64 = [](qsizetype at, quint64 value) {
        return [at, value](QByteArray& f) {
            for (int i = 0; i < 8; ++i)
                f[at + i] = char((value >> (8 * i)) & 0xff);
        };
    };
    // The section table starts 3 × 64 bytes before the end of a file built from these arguments.
    // table + 128 is entry 2's name offset, + 24 its file offset and + 32 its size.
    const qsizetype table = elfFile(kVersionSection, text).size() - 3 * 64;
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each case must give an empty block: no strings and no country code. An offset near the top
    // of the 64-bit range and a huge size both check that bounds are kept without running off the
    // file.
    const Case none[] = {
        {"plain text holding the block", QByteArray("junk\0", 5) + text},
        {"another section's name", elfFile(".other", text)},
        {"a section without the marker", elfFile(kVersionSection, "ProductVersion=1\n")},
        {"cut inside the section table", elfFile(kVersionSection, text).left(table + 100)},
        {"section table past the end", elfFile(kVersionSection, text, put64(0x28, 1ULL << 40))},
        {"section offset past the end", elfFile(kVersionSection, text, put64(table + 2 * 64 + 24, ~0ULL - 4))},
        {"section size past the end", elfFile(kVersionSection, text, put64(table + 2 * 64 + 32, 1ULL << 62))},
        {"name offset past the names", elfFile(kVersionSection, text, [&](QByteArray& f) { f[table + 128] = '\x7f'; })},
        {"a header cut short", QByteArray("\x7f"
                                          "ELF\x02\x01",
                                          6)},
    };
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        const VersionBlock found = read(c.bytes);
        EXPECT_TRUE(found.strings.isEmpty());
        EXPECT_TRUE(found.countryCode.isEmpty());
    }
    // A file that does not exist also gives an empty block.
    EXPECT_TRUE(readVersionBlock(dir + QStringLiteral("missing")).countryCode.isEmpty());
}

// Whose lock it is: only a folder shared with other computers lets a lock be
// another computer's; anywhere else the computer name is an earlier name of
// this machine, and its boot, process id and program tell whether the owner
// is gone.
TEST(SingleInstance, LockOwnerIsJudgedByMachineBootProcessAndProgram)
{
    QProcess child;
    child.start(QStringLiteral("true"), {});
    ASSERT_TRUE(child.waitForFinished());
    // The dead pid belongs to a finished child, and the live pid is this test's own process. Its
    // program name must be readable for the cases to mean anything.
    const qint64 dead = child.processId() > 0 ? child.processId() : 4194303;
    const qint64 live = QCoreApplication::applicationPid();
    const QString self = runningProgramName(live);
    ASSERT_FALSE(self.isEmpty());
    // This machine is "cellar-pc", with machine id "machine-a" and boot "boot-now". The shared
    // copy differs only in its folder being shared with other computers.
    const ThisMachine local{QStringLiteral("cellar-pc"), "machine-a", "boot-now", false};
    ThisMachine shared = local;
    shared.sharedFolder = true;
    // In the local folder, a dead pid is gone under any computer name, and a live pid of this
    // program runs here. A different boot id is gone even with a live pid, and so is a live pid
    // running another program. In the shared folder, another name or another machine id means
    // another computer. This machine's id and boot under an old name with a dead pid is gone.
    const struct {
        const char* name;
        LockFileInfo lock;
        const ThisMachine& machine;
        LockOwner expected;
    } cases[] = {
        {"local, another name, ended",
         {dead, self, QStringLiteral("old-name"), "machine-b", "boot-b"},
         local,
         LockOwner::Gone},
        {"local, another name, running", {live, self, QStringLiteral("old-name"), "", ""}, local, LockOwner::RunsHere},
        {"local, an earlier boot",
         {live, self, QStringLiteral("cellar-pc"), "machine-a", "boot-then"},
         local,
         LockOwner::Gone},
        {"local, process id taken by another program",
         {live, QStringLiteral("cave"), QString(), "", ""},
         local,
         LockOwner::Gone},
        {"shared, another computer",
         {dead, self, QStringLiteral("office-pc"), "", ""},
         shared,
         LockOwner::OtherComputer},
        {"shared, another machine id under this name",
         {dead, self, QStringLiteral("cellar-pc"), "machine-b", ""},
         shared,
         LockOwner::OtherComputer},
        {"shared, this machine renamed, ended",
         {dead, self, QStringLiteral("old-name"), "machine-a", "boot-now"},
         shared,
         LockOwner::Gone},
        {"shared, this machine, running",
         {live, self, QStringLiteral("cellar-pc"), "", ""},
         shared,
         LockOwner::RunsHere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The values are compared as int, so a failure prints them as numbers.
        EXPECT_EQ(int(judgeLockOwner(c.lock, c.machine)), int(c.expected));
    }
}

// The fields are read in line order: pid, program, computer, machine id, boot id. An empty file,
// unreadable bytes and a pid of 0 are all rejected.
TEST(SingleInstance, LockFileLinesAreReadBack)
{
    const QString path = cave::test::makeTempFolder() + QStringLiteral("x.lock");
    LockFileInfo info;
    ASSERT_TRUE(cave::test::writeFile(path, "4321\ncave\noffice-pc\nmachine-b\nboot-b\n"));
    ASSERT_TRUE(readLockFileInfo(path, info));
    EXPECT_EQ(info.pid, 4321);
    EXPECT_EQ(info.program, QStringLiteral("cave"));
    EXPECT_EQ(info.computer, QStringLiteral("office-pc"));
    EXPECT_EQ(info.machineId, QByteArray("machine-b"));
    EXPECT_EQ(info.bootId, QByteArray("boot-b"));
    for (const QByteArray& text : {QByteArray(), QByteArray("\x01\x7f not a lock"), QByteArray("0\ncave\n")}) {
        ASSERT_TRUE(cave::test::writeFile(path, text));
        EXPECT_FALSE(readLockFileInfo(path, info)) << text.toStdString();
    }
}
