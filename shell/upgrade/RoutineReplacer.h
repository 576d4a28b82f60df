// Replaces every procedure and view of the user's database by the model's
// with CREATE OR ALTER, so no failure leaves one missing. A statement that a
// dependency refuses is tried again once others went through; when nothing
// moves any more, a view is replaced together with the views that depend on
// it (dropped and created again in one transaction, all or nothing).
#pragma once

#include "SchemaObjects.h"

#include <QSqlDatabase>
#include <QStringList>

namespace cave::upgrade {

class RoutineReplacer {
  public:
    RoutineReplacer(QSqlDatabase user, const Schema& model, const Schema& userSchema);

    // The statements that could not be run.
    QStringList run();

  private:
    struct Routine {
        QString name;
        bool isView = false;
        QString sql;
        QString reason; // the engine's, after a refused try
    };

    bool pass(QList<Routine>& pending);
    bool replaceWithDependents(const Routine& view);
    QStringList dependentViews(const QString& name);
    QString viewCreation(const QString& name) const;

    QSqlDatabase m_user;
    const Schema& m_model;
    const Schema& m_userSchema;
};

} // namespace cave::upgrade
