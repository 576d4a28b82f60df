// The group "drink with friends" of the exit form: the friends grid and its
// commands New, Edit, Delete (while no cell is edited) and Post, Cancel
// (while one is).
#pragma once

#include "EditCommands.h"
#include "ExitRecord.h"

#include <QGroupBox>

class QAction;
class QTableView;
class QVBoxLayout;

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
    QAction* addCommand(forms::EditCommand command, const char* action, const char* button,
                        void (FriendsGroup::*slot)());
    void addFriend();
    void editFriend();
    void deleteFriend();
    void cancelEditing();
    void updateCommands(bool editing);

    QList<Friend> m_friends;
    FriendsModel* m_model;
    FriendEditDelegate* m_delegate;
    QTableView* m_grid;
    QVBoxLayout* m_commands; // the buttons beside the grid
    QList<QAction*> m_browseCommands;
    QList<QAction*> m_editCommands;
    int m_addedRow = -1; // a row added and not yet posted
};

} // namespace cave::stockout
