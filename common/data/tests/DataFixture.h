// A real Firebird database file per test, built with isql-fb from a small
// schema, and a connected data module on it. Message boxes go to a file.
#pragma once

#include "DM_Objet.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace cave::test {

// Creates `path` owned by the configured user and runs `ddl`; empty on
// success, else isql's output.
QString createFirebirdDatabase(const QString& path, const QString& ddl);

// The schema of the data module tests.
extern const char* const kTestSchema;

class DataFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Lines "key<TAB>text" of the boxes shown so far.
    QStringList boxes() const;
    // Another module's data module on the same file.
    std::unique_ptr<TDM_Objet> secondModule() const;
    // The open transaction of `dm` will fail to commit.
    static void refuseCommit(TDM_Objet& dm);

    QString m_folder;
    QString m_boxFile;
    std::unique_ptr<TDM_Objet> m_dm;
};

} // namespace cave::test
