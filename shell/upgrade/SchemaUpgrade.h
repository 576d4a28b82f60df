// Brings the user's database to the schema of the model database
// "DBREF.DAT": adds missing domains, tables, columns, primary keys and
// indices, replaces every procedure and view, refreshes the default rows of
// L_CONCOURS and then raises P_PARAM.DBVERSION. Nothing is dropped; the only
// data converted is text that is not UTF-8, read as Windows-1252.
//
// The upgrade works on a copy beside the database ("<file>.upgrade") that is
// renamed over the database only when every step succeeded: a failed or
// killed upgrade leaves the database as it was (the engine's own state after
// a kill in the middle of a DDL commit cannot be trusted), and the next
// upgrade removes the leftover copy first. While a connection of this process
// or another holds the database, it is upgraded in place instead.
//
// Every statement runs in its own transaction, the default rows are replaced
// in one transaction and the version is raised last, only when all of it
// succeeded.
#pragma once

#include "Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace cave::upgrade {

class UpgradeConnection;

struct UpgradeReport {
    bool ran = false;      // versions differed and both databases opened
    bool complete = false; // every statement succeeded and the version was raised
    QString userVersion;
    QString modelVersion;
    // Each refused step: the statement, a line break, then the engine's reason.
    QStringList failedStatements;
};

// The model database: data folder + "DBREF.DAT", else the one shipped in
// the application folder.
QString modelDatabasePath();

// A connection to the first model database that opens and reads its version:
// the data folder's, else the one shipped in the application folder; null
// when none does. `refused` gets a line per copy that could not be used: its
// path and the engine's reason.
std::unique_ptr<UpgradeConnection> openModelDatabase(QStringList* refused);

// The upgrade of the database at data folder + database file name (globals).
// Failures show no message, but for model databases that are there and
// cannot be used ("ModelDatabaseUnusable", naming each). Callers close their connections to the
// database first, so that the upgrade can swap the file.
UpgradeReport UpgradeDatabaseSchema();

// Runs one statement in its own transaction; a failure (after a rollback)
// carries the engine's reason.
Status ExecDDL(QSqlDatabase& db, const QString& statement);

// A failure record of the report: the statement and the engine's reason.
QString failureRecord(const QString& statement, const QString& reason);

// Replaces the rows of `table` whose `flagColumn` is 1 by the model's, in
// one transaction. A missing model shows "Model Database not found : ".
bool CopyReferenceRows(const QString& table, const QString& flagColumn);

// Shows the plain messages of this unit; the program routes it to its
// message box. Without one, messages go to the log.
using MessageSink = std::function<void(const QString& text)>;
void setMessageSink(MessageSink sink);

} // namespace cave::upgrade
