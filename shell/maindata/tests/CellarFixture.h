// A copy of the model database in a temporary folder, the globals pointing at
// it, and the shared data module on it (not connected). Boxes go to a file.
#pragma once

#include "DM_Objet.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace cave::maindata::test {

class CellarFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements on a connection of their own; fails the test on error.
    void exec(const QStringList& statements);
    QVariant scalar(const QString& sql);

    QString m_folder;
    std::unique_ptr<TDM_Objet> m_dm;
};

} // namespace cave::maindata::test
