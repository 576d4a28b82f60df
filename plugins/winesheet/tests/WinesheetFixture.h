// A copy of the starter cellar (25 sample wines with every kind of child) in
// a temporary folder, the globals pointed at it and at the built program
// folder, this module's data module connected, message boxes to a file.
#pragma once

#include "DM_Objet.h"
#include "DbTestKit.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace cave::winesheet::test {

class WinesheetFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QString databasePath() const;
    // Lines "key<TAB>text" of the boxes shown so far.
    QStringList boxes() const;
    // Rows of a query on a connection of its own, as "a|b" lines.
    std::string rows(const QString& sql);
    QVariant scalar(const QString& sql);
    bool exec(const QString& sql);

    QString m_data;
    QString m_boxFile;
    std::unique_ptr<TDM_Objet> m_dm;
};

} // namespace cave::winesheet::test
