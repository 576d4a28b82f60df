// A cellar database with the shipped lists in a temporary folder, the
// program folder of the build, message boxes recorded (and answered yes),
// and a driver that acts on the list editor's window once it shows.
#pragma once

#include "DbTestKit.h"
#include "Globals.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace cave::lists::test {

class ListEditorFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        resetGlobals();
        m_data = cave::test::makeTempFolder(QStringLiteral("data")) + QLatin1Char('/');
        ASSERT_EQ(dbtest::createDatabase(databasePath(), dbtest::schemaFiles() + dbtest::dataFiles()), QString());
        Globals& g = globals();
        g.applicationFolder = QStringLiteral(CAVE_TEST_APP_DIR);
        g.dataFolder = m_data;
        g.databaseUser = dbtest::databaseUser();
        g.databasePassword = dbtest::databasePassword();
        g.languageFile = QStringLiteral("English.ISL");
        m_messages = cave::test::makeTempFolder(QStringLiteral("msg")) + QStringLiteral("/boxes.txt");
        setenv("CORKHAVEN_MSGBOX", m_messages.toLocal8Bit().constData(), 1);
        setenv("CORKHAVEN_MSGBOX_ANSWER", "yes", 1);
    }
    void TearDown() override
    {
        unsetenv("CORKHAVEN_MSGBOX");
        unsetenv("CORKHAVEN_MSGBOX_ANSWER");
        resetGlobals();
    }

    QString databasePath() const { return m_data + QStringLiteral("cave.dat"); }
    // The keys of the boxes shown since the last call, one per line.
    QString takeMessages() { return cave::test::takeMessageKeys(m_messages); }

    QString m_data;
    QString m_messages;
};

// The list editor's window as the tests drive it: its commands and its grid.
struct EditorWindow {
    QWidget* window;

    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    void run(const char* name) const { action(name)->trigger(); }
    bool editing() const { return action("A_Valider")->isVisible(); }
    QAbstractItemView* grid() const { return window->findChild<QAbstractItemView*>(QStringLiteral("DBG_Liste")); }
    QAbstractItemModel* model() const { return grid()->model(); }
    int rows() const { return model()->rowCount(); }
    int column(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    bool type(int row, const QString& field, const QVariant& value) const;
    void select(int row) const { grid()->setCurrentIndex(model()->index(row, 0)); }
    // The grid row showing the key; -1 when none.
    int rowOfKey(const QVariant& key) const;

    // As the user does it: a click on a command button or on a cell, a cell
    // editor opened with F2, text typed into it and Enter.
    void click(const char* button) const;
    void clickCell(int row, const QString& field) const;
    void typeInCell(int row, const QString& field, const QString& text) const;
    // Picks the drop-down cell's item at `item` with the arrow keys.
    void pickInCell(int row, const QString& field, int item) const;
    // The row the grid highlights and the key it shows; -1 and null when none.
    int highlightedRow() const { return grid()->currentIndex().isValid() ? grid()->currentIndex().row() : -1; }
    QVariant highlightedKey() const;

  private:
    QWidget* openCellEditor(int row, const QString& field) const;
};

// Runs `act` on the first modal window that opens, then closes it.
class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(const EditorWindow&)> act);

  private:
    QTimer m_timer;
    std::function<void(const EditorWindow&)> m_act;
};

} // namespace cave::lists::test
