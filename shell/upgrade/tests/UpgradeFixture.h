// A data folder in the sandbox holding a copy of the built model database
// and a user database built from the shipped SQL, with the globals pointed
// at them; helpers to compare schemas object by object.
#pragma once

#include "SchemaObjects.h"

#include <gtest/gtest.h>

#include <QString>

namespace cave::upgrade::test {

class UpgradeFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QString modelPath() const { return m_folder + QStringLiteral("DBREF.DAT"); }
    QString userPath() const { return m_folder + QStringLiteral("cave.dat"); }

    // The user database: the current schema and reference rows, then `sql`.
    void buildUserDatabase(const QString& sql);
    // Runs SQL on a database file; fails the test on error.
    void run(const QString& path, const QString& sql);

    static Schema readSchema(const QString& path);

  private:
    QString m_folder;
};

// Every object of `model` exists in `user` with the same definition; a
// table may have further fields after the model's.
void expectSchemaContains(const Schema& user, const Schema& model);

} // namespace cave::upgrade::test
