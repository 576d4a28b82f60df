// A main window on a copy of the model database in a temporary folder, with
// the globals, the language and fresh settings pointed at the sandbox, and
// message boxes written to a file.
#pragma once

#include "DM_Objet.h"
#include "DatabaseSandbox.h"
#include "F_Main.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace cave::shell::test {

class MainWindowFixture : public cave::test::DatabaseSandbox {
  protected:
    MainWindowFixture() : DatabaseSandbox({cave::test::SandboxOptions::Database::Model, true, true}) {}
    void SetUp() override;
    void TearDown() override;

    // Creates the window (the database must be ready first).
    TF_Main& window();
    // A window created and activated once.
    TF_Main& activatedWindow();

    // A wine with one purchase dated `bought` (null: no date).
    QString wine(int key, const QString& name, int stock, const QDate& bought = QDate(2020, 1, 1));

    QString dataFolder() const { return m_folder; }
    QString imagesFolder() const { return m_folder + QStringLiteral("Images/"); }

    std::unique_ptr<TF_Main> m_window;
    int m_purchase = 1000;
};

// Runs the queued events (posted messages) of the window.
void processEvents();

} // namespace cave::shell::test
