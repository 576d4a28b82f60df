// The friends who shared one exit, as the friends grid edits them: a name
// and a comment per row. Edited and added rows are marked changed; removed
// stored rows are remembered so that the save deletes them.
#pragma once

#include "ExitRecord.h"

#include <QAbstractTableModel>

namespace cave::stockout {

class FriendsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { NameColumn = 0, CommentColumn = 1, ColumnCount };

    explicit FriendsModel(QObject* parent = nullptr);

    void setRows(const QList<FriendRow>& rows);
    const QList<FriendRow>& rows() const { return m_rows; }
    const QList<int>& removedKeys() const { return m_removedKeys; }
    void setHeaders(const QString& name, const QString& comment);

    // A blank row at the end; answers its row number.
    int appendRow();
    void removeFriend(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    QList<FriendRow> m_rows;
    QList<int> m_removedKeys;
    QString m_headers[ColumnCount];
};

} // namespace cave::stockout
