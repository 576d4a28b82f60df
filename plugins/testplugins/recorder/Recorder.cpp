// A plug-in for tests: records what it receives and answers what the test
// asks for, through the common body every form plug-in uses.
#include "../TestPluginProtocol.h"

#include "CaveMessages.h"
#include "DM_Objet.h"
#include "DllCommon.h"
#include "Globals.h"
#include "PluginLaunch.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

using namespace cave::testplugin;

// Empty when the variable is unset, which turns every record write into a no-op.
QString recordFolder()
{
    return QString::fromLocal8Bit(qgetenv(kRecordFolderVariable));
}

// The default mode truncates, so each write replaces the file; only facts are appended. A file
// that cannot be opened is silently skipped.
void writeRecord(const QString& name, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    if (recordFolder().isEmpty())
        return;
    QFile file(QDir(recordFolder()).filePath(name));
    if (file.open(mode))
        file.write(bytes);
}

void addFact(const char* name, const QString& value)
{
    writeRecord(QStringLiteral("facts.txt"), QByteArray(name) + '=' + value.toUtf8() + '\n',
                QIODevice::WriteOnly | QIODevice::Append);
}

// The registered messages named in the variable, in its order.
QList<cave::win::CaveMessage> requestedMessages(const char* variable)
{
    using cave::win::CaveMessage;
    QList<CaveMessage> out;
    // Names are looked up in the variable's order against every message index; a name that matches
    // no message adds nothing.
    for (const QByteArray& name : qgetenv(variable).split(',')) {
        for (int i = 0; i < cave::win::kCaveMessageCount; ++i) {
            if (cave::win::cavemessageName(CaveMessage(i)) == QLatin1String(name))
                out << CaveMessage(i);
        }
    }
    return out;
}

// Sends the registered messages the test asks for to `target`.
void sendRequestedMessages(QWidget* target)
{
    for (const cave::win::CaveMessage message : requestedMessages(kSendVariable))
        cave::win::sendCaveMessage(target, message);
}

// Shows a modal dialog that, once its loop runs, sends the test event and
// the requested messages to `target` and closes.
void runModalDialog(QWidget* target)
{
    QDialog dialog;
    // A zero-delay timer fires only once exec() runs its event loop, so the event and messages
    // reach the target while the dialog is modal; accept() then ends exec(). With no target the
    // dialog just closes.
    QTimer::singleShot(0, &dialog, [&dialog, target] {
        if (target) {
            QEvent event(kDuringCallEvent);
            QCoreApplication::sendEvent(target, &event);
            sendRequestedMessages(target);
        }
        dialog.accept();
    });
    dialog.exec();
}

void recordModuleState(const cave::plugin::FormPluginCall& call)
{
    const cave::Globals& g = cave::globals();
    addFact("user", g.databaseUser);
    addFact("dataFolder", g.dataFolder);
    addFact("databaseFileName", g.databaseFileName);
    addFact("applicationFolder", g.applicationFolder);
    addFact("imagesFolder", g.imagesFolder);
    addFact("languageFile", g.languageFile);
    addFact("skinName", g.skinName);
    addFact("openMode", QString::number(g.openMode));
    // 1 when the module's application window is the one passed in the call.
    addFact("adopted",
            cave::plugin::applicationWindow() == call.applicationWindow ? QStringLiteral("1") : QStringLiteral("0"));
    addFact("ownDataModuleConnected",
            (cave::DM_Objet && cave::DM_Objet->connected()) ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<QString> recorderForm(const cave::plugin::FormPluginCall& call)
{
    recordModuleState(call);
    // Module state of its own: none of this may reach the host.
    cave::globals().applicationTitle = QStringLiteral("recorder");
    cave::globals().databaseUser = QStringLiteral("changed by the recorder");
    // -1 when the block has no _CLE.
    addFact("cle", QString::number(call.params.intValue(QStringLiteral("_CLE"), -1)));
    runModalDialog(call.ownerWindow);
    // Posted after the dialog has closed, with wParam 7, so they are queued behind the call's
    // return.
    for (const cave::win::CaveMessage message : requestedMessages(kPostVariable))
        cave::win::postCaveMessage(call.ownerWindow, message, 7);

    // An answer of none returns no text, and an answer of throw raises inside runFormPlugin. An
    // answer of long returns a text one character longer than the request: a 40-character request
    // gives 41 nines. Any other value is returned as it stands.
    const QByteArray answer = qgetenv(kAnswerVariable);
    if (answer == kAnswerNone)
        return std::nullopt;
    if (answer == kAnswerThrow)
        throw std::runtime_error("recorder failed on purpose");
    if (answer == kAnswerLong)
        return QString(call.params.toText().size() + 1, QLatin1Char('9'));
    return QString::fromUtf8(answer);
}

} // namespace

CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)
{
    // Checked before any record is written, so the escape case leaves no files and throws straight
    // out of the entry point.
    if (qgetenv(kAnswerVariable) == kAnswerEscape)
        throw std::runtime_error("an exception leaving the entry point");
    // Keeps the bytes up to the first NUL, then empties facts.txt so that this call's facts start
    // afresh.
    writeRecord(QStringLiteral("block.bin"), QByteArray(block, static_cast<qsizetype>(std::strlen(block))));
    writeRecord(QStringLiteral("facts.txt"), QByteArray());
    return cave::plugin::runFormPlugin(appWindow, ownerWindow, block, recorderForm);
}

CAVE_PLUGIN_ENTRY bool GotoRecord(int32_t wineKey)
{
    // Records the key; only a positive key counts as found.
    addFact("goto", QString::number(wineKey));
    return wineKey > 0;
}

CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    // The report block is recorded before the dialog, which sends the test event to the
    // application window.
    writeRecord(QStringLiteral("report.bin"), QByteArray(block, static_cast<qsizetype>(std::strlen(block))));
    runModalDialog(appWindow);
    return true;
}
