#include "SchemaUpgrade.h"

#include "DataError.h"

#include "Globals.h"
#include "Language.h"
#include "ReferenceRows.h"
#include "SchemaUpgrader.h"
#include "UpgradeConnection.h"
#include "WorkCopy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>

#include <memory>
#include <optional>

namespace cave::upgrade {

namespace {

const QString kModelFileName = QStringLiteral("DBREF.DAT");

MessageSink& messageSink()
{
    static MessageSink sink;
    return sink;
}

void showMessage(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (messageSink() && app && QThread::currentThread() != app->thread()) {
        // Upgraded beside the window's thread: that thread shows the message.
        QMetaObject::invokeMethod(
            app, [text] { showMessage(text); }, Qt::BlockingQueuedConnection);
        return;
    }
    if (messageSink())
        messageSink()(text);
    else
        qWarning().noquote() << text;
}

UpgradeReport upgradeInPlace(QSqlDatabase& model, const QString& path)
{
    UpgradeConnection user(path);
    if (!user.isOpen())
        return {};
    return SchemaUpgrader(model, user.db()).run();
}

// The versions read from the database when they match (or it cannot be opened:
// an empty report); nothing when an upgrade is needed.
std::optional<UpgradeReport> currentWhenNoUpgrade(QSqlDatabase& model, const QString& path)
{
    UpgradeConnection user(path);
    if (!user.isOpen())
        return UpgradeReport{};
    SchemaUpgrader check(model, user.db());
    if (check.isNeeded())
        return std::nullopt;
    return check.report();
}

// Upgrades the copy and swaps it in when complete; a failure when the copy
// cannot be made or opened.
Result<UpgradeReport> upgradeCopy(QSqlDatabase& model, WorkCopy& copy)
{
    if (const Status made = copy.make(); !made)
        return Result<UpgradeReport>::failure(made);
    UpgradeReport report;
    {
        UpgradeConnection work(copy.path());
        if (!work.isOpen())
            return Result<UpgradeReport>::failure(sqlErrorText(work.db().lastError()));
        report = SchemaUpgrader(model, work.db()).run();
    }
    if (report.complete) {
        if (const Status swapped = copy.swapIn(); !swapped) {
            report.complete = false;
            report.failedStatements << failureRecord(QStringLiteral("replacing the database by its upgraded copy"),
                                                     swapped.error());
        }
    }
    return Result<UpgradeReport>::success(report);
}

// The original is only read: a needed upgrade fails with `failure`.
UpgradeReport withoutCopy(QSqlDatabase& model, const QString& path, const QString& failure)
{
    UpgradeConnection user(path);
    if (!user.isOpen())
        return {};
    SchemaUpgrader upgrader(model, user.db());
    const bool needed = upgrader.isNeeded();
    UpgradeReport report = upgrader.report();
    if (needed) {
        report.ran = true;
        report.failedStatements << failure;
    }
    return report;
}

} // namespace

QString modelDatabasePath()
{
    const QString inData = globals().dataFolder + kModelFileName;
    if (QFileInfo::exists(inData) || globals().applicationFolder.isEmpty())
        return inData;
    const QString inProgram = globals().applicationFolder + kModelFileName;
    return QFileInfo::exists(inProgram) ? inProgram : inData;
}

std::unique_ptr<UpgradeConnection> openModelDatabase(QStringList* refused)
{
    QStringList candidates{globals().dataFolder + kModelFileName};
    if (!globals().applicationFolder.isEmpty())
        candidates << globals().applicationFolder + kModelFileName;
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        auto model = std::make_unique<UpgradeConnection>(path);
        QString reason;
        if (!model->isOpen()) {
            reason = sqlErrorText(model->db().lastError());
        } else {
            QSqlQuery q(model->db());
            if (q.exec(QStringLiteral("SELECT DBVERSION FROM P_PARAM")) && q.next())
                return model;
            reason = sqlErrorText(q.lastError());
        }
        if (refused)
            *refused << path + QStringLiteral(": ") + reason;
    }
    return nullptr;
}

UpgradeReport UpgradeDatabaseSchema()
{
    QStringList refused;
    const std::unique_ptr<UpgradeConnection> model = openModelDatabase(&refused);
    if (!model) {
        // Without a model the cellar keeps its older structure: said once per upgrade.
        if (!refused.isEmpty()) {
            const QString files = refused.join(QLatin1Char('\n'));
            const QString text = GetLangMessage(QStringLiteral("ModelDatabaseUnusable"), {files});
            // Without its text, the key and what it names.
            showMessage(text.isEmpty() ? QStringLiteral("ModelDatabaseUnusable\n") + files : text);
        }
        return {};
    }
    const QString userPath = globals().databasePath();
    if (!QFileInfo::exists(userPath))
        return {};
    // Most starts need no upgrade: the version is read from the database itself,
    // and only an upgrade pays for the copy.
    std::optional<UpgradeReport> current = currentWhenNoUpgrade(model->db(), userPath);
    WorkCopy copy(userPath);
    if (current) {
        if (copy.lock())
            copy.removeLeftover();
        return *current;
    }
    // An open attachment would go on writing to the file the swap replaces.
    if (hasOpenConnection(userPath) || !copy.lock()) {
        const UpgradeReport report = upgradeInPlace(model->db(), userPath);
        if (report.ran)
            qWarning().noquote() << QStringLiteral("Database in use, upgraded in place:") << userPath;
        return report;
    }
    const Result<UpgradeReport> upgraded = upgradeCopy(model->db(), copy);
    if (upgraded)
        return upgraded.value();
    const QString failure = failureRecord(QStringLiteral("copying the database to ") + copy.path(), upgraded.error());
    copy.release();
    return withoutCopy(model->db(), userPath, failure);
}

Status ExecDDL(QSqlDatabase& db, const QString& statement)
{
    if (!db.transaction())
        return Status::failure(sqlErrorText(db.lastError()));
    QString reason;
    {
        // Most DDL fails only when committed, and the driver forgets a transaction
        // whose commit failed: it would stay open, holding its locks, and the
        // connection could not be closed. The engine commits or rolls back the
        // autonomous transaction itself, and the failure comes back here.
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("EXECUTE BLOCK (S VARCHAR(32765) CHARACTER SET NONE = ?) AS BEGIN "
                                      "IN AUTONOMOUS TRANSACTION DO EXECUTE STATEMENT :S; END"))) {
            reason = sqlErrorText(q.lastError());
        } else {
            q.addBindValue(statement);
            if (!q.exec())
                reason = sqlErrorText(q.lastError());
        }
    }
    if (reason.isEmpty() && db.commit())
        return Status::success();
    if (reason.isEmpty())
        reason = sqlErrorText(db.lastError());
    db.rollback();
    return Status::failure(reason);
}

QString failureRecord(const QString& statement, const QString& reason)
{
    return statement + QStringLiteral("\n-> ") + reason;
}

bool CopyReferenceRows(const QString& table, const QString& flagColumn)
{
    if (!QFileInfo::exists(modelDatabasePath())) {
        showMessage(QStringLiteral("Model Database not found : ") + globals().dataFolder + kModelFileName);
        return false;
    }
    const std::unique_ptr<UpgradeConnection> model = openModelDatabase(nullptr);
    UpgradeConnection user(globals().databasePath());
    if (!model || !user.isOpen())
        return false;
    return replaceReferenceRows(model->db(), user.db(), table, flagColumn);
}

void setMessageSink(MessageSink sink)
{
    messageSink() = std::move(sink);
}

} // namespace cave::upgrade
