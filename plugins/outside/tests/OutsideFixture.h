// A cellar database with the shipped schema, this process's data module
// connected to it, and message boxes recorded to a file.
#pragma once

#include "DatabaseSandbox.h"
#include "DbTestKit.h"
#include "Globals.h"
#include "ModalDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace cave::outside::fixture {

class OutsideFixture : public cave::test::DatabaseSandbox {
  protected:
    OutsideFixture() : DatabaseSandbox({cave::test::SandboxOptions::Database::Schema, false, true}) {}
    void SetUp() override
    {
        DatabaseSandbox::SetUp();
        globals().applicationFolder = QStringLiteral(CAVE_TEST_APP_DIR); // where the plug-ins are built
    }

    QString messages() const { return QString::fromUtf8(cave::test::readFile(boxFile())); }
    bool exec(const QString& sql) { return DM_Objet->ExecSql(sql); }
    int scalar(const QString& sql) { return DM_Objet->ScalarInt(sql).valueOr(-1); }
    static Result<int> nextKey(const QString& name) { return DM_Objet->NextCounterValue(name); }
};

using ModalDriver = cave::test::ModalDriver;

} // namespace cave::outside::fixture
