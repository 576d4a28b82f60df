// The one fixture for tests on a real database: a private data folder with
// its own copy of a database, this module's globals pointing at it (program
// folder = data folder unless a test says otherwise), keyed message boxes
// recorded to a file, and a data module that is this module's DM_Objet.
#pragma once

#include "DM_Objet.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace cave::test {

struct SandboxOptions {
    enum class Database {
        Model,   // a copy of the built model database (reference rows, no wines)
        Starter, // a copy of the built starter database (the sample cellar)
        Schema,  // built afresh from the shipped schema and reference SQL
        Empty,   // a database without any object
    };
    Database database = Database::Model;
    bool modelBeside = false; // DBREF.DAT beside cave.dat, for upgrades
    bool connect = false;     // connect the data module in SetUp
};

class DatabaseSandbox : public ::testing::Test {
  protected:
    explicit DatabaseSandbox(SandboxOptions options = {}) : m_options(options) {}
    void SetUp() override;
    void TearDown() override;

    QString databasePath() const { return m_folder + QStringLiteral("cave.dat"); }
    QString boxFile() const { return m_folder + QStringLiteral("boxes.txt"); }
    // Lines "key<TAB>text" of the boxes shown so far.
    QStringList boxes() const;
    // Runs statements on a connection of their own; fails the test on error.
    void exec(const QStringList& statements);
    // First column of the first row, read on a connection of its own.
    QVariant scalar(const QString& sql);

    SandboxOptions m_options;
    QString m_folder; // the data folder, with a trailing '/'
    std::unique_ptr<TDM_Objet> m_dm;
};

} // namespace cave::test
