#include "ListEditorFixture.h"

namespace cave::lists::test {

namespace {
// The grid model's roles: a cell's stored value, a column's field.
constexpr int kRawValueRole = Qt::UserRole + 1;
constexpr int kFieldNameRole = Qt::UserRole + 2;
} // namespace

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
    return model()->index(row, column(field)).data(kRawValueRole);
}

bool EditorWindow::type(int row, const QString& field, const QVariant& value) const
{
    return model()->setData(model()->index(row, column(field)), value, Qt::EditRole);
}

int EditorWindow::rowOfKey(const QVariant& key) const
{
    for (int r = 0; r < rows(); ++r) {
        if (model()->index(r, 0).data(kRawValueRole).toString() == key.toString())
            return r;
    }
    return -1;
}

ModalDriver::ModalDriver(std::function<void(const EditorWindow&)> act) : m_act(std::move(act))
{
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
