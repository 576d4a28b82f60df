#include "SchemaUpgrade.h"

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

bool ExecDDL(QSqlDatabase& db, const QString& statement)
{
    if (!db.transaction())
        return false;
    bool ok = false;
    {
        QSqlQuery q(db);
        ok = q.exec(statement);
    }
    if (ok && db.commit())
        return true;
    db.rollback();
    return false;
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
