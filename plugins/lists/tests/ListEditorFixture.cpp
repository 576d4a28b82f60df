/*
 * Drives a list editor's window as a user would, for the list tests. EditorWindow finds its
 * buttons and grid by object name and reads cells through two model roles. It acts with simulated
 * mouse clicks and keys: it clicks the cell, opens its editor with F2, then types or picks and
 * presses Return. ModalDriver polls every 10 ms from the event loop the modal window runs. It
 * passes the first modal window it finds to the callback once, then closes it, which ends the
 * launcher's call.
 */
#include "ListEditorFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace cave::lists::test {

namespace {
// The grid model's roles: a cell's stored value, a column's field.
constexpr int kRawValueRole = Qt::UserRole + 1;
constexpr int kFieldNameRole = Qt::UserRole + 2;
} // namespace

// Columns are found by the field name in their header, not by position. When none matches, a
// failure is recorded and -1 is returned. index() then gives an invalid index.
int EditorWindow::column(const QString& field) const
{
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (model()->headerData(c, Qt::Horizontal, kFieldNameRole).toString() == field)
            return c;
    }
    ADD_FAILURE() << "no column " << field.toStdString();
    return -1;
}

QVariant EditorWindow::value(int row, const QString& field) const
{
    // The stored value, not the shown text, so numbers and keys compare as stored.
    return model()->index(row, column(field)).data(kRawValueRole);
}

bool EditorWindow::type(int row, const QString& field, const QVariant& value) const
{
    // Writes through the model with no editor or key events. It returns whether the model took the
    // value.
    return model()->setData(model()->index(row, column(field)), value, Qt::EditRole);
}

int EditorWindow::rowOfKey(const QVariant& key) const
{
    for (int r = 0; r < rows(); ++r) {
        // Column 0 holds the key. Both sides are compared as text, so an int 900 matches a stored
        // 900.
        if (model()->index(r, 0).data(kRawValueRole).toString() == key.toString())
            return r;
    }
    return -1;
}

void EditorWindow::click(const char* button) const
{
    auto* b = window->findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    // A button hidden or disabled for the current state fails the test, just as the user could not
    // press it.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button << " cannot be clicked";
    QTest::mouseClick(b, Qt::LeftButton);
}

void EditorWindow::clickCell(int row, const QString& field) const
{
    const QModelIndex index = model()->index(row, column(field));
    // Scrolling first keeps the cell's rectangle inside the viewport, so the click lands on it.
    grid()->scrollTo(index);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
}

QWidget* EditorWindow::openCellEditor(int row, const QString& field) const
{
    // A click on the cell already current would open its editor only after
    // the double-click delay; the key opens it at once.
    if (grid()->currentIndex() != model()->index(row, column(field)))
        clickCell(row, field);
    QTest::keyClick(grid(), Qt::Key_F2);
    // Only direct children of the viewport count, so an editor elsewhere in the window is never
    // taken.
    for (QWidget* w : grid()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
            return w;
    }
    ADD_FAILURE() << "no editor opened on " << field.toStdString();
    return nullptr;
}

void EditorWindow::typeInCell(int row, const QString& field, const QString& text) const
{
    auto* line = qobject_cast<QLineEdit*>(openCellEditor(row, field));
    ASSERT_NE(line, nullptr) << field.toStdString();
    // Selecting all makes the typed text replace the old value. keyClicks of an empty string types
    // nothing, so Delete clears the selection instead.
    line->selectAll();
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
}

void EditorWindow::pickInCell(int row, const QString& field, int item) const
{
    auto* combo = qobject_cast<QComboBox*>(openCellEditor(row, field));
    ASSERT_NE(combo, nullptr) << field.toStdString();
    // Starting from no item, the first Down lands on item 0. For example, item 1 takes two Downs.
    combo->setCurrentIndex(-1);
    for (int i = 0; i <= item; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
}

QVariant EditorWindow::highlightedKey() const
{
    const int row = highlightedRow();
    // Row 0's key column, read through the stored-value role.
    return row < 0 ? QVariant() : model()->index(row, 0).data(kRawValueRole);
}

ModalDriver::ModalDriver(std::function<void(const EditorWindow&)> act) : m_act(std::move(act))
{
    // The timer fires inside the modal window's event loop. It is stopped before the callback so
    // the callback runs once, even if it runs events itself.
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        m_timer.stop();
        m_act(EditorWindow{modal});
        modal->close();
    });
    m_timer.start(10);
}

} // namespace cave::lists::test
