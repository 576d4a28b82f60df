/*
 * Builds the group box around the friends grid, which uses FriendsModel for its data and
 * FriendEditDelegate for its cell editors, with a column of command buttons beside it. The
 * delegate's editingChanged signal drives updateCommands. New, Edit and Delete show while no cell
 * is edited, Post and Cancel while one is, and header sorting is blocked during editing.
 * m_addedRow remembers a row made by New until it is posted or its editor closes, so that Cancel
 * can drop a new row left empty. The exit form reads friends(), rows() and removedKeys() back when
 * saving.
 */
#include "FriendsGroup.h"

#include "ActionButton.h"
#include "FriendEditDelegate.h"
#include "FriendsModel.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace cave::stockout {

FriendsGroup::FriendsGroup(QWidget* parent)
    : QGroupBox(GetLangText(QStringLiteral("DrinkWithFriends"), QStringLiteral("F_StockSortie")), parent),
      m_model(new FriendsModel(this)), m_delegate(new FriendEditDelegate(this)), m_grid(new QTableView(this)),
      m_commands(new QVBoxLayout)
{
    setObjectName(QStringLiteral("GroupFriends"));
    m_model->setHeaders(GetLangText(QStringLiteral("FriendName")), GetLangText(QStringLiteral("Comment")));
    m_grid->setObjectName(QStringLiteral("GridDrinkWith"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(FriendsModel::NameColumn, 180);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // No column is marked sorted at first, so rows keep their loaded order until a header is
    // clicked.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->setSortingEnabled(true);

    using forms::EditCommand;
    // The returned actions are kept so updateCommands can show or hide each set.
    m_browseCommands = {addCommand(EditCommand::New, "A_FriendAdd", "BtnNouveau", &FriendsGroup::addFriend),
                        addCommand(EditCommand::Edit, "A_FriendEdit", "BtnEdit", &FriendsGroup::editFriend),
                        addCommand(EditCommand::Delete, "A_FriendDelete", "BtnDelete", &FriendsGroup::deleteFriend)};
    m_editCommands = {
        addCommand(EditCommand::Post, "A_FriendPost", "BtnFriendPost", &FriendsGroup::postEditing),
        addCommand(EditCommand::Cancel, "A_FriendCancel", "BtnFriendCancel", &FriendsGroup::cancelEditing)};
    // Added after the buttons, so the stretch pushes them to the top.
    m_commands->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(m_commands);
    connect(m_delegate, &FriendEditDelegate::editingChanged, this, &FriendsGroup::updateCommands);
    // Starts in browse mode.
    updateCommands(false);
}

QAction* FriendsGroup::addCommand(forms::EditCommand command, const char* action, const char* button,
                                  void (FriendsGroup::*slot)())
{
    // "New" reads "Add" here.
    const QString section = command == forms::EditCommand::New ? QStringLiteral("F_StockSortie") : QString();
    // The lambda calls the given member function on this group.
    QAction* a = forms::createEditCommand(
        this, command, forms::CommandSize::Small, [this, slot] { (this->*slot)(); }, section);
    a->setObjectName(QLatin1String(action));
    forms::ActionButton* b = forms::editCommandButton(a, command, this);
    b->setObjectName(QLatin1String(button));
    b->setAutoDefault(false);
    // Clicking must leave the cell editor open so that Post and Cancel act on it.
    b->setFocusPolicy(Qt::NoFocus);
    m_commands->addWidget(b);
    return a;
}

void FriendsGroup::setFriends(const QList<Friend>& friends, const QList<FriendRow>& rows)
{
    m_friends = friends;
    QStringList names;
    // Names in the friends' order; the delegate puts an empty entry before them.
    for (const Friend& f : friends)
        names << f.name;
    m_delegate->setNames(names);
    // setRows also forgets removed keys, so loading starts with nothing to delete.
    m_model->setRows(rows);
}

const QList<FriendRow>& FriendsGroup::rows() const
{
    return m_model->rows();
}

const QList<int>& FriendsGroup::removedKeys() const
{
    return m_model->removedKeys();
}

void FriendsGroup::addFriend()
{
    // The new row is already marked changed; editing opens on its name cell.
    m_addedRow = m_model->appendRow();
    const QModelIndex name = m_model->index(m_addedRow, FriendsModel::NameColumn);
    m_grid->setCurrentIndex(name);
    m_grid->edit(name);
}

void FriendsGroup::editFriend()
{
    QModelIndex current = m_grid->currentIndex();
    // With no current cell, Edit opens the first row's name; an empty grid does nothing.
    if (!current.isValid() && m_model->rowCount() > 0)
        current = m_model->index(0, FriendsModel::NameColumn);
    if (!current.isValid())
        return;
    m_grid->setCurrentIndex(current);
    m_grid->edit(current);
}

void FriendsGroup::deleteFriend()
{
    const QModelIndex current = m_grid->currentIndex();
    // Only IDNO keeps the row. Deleting a stored row records its key for removal on save.
    if (!current.isValid() || AskLangQuestion(QStringLiteral("DeleteFriend")) == ui::IDNO)
        return;
    m_model->removeFriend(current.row());
}

void FriendsGroup::postEditing()
{
    // A posted row stays even if left empty.
    m_addedRow = -1;
    m_delegate->postEditor();
}

void FriendsGroup::cancelEditing()
{
    // Copied and reset first, because closing the editor can reset m_addedRow through
    // updateCommands.
    const int added = m_addedRow;
    m_addedRow = -1;
    m_delegate->cancelEditor();
    // For example, New followed by Cancel without typing removes the row. Its key is 0, so nothing
    // is recorded for deletion.
    if (added >= 0 && added < m_model->rowCount() && m_model->rows()[added].name.isEmpty() &&
        m_model->rows()[added].comment.isEmpty())
        m_model->removeFriend(added);
}

void FriendsGroup::updateCommands(bool editing)
{
    for (QAction* command : m_browseCommands)
        command->setVisible(!editing);
    for (QAction* command : m_editCommands)
        command->setVisible(editing);
    // A header click would otherwise re-sort the rows under the open editor.
    m_grid->horizontalHeader()->setSectionsClickable(!editing);
    // Any closed editor ends the pending new row, even when focus moved away instead of Post.
    if (!editing)
        m_addedRow = -1;
}

} // namespace cave::stockout
