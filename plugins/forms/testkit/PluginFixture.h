// A form plug-in's test: a private copy of a built database, the program
// folder of the build (libraries, language files, pictures), English texts,
// message boxes recorded and answered yes unless a test says otherwise.
#pragma once

#include "DatabaseSandbox.h"

#include <QAbstractItemView>
#include <QAction>

namespace cave::forms::test {

class PluginFixture : public cave::test::DatabaseSandbox {
  protected:
    explicit PluginFixture(cave::test::SandboxOptions options = {}) : DatabaseSandbox(options) {}
    void SetUp() override;

    // The keys of the boxes shown since the last call, in order.
    QStringList takeBoxKeys();
    static void answer(const char* button); // "yes", "no", "ok", "cancel"
    // The program's language for the next window: "EN" or "FR".
    static void useLanguage(const QString& code);
    int scalarInt(const QString& sql) { return scalar(sql).toInt(); }

  private:
    int m_boxesSeen = 0;
};

// A grid of a plug-in's window read through Qt's own classes (the grid's
// class lives inside the library).
struct GridProbe {
    QAbstractItemView* view;

    int rows() const { return view->model()->rowCount(); }
    int column(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    QStringList values(const QString& field) const;
    void select(int row) const;
    int rowOf(const QString& field, const QVariant& value) const;
};

QAction* action(QWidget* window, const char* name);
void run(QWidget* window, const char* name);
GridProbe grid(QWidget* window, const char* name);
// Types into the alphabet bar's quick-search box as the user would.
void typeQuickSearch(QWidget* window, const QString& text);

} // namespace cave::forms::test
