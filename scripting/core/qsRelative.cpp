// The owned node tree.
#include "qsRelative.h"

#include <algorithm>

namespace cave::qs {

// Destruction first detaches this node from its parent through SetParent(nullptr), so the parent's
// list no longer points at a half-destroyed object. Only then does FreeChildren delete the
// children.
TqsRelative::~TqsRelative()
{
    SetParent(nullptr);
    FreeChildren();
}

// Any current parent drops this node first, so passing the same parent again moves the node to the
// end of that parent's ordinary list. For example, with children A,B,C, B.SetParent(parent) leaves
// A,C,B.
void TqsRelative::SetParent(TqsRelative* newParent)
{
    if (m_parent)
        m_parent->RemoveChild(this);
    // Cleared here as well as in release(), because an overriding RemoveChild may keep the node
    // outside the ordinary list without going through release().
    m_parent = nullptr;
    if (newParent)
        newParent->AddChild(this);
}

// In the single-child form, the held word is compared directly. The m_bits test makes an empty
// holder answer -1 even for a null node. In the list form, the first match wins.
int TqsRelative::Children::indexOf(const TqsRelative* node) const
{
    if (!isList())
        return m_bits && at(0) == node ? 0 : -1;
    auto it = std::find(list()->begin(), list()->end(), node);
    return it == list()->end() ? -1 : int(it - list()->begin());
}

// The first child is stored as the word itself, and index is ignored. The second child promotes
// the holder to a heap vector seeded with the first child, tagged with bit 0, which the vector's
// aligned address leaves clear. The index must lie in [0, size()]: with one child, 0 puts the new
// node in front and 1 puts it after.
void TqsRelative::Children::insert(int index, TqsRelative* node)
{
    if (!m_bits) {
        m_bits = reinterpret_cast<quintptr>(node);
        return;
    }
    if (!isList()) {
        auto* items = new std::vector<TqsRelative*>{at(0)};
        m_bits = reinterpret_cast<quintptr>(items) | 1U;
    }
    list()->insert(list()->begin() + index, node);
}

// Only the first occurrence is removed. A list stays a list even after it shrinks to one or no
// entries; only the single-child form goes back to the empty word.
bool TqsRelative::Children::remove(const TqsRelative* node)
{
    const int index = indexOf(node);
    if (index < 0)
        return false;
    if (isList())
        list()->erase(list()->begin() + index);
    else
        m_bits = 0;
    return true;
}

// The swap moves the pointers out before the vector is deleted. Resetting the word to 0 afterwards
// keeps the Children destructor from deleting the same vector again.
std::vector<TqsRelative*> TqsRelative::Children::takeAll()
{
    std::vector<TqsRelative*> all;
    if (isList()) {
        all.swap(*list());
        delete list();
    } else if (m_bits) {
        all.push_back(at(0));
    }
    m_bits = 0;
    return all;
}

// Appends to the ordinary list, points the child at this node, then runs the ChildListChanged
// hook. The node is not taken out of an earlier parent's list; SetParent does that before calling
// here.
void TqsRelative::AddChild(TqsRelative* node)
{
    m_children.insert(m_children.size(), node);
    adopt(node);
    ChildListChanged();
}

void TqsRelative::InsertChild(int index, TqsRelative* node)
{
    // An out-of-range index is pinned to the list. With 3 children, 7 becomes 3 (an append) and -2
    // becomes 0.
    index = std::clamp(index, 0, GetChildCount());
    m_children.insert(index, node);
    adopt(node);
    ChildListChanged();
}

// A node that is not in the ordinary list changes nothing, and the hook is not called. release()
// clears the child's parent only if it still names this node.
void TqsRelative::RemoveChild(TqsRelative* node)
{
    if (!m_children.remove(node))
        return;
    release(node);
    ChildListChanged();
}

void TqsRelative::SetChildType(int value)
{
    // The owner is saved first, because RemoveChild can clear m_parent. The node then rejoins
    // through AddChild, so an overriding AddChild sees the new type. The node ends up at the end
    // of the parent's ordinary list.
    TqsRelative* owner = m_parent;
    if (owner)
        owner->RemoveChild(this);
    m_parent = nullptr;
    setChildTypeValue(value);
    if (owner)
        owner->AddChild(this);
}

// Answers -1 when there is no parent or when the parent's ordinary list does not hold this node.
int TqsRelative::GetIndex() const
{
    return m_parent ? m_parent->IndexOfChild(this) : -1;
}

void TqsRelative::SetPosition(int index)
{
    // The requested index is stored even when there is no parent, and lastPosition() answers it
    // later.
    m_position = index;
    if (!m_parent)
        return;
    TqsRelative* owner = m_parent;
    // The target is clamped to the last existing index. With 4 children, 9 becomes 3; with none,
    // it becomes 0.
    const int target = std::clamp(index, 0, std::max(0, owner->GetChildCount() - 1));
    const int current = owner->IndexOfChild(this);
    // A node outside the ordinary list, or one already in place, stays where it is.
    if (current < 0 || current == target)
        return;
    // Remove, then insert. With A,B,C,D and B moved to 9, the target is 3. Removal leaves A,C,D,
    // and inserting at 3 gives A,C,D,B. The shorter list still accepts the target because insert
    // allows index == size.
    owner->RemoveChild(this);
    owner->InsertChild(target, this);
}

int TqsRelative::IndexOfChild(const TqsRelative* node) const
{
    return m_children.indexOf(node);
}

bool TqsRelative::readStringProperty(const QByteArray&, QByteArray&) const
{
    return false;
}

// Finds the first child whose readStringProperty succeeds and whose value equals text. A child
// without the property is skipped before its left-over value could be compared.
int TqsRelative::IndexOfKeyPropValue(const QByteArray& text) const
{
    QByteArray value;
    const QByteArray name(keyPropNameText());
    for (int i = 0; i < GetChildCount(); ++i) {
        if (GetChildForIndex(i)->readStringProperty(name, value) && value == text)
            return i;
    }
    return -1;
}

TqsRelative* TqsRelative::GetChildForKeyPropValue(const QByteArray& text) const
{
    const int index = IndexOfKeyPropValue(text);
    return index < 0 ? nullptr : GetChildForIndex(index);
}

// Holds one entry per child, left empty when a child has no such property, so entry i belongs to
// child i. The result is false only when there are no children.
bool TqsRelative::GetChildKeyPropValues(QList<QByteArray>& list) const
{
    list.clear();
    QByteArray value;
    const QByteArray name(keyPropNameText());
    for (int i = 0; i < GetChildCount(); ++i) {
        value.clear();
        GetChildForIndex(i)->readStringProperty(name, value);
        list.append(value);
    }
    return !list.isEmpty();
}

// freeingChildren() answers true while the deletions run. Each child's parent pointer is cleared
// before it is deleted, so its destructor's SetParent(nullptr) does not call back into this node's
// RemoveChild. ChildListChanged is not called here.
void TqsRelative::FreeChildren()
{
    m_freeingChildren = true;
    if (GetChildCount() == 1) { // the common case, without a list to free them from
        TqsRelative* only = GetChildForIndex(0);
        m_children.remove(only);
        only->m_parent = nullptr;
        delete only;
        m_freeingChildren = false;
        return;
    }
    // takeAll empties the holder before any child is deleted, so no deletion sees a half-emptied
    // list. The deletions then run from the last child to the first.
    std::vector<TqsRelative*> doomed = m_children.takeAll();
    for (TqsRelative* node : doomed)
        node->m_parent = nullptr; // freed from here: no RemoveChild round trip
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        delete *it;
    m_freeingChildren = false;
}

} // namespace cave::qs
