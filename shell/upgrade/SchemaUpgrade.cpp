#include "SchemaUpgrade.h"

#include "DataError.h"

#include "Globals.h"
#include "ReferenceRows.h"
#include "SchemaUpgrader.h"
#include "UpgradeConnection.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlQuery>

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
    if (messageSink())
        messageSink()(text);
    else
        qWarning().noquote() << text;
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

UpgradeReport UpgradeDatabaseSchema()
{
    const QString modelPath = modelDatabasePath();
    if (!QFileInfo::exists(modelPath))
        return {};
    UpgradeConnection model(modelPath);
    if (!model.isOpen())
        return {};
    UpgradeConnection user(globals().databasePath());
    if (!user.isOpen())
        return {};
    return SchemaUpgrader(model.db(), user.db()).run();
}

Status ExecDDL(QSqlDatabase& db, const QString& statement)
{
    if (!db.transaction())
        return Status::failure(sqlErrorText(db.lastError()));
    QString reason;
    {
        QSqlQuery q(db);
        if (!q.exec(statement))
            reason = sqlErrorText(q.lastError());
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
    const QString modelPath = modelDatabasePath();
    if (!QFileInfo::exists(modelPath)) {
        showMessage(QStringLiteral("Model Database not found : ") + globals().dataFolder + kModelFileName);
        return false;
    }
    UpgradeConnection model(modelPath);
    UpgradeConnection user(globals().databasePath());
    if (!model.isOpen() || !user.isOpen())
        return false;
    return replaceReferenceRows(model.db(), user.db(), table, flagColumn);
}

void setMessageSink(MessageSink sink)
{
    messageSink() = std::move(sink);
}

} // namespace cave::upgrade
