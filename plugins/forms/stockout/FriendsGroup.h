// The group "drink with friends" of the exit form: the friends grid and its
// commands New, Edit, Delete (while no cell is edited) and Post, Cancel
// (while one is).
#pragma once

#include "ExitRecord.h"

#include <QGroupBox>

class QPushButton;
class QTableView;

namespace cave::stockout {

class FriendEditDelegate;
class FriendsModel;

class FriendsGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit FriendsGroup(QWidget* parent = nullptr);

    void setFriends(const QList<Friend>& friends, const QList<FriendRow>& rows);
    const QList<Friend>& friends() const { return m_friends; }
    const QList<FriendRow>& rows() const;
    const QList<int>& removedKeys() const;
    // Posts the cell being edited, if any.
    void postEditing();

  private:
    QPushButton* addButton(const char* name, const QString& caption, void (FriendsGroup::*slot)());
    void addFriend();
    void editFriend();
    void deleteFriend();
    void cancelEditing();
    void updateCommands(bool editing);

    QList<Friend> m_friends;
    FriendsModel* m_model;
    FriendEditDelegate* m_delegate;
    QTableView* m_grid;
    QList<QPushButton*> m_browseCommands;
    QList<QPushButton*> m_editCommands;
    int m_addedRow = -1; // a row added and not yet posted
};

} // namespace cave::stockout
