// The shared database sandbox on a copy of the starter cellar (25 sample
// wines with every kind of child), connected, with the built program folder
// for the language file, the pictures and the vintage chart, and the data
// layer's failures shown as (recorded) boxes.
#pragma once

#include "DatabaseSandbox.h"
#include "DbTestKit.h"

#include <string>

namespace cave::winesheet::test {

class WinesheetFixture : public cave::test::DatabaseSandbox {
  protected:
    WinesheetFixture();
    void SetUp() override;
    void TearDown() override;

    // Rows of a query on a connection of its own, as "a|b" lines.
    std::string rows(const QString& sql);
    // Runs a statement through this module's data module.
    bool exec(const QString& sql);
    QString m_boxFile;
};

} // namespace cave::winesheet::test
