// Runs a short list of statements in one transaction of the shared data
// module: all of them are committed, or none.
#pragma once

#include "DataError.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace cave {
class TDM_Objet;
}

namespace cave::integrity {

struct Statement {
    QString sql;
    QVariantList values; // bound in order
};

// Runs one statement in the transaction open on `dm`; on failure the answer
// names the statement and the engine's message, and nothing is rolled back.
Result<bool> runStatement(TDM_Objet& dm, const Statement& statement);

// In the caller's open transaction, else in one of its own that commits
// them all or none. On failure the answer names the statement and the
// engine's message (its own transaction rolled back, the caller's marked failed).
Result<bool> runScript(TDM_Objet& dm, const QList<Statement>& statements);

} // namespace cave::integrity
